// SPDX-License-Identifier: GPL-3.0-or-later
// The marking dialog on its own: its controls, the action line OK writes, Abbruch erasing the
// hand-over file, the close box running neither, and the choice kept from one showing to the
// next.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <cstdio>
#include <optional>
#include <string>

#include "dienst/Schriften.h"
#include "tests/search/gui/Suchfenster.h"

namespace folian::test {
namespace {

// Scripts the marking dialog directly, with no card file and no menu command around it. A test
// that shows the dialog first registers what the user will do, through Markierdialog or
// AktionWaehlen, then opens Dialog8() with ui.ZeigeModal and reads the result from "vemo.ueb" once
// that call has returned. The dialog keeps its state between showings, so the radio button picked
// in one showing is still checked in the next; the checks for the first button hold only while no
// earlier showing in the same test has changed it.
TEST_F(Suchfenster, MarkierdialogHatSeineSteuerelemente) {
    TBtnBottomDlg8& d = Dialog8();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Markierdialog"));
    EXPECT_EQ(d.size(), QSize(317, 214));
    EXPECT_EQ(d.font(), MsSansSerif(11, true));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Bitte wählen Sie eine Markierfunktion aus, die"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("automatisch ausgeführt werden soll:"));
    EXPECT_EQ(d.RadioButton1->text(), QStringLiteral("Karte markieren"));
    EXPECT_EQ(d.RadioButton2->text(), QStringLiteral("Karte invertieren"));
    EXPECT_EQ(d.RadioButton3->text(), QStringLiteral("Markierung entfernen"));
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_EQ(d.CancelBtn->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(d.EscapeKnopf(), d.CancelBtn);
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("HelpBtn")), nullptr);
    EXPECT_TRUE(d.RadioButton1->isChecked());
    const QRect rahmen = Element<QWidget>(d, QStringLiteral("Bevel1")).geometry();
    // The element type is spelled out because labels and radio buttons have different pointer
    // types, from which a plain braced list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{d.Label1, d.Label2, d.RadioButton1,
                                                      d.RadioButton2, d.RadioButton3}) {
        EXPECT_TRUE(rahmen.contains(w->geometry())) << w->objectName().toStdString();
    }
    for (QPushButton* knopf : {d.OKBtn, d.CancelBtn}) {
        EXPECT_TRUE(d.rect().contains(knopf->geometry())) << knopf->objectName().toStdString();
        // QRect::bottom() is the last row inside the frame, so a button must start strictly below
        // it.
        EXPECT_GT(knopf->y(), rahmen.bottom());
    }
}

TEST_F(Suchfenster, MarkierdialogOKSchreibtDieGewaehlteAktion) {
    for (int knopf = 1; knopf <= 3; ++knopf) {
        // Each round starts with a longer foreign line, so a write that left old bytes behind
        // "1\r\n" would show.
        DateiSchreiben("vemo.ueb", AlsBytes("Suchwort\r\n"));
        AktionWaehlen(knopf);
        ui.ZeigeModal(Dialog8());
        EXPECT_EQ(Uebergabe(), AlsBytes(std::to_string(knopf) + "\r\n")) << knopf;
    }
}

TEST_F(Suchfenster, MarkierdialogBehaeltDieWahlVonEinerAnzeigeZurNaechsten) {
    Markierdialog([](TBtnBottomDlg8& d) {
        EXPECT_TRUE(d.RadioButton1->isChecked());
        d.RadioButton2->click();
        // Closing with Abbruch keeps the new choice too: the next showing starts on button 2, and
        // OK there writes "2" without another pick.
        d.CancelBtn->click();
    });
    ui.ZeigeModal(Dialog8());
    Markierdialog([](TBtnBottomDlg8& d) {
        EXPECT_TRUE(d.RadioButton2->isChecked());
        EXPECT_FALSE(d.RadioButton1->isChecked());
        d.OKBtn->click();
    });
    ui.ZeigeModal(Dialog8());
    EXPECT_EQ(Uebergabe(), AlsBytes("2\r\n"));
}

struct Schliessen {
    const char* name;
    std::function<void(TBtnBottomDlg8&)> tun;
    bool loescht;  // erases "vemo.ueb" (else it stays as it was)
};

void PrintTo(const Schliessen& s, std::ostream* aus) {
    *aus << s.name;
}

class MarkierdialogSchliessen : public Suchfenster,
                                public ::testing::WithParamInterface<Schliessen> {};

TEST_P(MarkierdialogSchliessen, LoeschtDieUebergabeNurMitAbbruch) {
    for (const bool vorhanden : {true, false}) {
        if (vorhanden) {
            DateiSchreiben("vemo.ueb", AlsBytes("goethe\r\n"));
        } else {
            std::remove("vemo.ueb");
        }
        Markierdialog([](TBtnBottomDlg8& d) {
            // Picking the third action first exposes a stray write: the file would then hold
            // "3\r\n" instead of "goethe\r\n".
            d.RadioButton3->click();
            GetParam().tun(d);
        });
        ui.ZeigeModal(Dialog8());
        // The file may remain only if it was there and the way of closing does not erase it. In
        // the round without a file the expected value is false for every case, so no way of
        // closing may create one.
        EXPECT_EQ(UebergabeVorhanden(), vorhanden && !GetParam().loescht) << vorhanden;
        if (UebergabeVorhanden()) {
            EXPECT_EQ(Uebergabe(), AlsBytes("goethe\r\n"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alle, MarkierdialogSchliessen,
    ::testing::Values(
        Schliessen{"Abbruch", [](TBtnBottomDlg8& d) { d.CancelBtn->click(); }, true},
        Schliessen{"Escape", [](TBtnBottomDlg8& d) { QTest::keyClick(d.OKBtn, Qt::Key_Escape); },
                   true},
        Schliessen{"Schliessfeld", [](TBtnBottomDlg8& d) { d.close(); }, false}));

}  // namespace
}  // namespace folian::test
