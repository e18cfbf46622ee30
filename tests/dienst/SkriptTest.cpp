// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted user-interface service itself: it must fail a test on every prompt it was not
// told about, otherwise the GUI tests would pass while the program asks the wrong things.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "tests/testhilfe/gui/SkriptOberflaeche.h"

namespace folian::test {
namespace {

// Scripts prompts with the Erwarte calls, then plays the program's part by raising prompts, which
// are answered in the scripted order. Most failure cases put the whole life of the service object
// inside EXPECT_NONFATAL_FAILURE, which demands exactly one nonfatal failure containing the given
// text, so a second report from the same block would break the case too. The dialog cases run a
// scripted step against a real QDialog that ZeigeModal shows.
TEST(SkriptOberflaeche, BeantwortetInDerErwartetenReihenfolge) {
    SkriptOberflaeche ui;
    ui.ErwarteFrage(QStringLiteral("Weiter?"), true);
    ui.ErwarteFrage(QStringLiteral("Wirklich?"), false);
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QStringLiteral("/a.KRT"));
    // An empty optional scripts a save dialog that yields no file name; the same empty value must
    // reach the caller below.
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog2, std::nullopt);
    ui.ErwarteHinweis(QStringLiteral("Fertig\r"));
    EXPECT_TRUE(ui.Frage(QStringLiteral("Weiter?")));
    EXPECT_FALSE(ui.Frage(QStringLiteral("Wirklich?")));
    EXPECT_EQ(ui.DateiOeffnen(Dateidialog::OpenDialog1), QStringLiteral("/a.KRT"));
    EXPECT_EQ(ui.DateiSichern(Dateidialog::SaveDialog2), std::nullopt);
    ui.Hinweis(QStringLiteral("Fertig\r"));
    EXPECT_TRUE(ui.AllesErledigt());
    // Two questions, two file dialogs and one notice make five log entries.
    EXPECT_EQ(ui.Protokoll().size(), 5);
}

TEST(SkriptOberflaeche, UnerwarteterHinweisLaesstDenTestScheitern) {
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptOberflaeche ui;
            ui.Hinweis(QStringLiteral("Überraschung"));
        },
        "Unerwartet: Hinweis");
}

TEST(SkriptOberflaeche, AndererTextLaesstDenTestScheitern) {
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptOberflaeche ui;
            ui.ErwarteHinweis(QStringLiteral("Achtung!\r\rA"));
            ui.Hinweis(QStringLiteral("Achtung!\r\rB"));
        },
        "Hinweis erwartet");
}

TEST(SkriptOberflaeche, AndereArtLaesstDenTestScheitern) {
    // The wrong kind of prompt must still return, and with no value: a file name would make the
    // inner EXPECT_FALSE add a second failure, and the macro accepts only one.
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptOberflaeche ui;
            ui.ErwarteFrage(QStringLiteral("?"), true);
            EXPECT_FALSE(ui.DateiOeffnen(Dateidialog::OpenDialog1).has_value());
        },
        "Erwartet: Frage");
}

TEST(SkriptOberflaeche, AndererDateidialogLaesstDenTestScheitern) {
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptOberflaeche ui;
            ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QStringLiteral("/a"));
            ui.DateiOeffnen(Dateidialog::OpenDialog2);
        },
        "Dateidialog erwartet");
}

TEST(SkriptOberflaeche, UebrigeErwartungenLassenDenTestScheitern) {
    // No prompt follows the expectation, so the leftover can only be noticed when ui is destroyed
    // at the end of the block, still inside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptOberflaeche ui;
            ui.ErwarteHilfe(16);
        },
        "nicht eingetreten: Hilfe 16");
}

TEST(SkriptOberflaeche, FehlermeldungGenauOderMitAnfang) {
    SkriptOberflaeche ui;
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Datei nicht"));
    ui.Fehlermeldung(QStringLiteral("Datei nicht gefunden\n\nDatei: x"));
    // The exact form refuses the longer text that the prefix form would take. Since ui outlives
    // the macro, the failed call has to use up its expectation; left over, it would be reported
    // again outside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            ui.ErwarteFehlermeldung(QStringLiteral("Datei nicht"));
            ui.Fehlermeldung(QStringLiteral("Datei nicht gefunden"));
        },
        "Fehlermeldung erwartet");
}

TEST(SkriptOberflaeche, DialogschrittSiehtDenGezeigtenDialog) {
    SkriptOberflaeche ui;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("BtnBottomDlg9"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // The click closes the dialog only through this connection. Without it the dialog would stay
    // open after the step, which counts as a failure.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    bool gesehen = false;
    ui.ErwarteDialog(QStringLiteral("BtnBottomDlg9"), [&](QDialog& d) {
        gesehen = d.isVisible();
        Element<QPushButton>(d, QStringLiteral("OKBtn")).click();
    });
    ui.ZeigeModal(dialog);
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SkriptOberflaeche, OffenGebliebenerDialogLaesstDenTestScheitern) {
    // The dialog lives outside the macro so that its state can still be checked after ui is gone.
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Offen"));
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptOberflaeche ui;
            ui.ErwarteDialog(QStringLiteral("Offen"), [](QDialog&) {});
            ui.ZeigeModal(dialog);
        },
        "noch offen");
    // The step did nothing, so ZeigeModal itself must have closed the dialog besides reporting it.
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SkriptOberflaeche, FehlendesElementBeendetDenSchritt) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Leer"));
    EXPECT_NONFATAL_FAILURE(
        {
            SkriptOberflaeche ui;
            ui.ErwarteDialog(QStringLiteral("Leer"), [](QDialog& d) {
                // Element must leave the step before click() is reached, as there is no button to
                // click. The dialog that stays open because of this must not be reported as well,
                // or there would be two failures.
                Element<QPushButton>(d, QStringLiteral("OKBtn")).click();
            });
            ui.ZeigeModal(dialog);
        },
        "Kein Element \"OKBtn\"");
}

}  // namespace
}  // namespace folian::test
