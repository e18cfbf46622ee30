// SPDX-License-Identifier: GPL-3.0-or-later
// The card window grows: the drawn size is the default and the smallest, the fields grow in
// width with the window (the short ones in proportion, the year not at all), the lower columns
// share the extra width, the status line follows the bottom edge; back at the drawn size every
// control stands where it was drawn; size and place are remembered across starts.
#include <QApplication>
#include <QFrame>
#include <QLayout>
#include <QMenuBar>
#include <QtTest/QTest>
#include <memory>

#include "einstellungen/Einstellungen.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Anwendung.h"

namespace folian::test {
namespace {

class WachsendesFensterTest : public Fenstertest {
  protected:
    // Makes the client area `breite` × `hoehe` and lets the layout place the controls.
    void Clientgroesse(int breite, int hoehe) {
        Form().resize(breite, hoehe + Form().menuBar()->height());
        QApplication::sendPostedEvents();
        Form().centralWidget()->layout()->activate();
    }
    QRect Lage(const char* name) {
        return Element<QWidget>(*Form().centralWidget(), QString::fromLatin1(name)).geometry();
    }
};

struct Erwartet {
    const char* name;
    QRect lage;  // with the client area 200 wider and 100 higher than drawn
};

TEST_F(WachsendesFensterTest, FelderWachsenInDerBreiteUndZurueckStehtAllesWieGezeichnet) {
    std::vector<std::pair<QString, QRect>> gezeichnet;
    for (QWidget* w :
         Form().centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        gezeichnet.emplace_back(w->objectName(), w->geometry());
    }
    ASSERT_GT(gezeichnet.size(), 50U);

    Clientgroesse(826, 533);
    ASSERT_EQ(Form().centralWidget()->size(), QSize(826, 533));
    const Erwartet erwartet[] = {
        {"Edit2", {88, 88, 713, 25}},      // Titel: all the extra width
        {"Edit6", {88, 184, 713, 25}},     // Reihe
        {"Edit5", {88, 160, 457, 25}},     // Verlag: 329 + 200 * 329 / 513
        {"Edit8", {88, 232, 457, 25}},     // Band
        {"Label2", {4, 88, 78, 25}},       // the labels stay
        {"Edit9", {88, 272, 293, 25}},     // ISBN: half of it
        {"Edit1", {88, 296, 65, 25}},      // Jahr: four characters, as drawn
        {"Edit12", {88, 368, 293, 25}},    // Preis
        {"Label15", {400, 272, 110, 25}},  // the right column moves by half
        {"Edit13", {516, 272, 285, 25}},   // and grows by the other half
        {"Edit17", {516, 368, 285, 25}},
        {"Bevel4", {395, 272, 3, 121}},  // the line between the columns
        {"Bevel1", {2, 48, 822, 453}},   // the frame holds the rest
        {"Label14", {32, 56, 785, 17}},  // the MatchCode
        {"BitBtn10", {256, 8, 25, 25}},  // the tool buttons stay
        {"Panel4", {0, 0, 825, 41}},
        {"Panel1", {2, 508, 588, 23}},  // the status line at the bottom
        {"Label1", {9, 513, 576, 14}},
        {"Panel3", {659, 508, 165, 23}},
        {"Label21", {672, 514, 145, 14}},
    };
    for (const Erwartet& e : erwartet) {
        EXPECT_EQ(Lage(e.name), e.lage) << e.name;
    }

    Clientgroesse(626, 433);
    for (const auto& [name, lage] : gezeichnet) {
        EXPECT_EQ(Lage(name.toLatin1().constData()), lage) << name.toStdString();
    }
}

TEST_F(WachsendesFensterTest, GezeichneteGroesseIstDieKleinste) {
    Form().resize(300, 200);
    QApplication::sendPostedEvents();
    EXPECT_GE(Form().width(), 626);
    EXPECT_GE(Form().centralWidget()->height(), 433);
    EXPECT_EQ(Edit(2).geometry(), QRect(88, 88, 513, 25));
}

TEST_F(WachsendesFensterTest, GroesseUndLageBleibenBisZumNaechstenStart) {
    EinstellungenOeffnen()->remove(QStringLiteral("Fenster"));
    Form().resize(900, 640);
    QApplication::sendPostedEvents();
    Form().FensterlageSichern();

    SkriptOberflaeche zweite;
    TKartei andere;
    const std::unique_ptr<TForm1> neu = FensterErzeugen(andere, zweite);
    neu->FensterlageLaden();
    neu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(neu.get()));
    EXPECT_EQ(neu->size(), QSize(900, 640));
    EXPECT_EQ(neu->Edit(2)->width(), 513 + 900 - 626);
    neu->close();
    EinstellungenOeffnen()->remove(QStringLiteral("Fenster"));

    // Without a remembered state the window opens at its drawn size.
    const std::unique_ptr<TForm1> frisch = FensterErzeugen(andere, zweite);
    frisch->FensterlageLaden();
    frisch->show();
    EXPECT_EQ(frisch->centralWidget()->size(), QSize(626, 433));
}

}  // namespace
}  // namespace folian::test
