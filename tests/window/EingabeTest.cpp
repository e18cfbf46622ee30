// Typing in the field edits: which keys enable the save, the menu shortcuts inside an edit, the
// text-module field, the field jumps, the refusal of characters a card cannot hold, the hints
// in Label1 and the clock.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QtTest/QTest>

#include "Fenstertest.h"

namespace folian::test {
namespace {

class EingabeTest : public Fenstertest {};

struct Tastendruck {
    const char* name;
    Qt::Key taste;
    Qt::KeyboardModifiers mod;
    bool freigabe;
};

void PrintTo(const Tastendruck& t, std::ostream* aus) {
    *aus << t.name;
}

class Tastenfreigabe : public EingabeTest, public ::testing::WithParamInterface<Tastendruck> {};

TEST_P(Tastenfreigabe, GibtDieSicherungNurFreiWennSieEinZeichenLiefert) {
    Oeffnen(FuenfKarten());
    ASSERT_FALSE(Form().SicherungFreigegeben());
    Edit(3).setFocus();
    QTest::keyClick(&Edit(3), GetParam().taste, GetParam().mod);
    EXPECT_EQ(Form().SicherungFreigegeben(), GetParam().freigabe);
}

INSTANTIATE_TEST_SUITE_P(
    Alle, Tastenfreigabe,
    ::testing::Values(Tastendruck{"Buchstabe", Qt::Key_A, Qt::NoModifier, true},
                      Tastendruck{"Grossbuchstabe", Qt::Key_A, Qt::ShiftModifier, true},
                      Tastendruck{"Ziffer", Qt::Key_7, Qt::NoModifier, true},
                      Tastendruck{"Leerzeichen", Qt::Key_Space, Qt::NoModifier, true},
                      Tastendruck{"Backspace", Qt::Key_Backspace, Qt::NoModifier, true},
                      Tastendruck{"Enter", Qt::Key_Return, Qt::NoModifier, true},
                      Tastendruck{"Escape", Qt::Key_Escape, Qt::NoModifier, true},
                      Tastendruck{"StrgB", Qt::Key_B, Qt::ControlModifier, true},
                      Tastendruck{"StrgC", Qt::Key_C, Qt::ControlModifier, true},
                      Tastendruck{"Entf", Qt::Key_Delete, Qt::NoModifier, false},
                      Tastendruck{"Links", Qt::Key_Left, Qt::NoModifier, false},
                      Tastendruck{"Rechts", Qt::Key_Right, Qt::NoModifier, false},
                      Tastendruck{"Pos1", Qt::Key_Home, Qt::NoModifier, false},
                      Tastendruck{"Ende", Qt::Key_End, Qt::NoModifier, false},
                      Tastendruck{"F5", Qt::Key_F5, Qt::NoModifier, false},
                      Tastendruck{"AltX", Qt::Key_X, Qt::AltModifier, false},
                      Tastendruck{"Umschalt", Qt::Key_Shift, Qt::ShiftModifier, false}));

TEST_F(EingabeTest, JedesDerSiebzehnFelderGibtDieSicherungFrei) {
    for (int i = 1; i <= 17; ++i) {
        Form().SicherungFreigeben(false);
        Edit(i).setFocus();
        QTest::keyClick(&Edit(i), Qt::Key_Backspace);
        EXPECT_TRUE(Form().SicherungFreigegeben()) << "Edit" << i;
    }
}

TEST_F(EingabeTest, TextVomProgrammUndDasKaestchenGebenNichtsFrei) {
    Edit(2).setText(QStringLiteral("vom Programm"));
    Form().CheckBox1->click();
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    EXPECT_FALSE(Form().SicherungFreigegeben());
}

TEST_F(EingabeTest, EntfLoeschtOhneFreigabeBackspaceMitFreigabe) {
    Oeffnen(FuenfKarten());
    Edit(2).setFocus();
    Edit(2).home(false);
    QTest::keyClick(&Edit(2), Qt::Key_Delete);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("itel A"));
    EXPECT_FALSE(Form().SicherungFreigegeben());
    Edit(2).end(false);
    QTest::keyClick(&Edit(2), Qt::Key_Backspace);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("itel "));
    EXPECT_TRUE(Form().SicherungFreigegeben());
}

