// SPDX-License-Identifier: GPL-3.0-or-later
// The MatchCode dialog on its own: OK and Enter keep the text, Abbruch and Escape empty it, the
// close box keeps it, Hilfe opens context 16 and leaves the dialog open, and the OK button has
// the focus when the dialog opens.
#include <QtTest/QTest>

#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

// One way to close the dialog: tun acts on the open dialog, and ergebnis is the text
// MatchCodeErfragen must return after that.
struct Schluss {
    const char* name;
    std::function<void(TBtnBottomDlg&)> tun;
    QString ergebnis;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name in
// its messages; std::function has no readable form of its own.
void PrintTo(const Schluss& s, std::ostream* aus) {
    *aus << s.name;
}

class MatchCodeDialogSchluss : public Fenstertest, public ::testing::WithParamInterface<Schluss> {};

TEST_P(MatchCodeDialogSchluss, LiefertDenTextDesFeldesNachDemSchliessen) {
    // The handler is handed over before MatchCodeErfragen is called, because that call opens the
    // dialog and returns only once tun has closed it.
    MatchCodeDialog([](TBtnBottomDlg& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("Vorschlag"));
        EXPECT_EQ(d.focusWidget(), d.OKBtn);
        // The new text differs from the suggestion, so the result tells three outcomes apart:
        // typed text kept, suggestion returned, or field emptied.
        d.Edit1->setText(QStringLiteral("Geändert"));
        GetParam().tun(d);
    });
    EXPECT_EQ(Form().MatchCodeErfragen(QStringLiteral("Vorschlag")), GetParam().ergebnis);
}

// The two key cases go to Edit1 rather than to a button, so they show that the dialog reacts to
// Enter and Escape while the user is typing.
INSTANTIATE_TEST_SUITE_P(
    Alle, MatchCodeDialogSchluss,
    ::testing::Values(
        Schluss{"OK", [](TBtnBottomDlg& d) { d.OKBtn->click(); }, QStringLiteral("Geändert")},
        Schluss{"Enter", [](TBtnBottomDlg& d) { QTest::keyClick(d.Edit1, Qt::Key_Return); },
                QStringLiteral("Geändert")},
        Schluss{"Abbruch", [](TBtnBottomDlg& d) { d.CancelBtn->click(); }, QString()},
        Schluss{"Escape", [](TBtnBottomDlg& d) { QTest::keyClick(d.Edit1, Qt::Key_Escape); },
                QString()},
        Schluss{"Schliessfeld", [](TBtnBottomDlg& d) { d.close(); }, QStringLiteral("Geändert")}));

TEST_F(Fenstertest, MatchCodeDialogHilfeBleibtOffen) {
    MatchCodeDialog([this](TBtnBottomDlg& d) {
        ui.ErwarteHilfe(16);
        d.HelpBtn->click();
        // Visibility has to be checked before the OK click, which closes the dialog and lets
        // MatchCodeErfragen return.
        EXPECT_TRUE(d.isVisible());
        d.OKBtn->click();
    });
    EXPECT_EQ(Form().MatchCodeErfragen(QStringLiteral("Bleibt")), QStringLiteral("Bleibt"));
}

TEST_F(Fenstertest, MatchCodeDialogBehaeltSeinenInhaltNichtUeberDenVorschlagHinaus) {
    MatchCodeDialog([](TBtnBottomDlg& d) { d.OKBtn->click(); });
    EXPECT_EQ(Form().MatchCodeErfragen(QStringLiteral("Erster")), QStringLiteral("Erster"));
    MatchCodeDialog([](TBtnBottomDlg& d) {
        // The second call on the same window must show its own suggestion, not the "Erster" left
        // from the first.
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("Zweiter"));
        d.OKBtn->click();
    });
    EXPECT_EQ(Form().MatchCodeErfragen(QStringLiteral("Zweiter")), QStringLiteral("Zweiter"));
}

TEST_F(Fenstertest, MatchCodeDialogWeistZeichenAusserhalbVonWindows1252Ab) {
    MatchCodeDialog([](TBtnBottomDlg& d) {
        d.Edit1->clear();
        // The two parts are typed separately: ö exists in Windows-1252 and stays, ł does not, so
        // the result is still "Köln".
        Tippen(*d.Edit1, QStringLiteral("Köln"));
        Tippen(*d.Edit1, QStringLiteral("ł"));
        d.OKBtn->click();
    });
    EXPECT_EQ(Form().MatchCodeErfragen(QString()), QStringLiteral("Köln"));
}

}  // namespace
}  // namespace folian::test
