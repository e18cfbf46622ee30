// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange in the card window: the import assistant through its pages (format recognised,
// the preview with what is lost, the import with its report), into a new card file and into
// the open one, a cancel that leaves the open card file as it was, and the export commands of
// the formats of other programs.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <chrono>
#include <sstream>
#include <thread>

#include "austausch/gui/Importassistent.h"
#include "cli/KarteiAusfuehren.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

using austausch::Importassistent;

void TextSchreiben(const std::string& name, const std::string& text) {
    DateiSchreiben(name, Bytes(text.begin(), text.end()));
}

class AustauschFensterTest : public Fenstertest {
  protected:
    // The assistant's steps: the source, then `ziel` on the second page, then the run.
    void Importieren(const std::string& quelle, const std::function<void(Importassistent&)>& ziel,
                     const std::function<void(Importassistent&)>& vorschau,
                     const std::function<void(Importassistent&)>& lauf) {
        ui.ErwarteDialog(QStringLiteral("Importassistent"), [=](QDialog& d) {
            auto& a = static_cast<Importassistent&>(d);
            a.Dateifeld->setText(QString::fromStdString(quelle));
            ASSERT_EQ(a.currentId(), Importassistent::Quellenseite);
            a.next();
            ASSERT_EQ(a.currentId(), Importassistent::Zielseite);
            ziel(a);
            a.next();
            ASSERT_EQ(a.currentId(), Importassistent::Vorschauseite);
            vorschau(a);
            a.next();
            ASSERT_EQ(a.currentId(), Importassistent::Laufseite);
            lauf(a);
            a.AufEndeWarten();
            a.accept();
        });
        Waehlen("Importieren1");
        ui.Fertig();
    }
};

TEST_F(AustauschFensterTest, AssistentZeigtVorschauMitVerlustenUndFuegtZurOffenenKarteiHinzu) {
    Oeffnen(FuenfKarten());
    TextSchreiben(ort.Datei("neu.bib"), "@book{x, title = {Łódź " + std::string(80, 'x') +
                                            "}, author = {Nowak, Jan}, folian-matchcode = {F}}\n"
                                            "@book{y, title = {Titel A}, author = {Autor A}}\n");
    Importieren(
        ort.Datei("neu.bib"),
        [](Importassistent& a) {
            EXPECT_TRUE(a.HinzufuegenWahl->isChecked());
            a.DublettenUeberspringen->setChecked(true);
        },
        [](Importassistent& a) {
            EXPECT_EQ(a.Erkannt->text(), QStringLiteral("BibTeX"));
            ASSERT_EQ(a.Vorschautabelle->rowCount(), 2);
            EXPECT_EQ(a.Vorschautabelle->item(0, 1)->text(), QStringLiteral("F"));
            EXPECT_EQ(a.Vorschautabelle->item(0, 7)->text(),
                      QStringLiteral("Titel: „Ł“ → „L“, „ź“ → „z“; Titel auf 80 Zeichen gekürzt, "
                                     "weggefallen: „xxxxx“"));
        },
        [](Importassistent&) {});
    // The duplicate of card A was skipped; F stands behind E.
    EXPECT_EQ(Status(), QStringLiteral("1/6"));
    TKartei k;
    k.DateienSetzen(NamenAusDatendatei(ort.Datei("BUECHER.KRT")));
    k.TagLesen();
    k.KarteLesen(5);
    EXPECT_EQ(k.Karte.Text(Feld::Titel),
              "L\xF3"
              "dz " +
                  std::string(75, 'x'));
}

TEST_F(AustauschFensterTest, ImportInEineNeueKarteiOeffnetSieUndDerBerichtLaesstSichSpeichern) {
    TextSchreiben(ort.Datei("karten.jsonl"),
                  "{\"MatchCode\": \"Eins\", \"Titel\": \"Eins\"}\n{\"Titel\": \"Zwei\"\n");
    Importieren(
        ort.Datei("karten.jsonl"),
        [this](Importassistent& a) {
            EXPECT_FALSE(a.HinzufuegenWahl->isEnabled());
            EXPECT_TRUE(a.NeueKarteiWahl->isChecked());
            a.Zielfeld->setText(Pfad("NEU"));
            a.Teilweise->setChecked(true);
        },
        [](Importassistent& a) {
            ASSERT_EQ(a.Vorschautabelle->rowCount(), 2);
            EXPECT_EQ(a.Vorschautabelle->item(1, 1)->text(), QStringLiteral("(unlesbar)"));
        },
        [this](Importassistent& a) {
            a.AufEndeWarten();
            EXPECT_EQ(a.Laufstatus->text(),
                      QStringLiteral("1 Karten importiert in %1.").arg(Pfad("NEU.KRT")));
            EXPECT_TRUE(a.Bericht->toPlainText().contains(
                QStringLiteral("Zeile 2: Die Zeile ist kein gültiges JSON")));
            ui.ErwarteDateiSichern(Dateidialog::ImportBericht, Pfad("bericht"));
            a.BerichtSpeichern->click();
        });
    EXPECT_EQ(Status(), QStringLiteral("1/1"));
    EXPECT_TRUE(Form().windowTitle().contains(QStringLiteral("NEU.KRT")));
    const std::string bericht = TextLesen(ort.Datei("bericht.txt"));
    EXPECT_NE(bericht.find("1 Karte importiert: 0 Texte gekürzt"), std::string::npos) << bericht;
}