TEST_F(EingabeTest, FeldsprungeWirkenAuchAusEinemFeldHeraus) {
    struct Sprung {
        Qt::Key taste;
        int edit;
        std::uint16_t textbaustein;
    };
    Edit(9).setFocus();
    Edit(9).setText(QStringLiteral("3-12"));
    for (const Sprung& s : {Sprung{Qt::Key_A, 4, 2}, Sprung{Qt::Key_E, 5, 1},
                            Sprung{Qt::Key_S, 7, 3}, Sprung{Qt::Key_T, 2, 0}}) {
        Taste(*QApplication::focusWidget(), s.taste, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), &Edit(s.edit)) << "Strg+" << char(s.taste);
        EXPECT_EQ(Form().TextbausteinFeld, s.textbaustein);
    }
    // Strg+A jumped instead of selecting the text of Edit9.
    EXPECT_FALSE(Edit(9).hasSelectedText());
    EXPECT_FALSE(Form().SicherungFreigegeben());
}

TEST_F(EingabeTest, MarkierenUndEntmarkierenSindAuchImFeldMenuebefehle) {
    Oeffnen(FuenfKarten());
    Edit(2).setFocus();
    // Strg+M and Strg+K reach their menu items, not the edit (Strg+K would cut the line).
    int ausgeloest = 0;
    QObject::connect(&Menue("MarkiereKarte1"), &QAction::triggered, [&] { ++ausgeloest; });
    QObject::connect(&Menue("Kartenichtmarkieren1"), &QAction::triggered, [&] { ++ausgeloest; });
    Edit(2).home(false);
    Taste(Edit(2), Qt::Key_M, Qt::ControlModifier);
    Taste(Edit(2), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(ausgeloest, 2);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
}

TEST_F(EingabeTest, TextbausteinFeldFolgtDemFokusUndBleibtBeimMenue) {
    EXPECT_EQ(Form().TextbausteinFeld, 0);
    Edit(5).setFocus();
    EXPECT_EQ(Form().TextbausteinFeld, 1);
    Edit(4).setFocus();
    EXPECT_EQ(Form().TextbausteinFeld, 2);
    Edit(6).setFocus();
    EXPECT_EQ(Form().TextbausteinFeld, 0);
    Edit(7).setFocus();
    EXPECT_EQ(Form().TextbausteinFeld, 3);

    // Opening and closing a menu does not leave the field.
    QMenu* menue = Form().menuBar()->findChild<QMenu*>(QStringLiteral("Bearbeitung1"));
    ASSERT_NE(menue, nullptr);
    menue->popup(QPoint(10, 10));
    QApplication::processEvents();
    menue->close();
    QApplication::processEvents();
    EXPECT_EQ(Form().TextbausteinFeld, 3);
}

TEST_F(EingabeTest, TextbausteinFeldBleibtWaehrendEinDialogOffenIst) {
    Edit(5).setFocus();
    ASSERT_EQ(Form().TextbausteinFeld, 1);
    MatchCodeDialog([this](TBtnBottomDlg& d) {
        EXPECT_EQ(Form().TextbausteinFeld, 1);
        d.OKBtn->click();
    });
    Form().MatchCodeErfragen(QString());
    EXPECT_EQ(Form().TextbausteinFeld, 1);
}

TEST_F(EingabeTest, ZeichenAusserhalbVonWindows1252WerdenAbgewiesen) {
    Edit(2).setFocus();
    Tippen(Edit(2), QStringLiteral("Ä€ß"));
    Tippen(Edit(2), QStringLiteral("Ω😀"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Ä€ß"));
    Edit(2).insert(QStringLiteral("x😀"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Ä€ß"));
}

TEST_F(EingabeTest, HinweiseErscheinenInLabel1) {
    QStatusTipEvent tip(Edit(5).statusTip());
    QApplication::sendEvent(&Edit(5), &tip);
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Feld für den Namen des Verlages."));

    Menue("Verlag1").showStatusText(Form().menuBar());
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Eingabefeld direkt anspringen"));

    QEvent hinein(QEvent::Enter);
    QApplication::sendEvent(Form().Label21, &hinein);
    EXPECT_EQ(Form().Label1->text(),
              QStringLiteral("Aktueller Datensatz/Anzahl aller Datensätze."));
    QEvent hinaus(QEvent::Leave);
    QApplication::sendEvent(Form().Label21, &hinaus);
    EXPECT_EQ(Form().Label1->text(), QString());
}

TEST_F(EingabeTest, UhrZeigtStundenUndMinutenUndTaktetDannSchneller) {
    EXPECT_EQ(Form().Timer1->interval(), 1000);
    EXPECT_TRUE(Form().Timer1->isActive());
    EXPECT_EQ(Form().Label20->text(), QString());
    Form().Timer1Timer();
    EXPECT_EQ(Form().Timer1->interval(), 100);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                    .match(Form().Label20->text())
                    .hasMatch())
        << Form().Label20->text().toStdString();
}

}  // namespace
}  // namespace folian::test
