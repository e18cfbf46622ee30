// SPDX-License-Identifier: GPL-3.0-or-later
// The search-word dialog on its own: its calling protocol, what each way of closing leaves in
// Edit1 and in the hand-over file "vemo.ueb", the help button and the Windows-1252 edge.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <optional>
#include <string>

#include "dienst/Schriften.h"
#include "tests/search/gui/Suchfenster.h"

namespace folian::test {
namespace {

// Checks the search-word dialog from three sides: the word SuchwortErfragen returns, the state of
// the dialog while it is open, and the bytes of the hand-over file. The tests that show the dialog
// first queue the user's steps with Suchwortdialog and then make the call that runs them. A
// parameterised test covers the ways of closing; the others cover the empty field, the limit of
// 255 bytes, repeated use of one dialog, the help button and characters without a Windows-1252
// form.
TEST_F(Suchfenster, SuchwortdialogHatSeineSteuerelemente) {
    TBtnBottomDlg1& d = Dialog1();
    EXPECT_EQ(d.size(), QSize(321, 176));
    EXPECT_EQ(d.font(), MsSansSerif(11, true));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Bitte geben Sie das Suchwort ein:"));
    EXPECT_EQ(d.OKBtn->text(), QStringLiteral("OK"));
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_EQ(d.CancelBtn->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(d.EscapeKnopf(), d.CancelBtn);
    EXPECT_EQ(d.HelpBtn->text(), QStringLiteral("&Hilfe"));
    // 32767 is the default of QLineEdit, so the field itself takes long input; the cut to 255
    // bytes shows only in the result.
    EXPECT_EQ(d.Edit1->maxLength(), 32767) << "das Feld setzt keine Höchstlänge";
    // Every control lies inside the dialog, the edit and the label inside the frame.
    const QRect rahmen = Element<QWidget>(d, QStringLiteral("Bevel1")).geometry();
    EXPECT_TRUE(rahmen.contains(d.Label1->geometry()));
    EXPECT_TRUE(rahmen.contains(d.Edit1->geometry()));
    for (QPushButton* knopf : {d.OKBtn, d.CancelBtn, d.HelpBtn}) {
        EXPECT_TRUE(d.rect().contains(knopf->geometry())) << knopf->objectName().toStdString();
        // QRect::bottom() is y + height - 1, so a button that starts directly below the frame
        // already passes.
        EXPECT_GT(knopf->y(), rahmen.bottom());
    }
}

// One way of closing with its two results, which are independent: the close box returns the typed
// word and yet leaves the hand-over file alone.
struct Schliessen {
    const char* name;
    std::function<void(TBtnBottomDlg1&)> tun;
    std::string ergebnis;                  // what the caller gets
    std::optional<std::string> uebergabe;  // "vemo.ueb" afterwards (it held "alt")
};

// GoogleTest finds this overload through the argument's namespace and prints the name; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const Schliessen& s, std::ostream* aus) {
    *aus << s.name;
}

class SuchwortdialogSchliessen : public Suchfenster,
                                 public ::testing::WithParamInterface<Schliessen> {};

TEST_P(SuchwortdialogSchliessen, LiefertDasFeldUndSchreibtDieUebergabeNurBeiOK) {
    // The file gets content beforehand, so that a file left alone can be told from one written
    // empty.
    DateiSchreiben("vemo.ueb", AlsBytes("alt\r\n"));
    Suchwortdialog(QStringLiteral("Suche nach Autor..."), [](TBtnBottomDlg1& d) {
        Tippen(*d.Edit1, QStringLiteral("Müller"));
        GetParam().tun(d);
    });
    EXPECT_EQ(Dialog1().SuchwortErfragen(QStringLiteral("Suche nach Autor...")),
              GetParam().ergebnis);
    // nullopt stands for the old content: after Abbruch "alt" and its line end must still be
    // there, after OK the new word has replaced them. The umlaut is the single byte 0xFC in both
    // results.
    EXPECT_EQ(Uebergabe(), AlsBytes(GetParam().uebergabe.value_or("alt\r\n")));
}

// Return and Escape go to the edit and not to a button, so these two cases also show that the keys
// reach OK and Abbruch from the field that has the focus while typing.
INSTANTIATE_TEST_SUITE_P(
    Alle, SuchwortdialogSchliessen,
    ::testing::Values(
        Schliessen{"OK", [](TBtnBottomDlg1& d) { d.OKBtn->click(); }, "M\xFCller", "M\xFCller\r\n"},
        Schliessen{"Enter", [](TBtnBottomDlg1& d) { QTest::keyClick(d.Edit1, Qt::Key_Return); },
                   "M\xFCller", "M\xFCller\r\n"},
        Schliessen{"Abbruch", [](TBtnBottomDlg1& d) { d.CancelBtn->click(); }, "", std::nullopt},
        Schliessen{"Escape", [](TBtnBottomDlg1& d) { QTest::keyClick(d.Edit1, Qt::Key_Escape); },
                   "", std::nullopt},
        Schliessen{"Schliessfeld", [](TBtnBottomDlg1& d) { d.close(); }, "M\xFCller",
                   std::nullopt}));

// The returned word is empty here just as after Abbruch. The file tells the two apart: OK writes a
// bare line end, Abbruch writes nothing.
TEST_F(Suchfenster, SuchwortdialogOKMitLeeremFeldSchreibtEineLeereZeile) {
    Suchwortdialog(QStringLiteral("Suche"), [](TBtnBottomDlg1& d) { d.OKBtn->click(); });
    EXPECT_EQ(Dialog1().SuchwortErfragen(QStringLiteral("Suche")), "");
    EXPECT_EQ(Uebergabe(), AlsBytes("\r\n"));
}

TEST_F(Suchfenster, SuchwortdialogKuerztAufZweihundertfuenfundfuenfzigBytes) {
    const QString lang = QString(300, QLatin1Char('w'));
    Suchwortdialog(QStringLiteral("Suche"), [lang](TBtnBottomDlg1& d) {
        // Set in one step instead of typing 300 keys. Each w is one byte, so 45 are cut; the line
        // end does not count towards the limit, and the file holds 257 bytes.
        d.Edit1->setText(lang);
        d.OKBtn->click();
    });
    EXPECT_EQ(Dialog1().SuchwortErfragen(QStringLiteral("Suche")), std::string(255, 'w'));
    EXPECT_EQ(Uebergabe(), AlsBytes(std::string(255, 'w') + "\r\n"));
}

TEST_F(Suchfenster, SuchwortdialogLeertDasFeldUndSetztDenTitelBeiJedemAufruf) {
    Suchwortdialog(QStringLiteral("Erster"), [](TBtnBottomDlg1& d) {
        Tippen(*d.Edit1, QStringLiteral("bleibt"));
        // Closing this way keeps the typed word as the result, so the field was not emptied by
        // closing; the next call has to do it.
        d.close();
    });
    EXPECT_EQ(Dialog1().SuchwortErfragen(QStringLiteral("Erster")), "bleibt");
    // The helper checks that the second showing has the new caption and an empty edit.
    Suchwortdialog(QStringLiteral("Zweiter"), [](TBtnBottomDlg1& d) { d.OKBtn->click(); });
    EXPECT_EQ(Dialog1().SuchwortErfragen(QStringLiteral("Zweiter")), "");
}

TEST_F(Suchfenster, SuchwortdialogHilfeBleibtOffen) {
    Suchwortdialog(QStringLiteral("Suche"), [this](TBtnBottomDlg1& d) {
        Tippen(*d.Edit1, QStringLiteral("wort"));
        // Registered inside the step, directly before the click that asks for help. The dialog
        // must survive it with its text, since OK still has to return the word.
        ui.ErwarteHilfe(17);
        d.HelpBtn->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("wort"));
        d.OKBtn->click();
    });
    EXPECT_EQ(Dialog1().SuchwortErfragen(QStringLiteral("Suche")), "wort");
}

TEST_F(Suchfenster, SuchwortdialogWeistZeichenAusserhalbVonWindows1252Ab) {
    Suchwortdialog(QStringLiteral("Suche"), [](TBtnBottomDlg1& d) {
        Tippen(*d.Edit1, QStringLiteral("Łódź"));
        d.OKBtn->click();
    });
    // Ł and ź have no Windows-1252 form and are missing from the result; ó is the byte 0xF3. The
    // literal is split because "\xF3d" would be read as one longer hex escape.
    EXPECT_EQ(Dialog1().SuchwortErfragen(QStringLiteral("Suche")),
              "\xF3"
              "d");
}

TEST_F(Suchfenster, SuchwortdialogMeldetEinUnmoeglichesZeichenUndBleibtOffen) {
    // The validator keeps such a character out of typing; set by program it must still never
    // reach the hand-over file or a search.
    Suchwortdialog(QStringLiteral("Suche"), [this](TBtnBottomDlg1& d) {
        d.Edit1->setText(QStringLiteral("Łódź"));
        // Must be registered before the click, because the message appears while the click is
        // being handled.
        ui.ErwarteHinweis(
            QStringLiteral("Das Suchwort enthält ein Zeichen, das keine Karte "
                           "enthalten kann. Bitte geben Sie es ohne dieses Zeichen "
                           "ein."));
        d.OKBtn->click();
        EXPECT_TRUE(d.isVisible());
        // OK was clicked, but nothing may be written before the word has passed the check.
        EXPECT_FALSE(UebergabeVorhanden());
        // The corrected word is confirmed in the same showing, so the one call of SuchwortErfragen
        // returns this word and not the refused one.
        d.Edit1->setText(QStringLiteral("Lodz"));
        d.OKBtn->click();
    });
    EXPECT_EQ(Dialog1().SuchwortErfragen(QStringLiteral("Suche")), "Lodz");
    EXPECT_EQ(Uebergabe(), AlsBytes("Lodz\r\n"));
}

}  // namespace
}  // namespace folian::test
