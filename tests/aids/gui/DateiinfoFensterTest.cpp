// SPDX-License-Identifier: GPL-3.0-or-later
// The file information in the card window: the counts of a card file, an empty index, a long
// file name, and a card file without files.
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "aids/gui/Namensanzeige.h"
#include "aids/gui/TBtnBottomDlg2.h"
#include "store/TKartei.h"
#include "tests/aids/gui/Hilfsmittelfenster.h"

namespace folian::test {
namespace {

class DateiinfoFensterTest : public Hilfsmitteltest {
  protected:
    struct Angezeigt {
        QString name, tooltip, anzahl, markiert, hoechstzahl;
        bool sanduhr = true;
    };

    // Runs the command, reads the dialog's labels and closes it with OK.
    Angezeigt Info() {
        Angezeigt a;
        ImDialog<TBtnBottomDlg2>("BtnBottomDlg2", [&](TBtnBottomDlg2& d) {
            a.name = d.Label5->Name();
            a.tooltip = d.Label5->toolTip();
            a.anzahl = d.Label6->text();
            a.markiert = d.Label7->text();
            a.hoechstzahl = d.Label8->text();
            a.sanduhr = ui.SanduhrAktiv();
            d.OKBtn->click();
        });
        Waehlen("Info1");
        return a;
    }

    // Three cards marked 0, 1 and 2: only the mark word 1 counts as marked.
    Kartendatei DreiKarten(const std::string& basis) {
        return KarteiSchreiben(
            ort.Datei(basis),
            {Kartensatz(0, {{"MatchCode", "A"}}), Kartensatz(1, {{"MatchCode", "B"}}),
             Kartensatz(2, {{"MatchCode", "C"}})},
            {{"A", 0}, {"B", 1}, {"C", 2}}, 2);
    }
};

TEST_F(DateiinfoFensterTest, ZaehltDreiKartenVonDenenEineMarkiertIst) {
    const Kartendatei datei = DreiKarten("DREI");
    Oeffnen(datei);
    Waehlen("Vorwrtsblttern1");
    const Bytes karte(kartei.Karte.Bytes().begin(), kartei.Karte.Bytes().end());

    const Angezeigt a = Info();
    EXPECT_EQ(a.name, QString::fromStdString(datei.krt()));
    EXPECT_EQ(a.tooltip, QString::fromStdString(datei.krt()));
    EXPECT_EQ(a.anzahl, QStringLiteral("3"));
    EXPECT_EQ(a.markiert, QStringLiteral("1"));
    EXPECT_EQ(a.hoechstzahl, QStringLiteral("300.000"));
    EXPECT_FALSE(a.sanduhr);
    EXPECT_FALSE(ui.SanduhrAktiv());
    // The current card and its buffer stay as they were.
    EXPECT_EQ(kartei.Position, 1);
    EXPECT_EQ(Bytes(kartei.Karte.Bytes().begin(), kartei.Karte.Bytes().end()), karte);
    EXPECT_EQ(Status(), QStringLiteral("2/3"));
}

TEST_F(DateiinfoFensterTest, EinLeererIndexHatNullKarten) {
    // All cards removed: the records stay, the index is empty, the tag value is -1.
    const Kartendatei datei =
        KarteiSchreiben(ort.Datei("LEER"), {Kartensatz(1, {{"MatchCode", "A"}})}, {}, -1);
    Oeffnen(datei);
    const Angezeigt a = Info();
    EXPECT_EQ(a.anzahl, QStringLiteral("0"));
    EXPECT_EQ(a.markiert, QStringLiteral("0"));
}

struct LangerName {
    const char* name;
    std::string verzeichnis;  // below the working directory
    std::string basis;
    const char* ende;  // what the shortened text ends with
};

void PrintTo(const LangerName& l, std::ostream* aus) {
    *aus << l.name;
}

class LangerDateiname : public DateiinfoFensterTest,
                        public ::testing::WithParamInterface<LangerName> {};

TEST_P(LangerDateiname, BleibtLesbarUndStehtGanzImTooltip) {
    const std::string verzeichnis = ort.Datei(GetParam().verzeichnis);
    ASSERT_TRUE(std::filesystem::create_directories(verzeichnis));
    const Kartendatei datei = DreiKarten(GetParam().verzeichnis + "/" + GetParam().basis);
    Oeffnen(datei);
    const QString voll = QString::fromStdString(datei.krt());
    ImDialog<TBtnBottomDlg2>("BtnBottomDlg2", [&](TBtnBottomDlg2& d) {
        const QString gezeigt = d.Label5->text();
        EXPECT_EQ(d.Label5->toolTip(), voll);
        EXPECT_NE(gezeigt, voll);
        EXPECT_TRUE(gezeigt.contains(u'\u2026')) << gezeigt.toStdString();
        EXPECT_TRUE(gezeigt.startsWith(voll.left(4))) << gezeigt.toStdString();
        EXPECT_TRUE(gezeigt.endsWith(QString::fromLatin1(GetParam().ende)))
            << gezeigt.toStdString();
        EXPECT_LE(d.Label5->fontMetrics().horizontalAdvance(gezeigt),
                  d.Label5->contentsRect().width());
        d.OKBtn->click();
    });
    Waehlen("Info1");
}

INSTANTIATE_TEST_SUITE_P(
    Alle, LangerDateiname,
    ::testing::Values(LangerName{"LangesVerzeichnis", std::string(120, 'v'), "DREI", "/DREI.KRT"},
                      LangerName{"LangerName", "kurz", std::string(180, 'n') + "_ENDE",
                                 "_ENDE.KRT"}));

TEST_F(DateiinfoFensterTest, EineBenannteKarteiOhneDateienMeldetDenDateifehler) {
    NeuBenennen("NEU");
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Datei nicht gefunden"));
    Waehlen("Info1");  // no dialog: the script has none queued
    EXPECT_FALSE(ui.SanduhrAktiv());
}

TEST_F(DateiinfoFensterTest, DerDialogHatSeineBeschriftungen) {
    auto& d = Form().Fenster().BtnBottomDlg2;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Info zur Datei..."));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Dateiname:"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Anzahl Datens\u00E4tze:"));
    EXPECT_EQ(d.Label3->text(), QStringLiteral("..davon markiert:"));
    EXPECT_EQ(d.Label4->text(), QStringLiteral("max. Datens\u00E4tze:"));
    EXPECT_EQ(d.OKBtn->text(), QStringLiteral("OK"));
}

}  // namespace
}  // namespace folian::test