TEST_F(AustauschFensterTest, AbbruchLaesstDieOffeneKarteiByteFuerByteWieSieWar) {
    const Kartendatei k = FuenfKarten();
    Oeffnen(k);
    const Bytes daten = DateiLesen(k.krt()), index = DateiLesen(k.idx()), tag = DateiLesen(k.tag());
    // A duplicate first: the import waits for the question while the cancel comes.
    TextSchreiben(ort.Datei("neu.jsonl"),
                  "{\"MatchCode\": \"X\", \"Titel\": \"Titel A\", \"Autor\": \"Autor A\"}\n"
                  "{\"MatchCode\": \"Y\", \"Titel\": \"Neu\"}\n");
    Importieren(
        ort.Datei("neu.jsonl"), [](Importassistent& a) { a.DublettenFragen->setChecked(true); },
        [](Importassistent&) {},
        [this](Importassistent& a) {
            while (!a.WartetAufAntwort()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            a.reject();  // Escape or "Abbrechen": the assistant stays, the import stops
            EXPECT_TRUE(a.isVisible());
            ui.ErwarteFrage(QStringLiteral("„X“ ist dasselbe Buch wie die Karte 1 („A“) der "
                                           "Kartei.\r\rSoll sie trotzdem hinzugefügt werden?"),
                            true);
            a.AufEndeWarten();
            EXPECT_EQ(a.Laufstatus->text(),
                      QStringLiteral("Abgebrochen: die Kartei ist unverändert."));
        });
    EXPECT_EQ(DateiLesen(k.krt()), daten);
    EXPECT_EQ(DateiLesen(k.idx()), index);
    EXPECT_EQ(DateiLesen(k.tag()), tag);
}

TEST_F(AustauschFensterTest, ExportBefehleSchreibenWieKarteiExport) {
    Oeffnen(FuenfKarten());
    struct Fall {
        const char* menue;
        Dateidialog dialog;
        const char* format;
        const char* endung;
        const char* titel;
    };
    for (const Fall& f :
         {Fall{"TellicoSammlung1", Dateidialog::ExportTellico, "tellico", ".tc",
               "Tellico-Sammlung"},
          Fall{"BibTeX1", Dateidialog::ExportBibtex, "bibtex", ".bib", "BibTeX"},
          Fall{"CSVUTF81", Dateidialog::ExportCsv, "csv-utf8", ".csv", "CSV (UTF-8)"},
          Fall{"JSONLines1", Dateidialog::ExportJsonl, "jsonl", ".jsonl", "JSON Lines"}}) {
        SCOPED_TRACE(f.menue);
        ui.ErwarteDateiSichern(f.dialog, Pfad("aus"));
        ui.ErwarteHinweis(
            QStringLiteral("5 Karten als %1 exportiert:\r%2")
                .arg(QString::fromUtf8(f.titel), Pfad(std::string("aus") + f.endung)));
        Waehlen(f.menue);
        ui.Fertig();
        const std::string datei = ort.Datei(std::string("aus") + f.endung);
        ASSERT_TRUE(DateiExistiert(datei));
        if (std::string(f.format) != "tellico") {
            std::ostringstream aus, fehler;
            ASSERT_EQ(cli::KarteiAusfuehren({"export", ort.Datei("BUECHER.KRT"), ort.Datei("k"),
                                             "--format", f.format},
                                            aus, fehler),
                      0);
            EXPECT_EQ(DateiLesen(datei), DateiLesen(ort.Datei("k")));
        }
    }
}

}  // namespace
}  // namespace folian::test
