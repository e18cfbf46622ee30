// SPDX-License-Identifier: GPL-3.0-or-later
// The three export commands of the card window: the six variants byte for byte, the cancelled
// save dialog, a name without extension, the no-file guard, a failed export, the same bytes as
// `kartei export`, the choice of UTF-8 remembered across starts, and the message at the end.

#include <QLineEdit>
#include <sstream>
#include <string>
#include <vector>

#include "cli/KarteiAusfuehren.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Anwendung.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

const QString KeineDatei = QString::fromUtf8(Meldung::KeineDatei);
const QString Frage = QStringLiteral("Wollen Sie Anführungszeichen als Trenner?");

const std::vector<std::string> Namen{"MatchCode", "Titel",      "Untertitel", "Autor",    "Verlag",
                                     "Reihe",     "Sachgebiet", "Band",       "ISBN",     "Jahr",
                                     "Auflage",   "Seiten",     "Preis",      "Standort", "Gelvon",
                                     "Rueck",     "Verlan",     "Verlam"};

std::string Verbinden(const std::vector<std::string>& teile, char trenner, bool quoted) {
    std::string zeile;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0) {
            zeile.push_back(trenner);
        }
        zeile += quoted ? "\"" + teile[i] + "\"" : teile[i];
    }
    return zeile + "\r\n";
}

class ExportbefehleTest : public Fenstertest {
  protected:
    // Two cards: one with an umlaut, a comma, a semicolon, a tab and a quotation mark in its
    // title and a remark that is not exported; one with every field empty.
    Kartendatei Kartei() {
        return KarteiSchreiben(ort.Datei("EXPORT"),
                               {Kartensatz(1, {{"MatchCode", "M\xFCller"},
                                               {"Titel", "Krieg, Frieden; \"Teil\"\teins"},
                                               {"Autor", "Tolsto\xEF"},
                                               {"Verlam", "1.1.2000"},
                                               {"Bemerkung", "nicht exportiert"}}),
                                Kartensatz(0, {})},
                               {{"", 1}, {"M\xFCller", 0}}, 1);
    }
    std::vector<std::string> ErsteKarte() {
        std::vector<std::string> felder(18);
        felder[0] = "M\xFCller";
        felder[1] = "Krieg, Frieden; \"Teil\"\teins";
        felder[3] = "Tolsto\xEF";
        felder[17] = "1.1.2000";
        return felder;
    }
    void Exportieren(const char* menuepunkt, const std::string& ziel, bool antwort,
                     const char* zeichensatz = "Windows-1252") {
        ui.ErwarteDateiSichern(Dateidialog::SaveDialog2, Pfad(ziel));
        ui.ErwarteFrage(Frage, antwort);
        ui.ErwarteHinweis(QStringLiteral("Der Export ist fertig: 2 Karten in der Datei\r") +
                          Pfad(ziel) + QStringLiteral("\r(Zeichensatz %1).").arg(zeichensatz));
        Waehlen(menuepunkt);
    }
    // Checks or unchecks "In UTF-8 schreiben" as the user does, with the menu item.
    void Utf8Waehlen(bool ein) {
        if (Menue("InUTF8schreiben1").isChecked() != ein) {
            Waehlen("InUTF8schreiben1");
        }
        ASSERT_EQ(Menue("InUTF8schreiben1").isChecked(), ein);
    }
};

struct Variante {
    const char* menuepunkt;
    const char* werkzeugTrenner;
    char trenner;
    bool quoted;
};

void PrintTo(const Variante& v, std::ostream* aus) {
    *aus << v.menuepunkt << (v.quoted ? " mit Anführungszeichen" : " ohne");
}

class JedeVariante : public ExportbefehleTest, public ::testing::WithParamInterface<Variante> {};

TEST_P(JedeVariante, SchreibtKopfUndKartenzeilenByteFuerByte) {
    const Variante& v = GetParam();
    Oeffnen(Kartei());
    Exportieren(v.menuepunkt, "AUSGABE.ASC", v.quoted);
    const std::string erwartet = Verbinden(Namen, v.trenner, v.quoted) +
                                 Verbinden(std::vector<std::string>(18), v.trenner, v.quoted) +
                                 Verbinden(ErsteKarte(), v.trenner, v.quoted);
    EXPECT_EQ(TextLesen(ort.Datei("AUSGABE.ASC")), erwartet);
}

TEST_P(JedeVariante, GleicheBytesWieKarteiExport) {
    const Variante& v = GetParam();
    const Kartendatei datei = Kartei();
    Oeffnen(datei);
    Exportieren(v.menuepunkt, "FENSTER.ASC", v.quoted);
    std::vector<std::string> argumente{"export", datei.krt(), ort.Datei("WERKZEUG.ASC"),
                                       "--trenner", v.werkzeugTrenner};
    if (v.quoted) {
        argumente.push_back("--anfuehrungszeichen");
    }
    std::ostringstream aus;
    std::ostringstream fehler;
    ASSERT_EQ(cli::KarteiAusfuehren(argumente, aus, fehler), 0) /* Erfolg */ << fehler.str();
    EXPECT_EQ(DateiLesen(ort.Datei("FENSTER.ASC")), DateiLesen(ort.Datei("WERKZEUG.ASC")));
    EXPECT_FALSE(DateiLesen(ort.Datei("FENSTER.ASC")).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Export, JedeVariante,
    ::testing::Values(Variante{"TABStopalsFeldtrennzeichen1", "tab", '\t', false},
                      Variante{"TABStopalsFeldtrennzeichen1", "tab", '\t', true},
                      Variante{"KommaalsFeldtrennzeichen1", "komma", ',', false},
                      Variante{"KommaalsFeldtrennzeichen1", "komma", ',', true},
                      Variante{"SemikolonalsFeldtrennzeichen1", "semikolon", ';', false},
                      Variante{"SemikolonalsFeldtrennzeichen1", "semikolon", ';', true}));

TEST_F(ExportbefehleTest, InUtf8SchreibtDieUmlauteAlsUtf8UndBleibtGewaehlt) {
    ASSERT_FALSE(Menue("InUTF8schreiben1").isChecked());  // Windows-1252 unless chosen
    Oeffnen(Kartei());
    Utf8Waehlen(true);
    Exportieren("KommaalsFeldtrennzeichen1", "UTF8.ASC", true, "UTF-8");
    std::vector<std::string> erste = ErsteKarte();
    erste[0] = "M\xC3\xBCller";
    erste[3] = "Tolsto\xC3\xAF";
    EXPECT_EQ(TextLesen(ort.Datei("UTF8.ASC")),
              Verbinden(Namen, ',', true) + Verbinden(std::vector<std::string>(18), ',', true) +
                  Verbinden(erste, ',', true));
    // The next start finds the choice again; the window without it writes Windows-1252.
    {
        SkriptOberflaeche zweite;
        TKartei andere;
        const std::unique_ptr<TForm1> neu = FensterErzeugen(andere, zweite);
        EXPECT_TRUE(neu->Menuepunkt("InUTF8schreiben1")->isChecked());
    }
    Utf8Waehlen(false);
    Exportieren("KommaalsFeldtrennzeichen1", "ANSI.ASC", true);
    EXPECT_EQ(TextLesen(ort.Datei("ANSI.ASC")),
              Verbinden(Namen, ',', true) + Verbinden(std::vector<std::string>(18), ',', true) +
                  Verbinden(ErsteKarte(), ',', true));
}

TEST_F(ExportbefehleTest, MeldetAmEndeOrtUndZahlDerKarten) {
    Oeffnen(
        KarteiSchreiben(ort.Datei("EINE"), {Kartensatz(0, {{"MatchCode", "A"}})}, {{"A", 0}}, 0));
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog2, Pfad("EINE.ASC"));
    ui.ErwarteFrage(Frage, false);
    ui.ErwarteHinweis(QStringLiteral("Der Export ist fertig: 1 Karte in der Datei\r") +
                      Pfad("EINE.ASC") + QStringLiteral("\r(Zeichensatz Windows-1252)."));
    Waehlen("TABStopalsFeldtrennzeichen1");
    ui.Fertig();
}

TEST_F(ExportbefehleTest, AbbrechenSchreibtNichtsUndFragtNichts) {
    Oeffnen(Kartei());
    Exportieren("KommaalsFeldtrennzeichen1", "FRUEHER.ASC", false);
    const Bytes frueher = DateiLesen(ort.Datei("FRUEHER.ASC"));
    ASSERT_FALSE(frueher.empty());
    for (const char* punkt : {"TABStopalsFeldtrennzeichen1", "KommaalsFeldtrennzeichen1",
                              "SemikolonalsFeldtrennzeichen1"}) {
        ui.ErwarteDateiSichern(Dateidialog::SaveDialog2, std::nullopt);
        Waehlen(punkt);
        ui.Fertig();
    }
    EXPECT_EQ(DateiLesen(ort.Datei("FRUEHER.ASC")), frueher);
}

TEST_F(ExportbefehleTest, NameOhneEndungBleibtOhneEndung) {
    Oeffnen(Kartei());
    Exportieren("SemikolonalsFeldtrennzeichen1", "AUSGABE", true);
    EXPECT_TRUE(DateiExistiert(ort.Datei("AUSGABE")));
    EXPECT_FALSE(DateiExistiert(ort.Datei("AUSGABE.ASC")));
    EXPECT_EQ(TextLesen(ort.Datei("AUSGABE")).substr(0, 13), "\"MatchCode\";\"");
}

TEST_F(ExportbefehleTest, VorhandeneDateiWirdOhneFrageErsetzt) {
    Oeffnen(Kartei());
    DateiSchreiben(ort.Datei("ALT.ASC"), Bytes(5000, 'x'));
    Exportieren("TABStopalsFeldtrennzeichen1", "ALT.ASC", false);
    EXPECT_EQ(TextLesen(ort.Datei("ALT.ASC")).substr(0, 10), "MatchCode\t");
    EXPECT_EQ(TextLesen(ort.Datei("ALT.ASC")).find('x'), std::string::npos);
}

TEST_F(ExportbefehleTest, KarteUndFensterBleibenWieSieWaren) {
    Oeffnen(Kartei());
    Klicken(9);
    Edit(2).setText(QStringLiteral("getippt"));
    const Bytes karte(kartei.Karte.Bytes().begin(), kartei.Karte.Bytes().end());
    Exportieren("KommaalsFeldtrennzeichen1", "A.ASC", false);
    EXPECT_EQ(kartei.Position, 1);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("getippt"));
    EXPECT_EQ(Status(), QStringLiteral("2/2"));
    EXPECT_EQ(Bytes(kartei.Karte.Bytes().begin(), kartei.Karte.Bytes().end()), karte);
}

TEST_F(ExportbefehleTest, OhneDateiNurDieMeldung) {
    for (const char* punkt : {"TABStopalsFeldtrennzeichen1", "KommaalsFeldtrennzeichen1",
                              "SemikolonalsFeldtrennzeichen1"}) {
        ui.ErwarteHinweis(KeineDatei);
        Waehlen(punkt);
        ui.Fertig();
    }
}

TEST_F(ExportbefehleTest, FehlenderOrdnerIstEinDateifehlerOhneHalbeDatei) {
    Oeffnen(Kartei());
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog2, Pfad("fehlt/AUSGABE.ASC"));
    ui.ErwarteFrage(Frage, false);
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Datei nicht gefunden"));
    Waehlen("TABStopalsFeldtrennzeichen1");
    EXPECT_FALSE(ui.SanduhrAktiv());
    EXPECT_FALSE(DateiExistiert(ort.Datei("fehlt/AUSGABE.ASC")));
}

TEST_F(ExportbefehleTest, BenannteKarteiOhneKarteIstEinDateifehler) {
    NeuBenennen("NEU");
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog2, Pfad("NEU.ASC"));
    ui.ErwarteFrage(Frage, false);
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Datei nicht gefunden"));
    Waehlen("KommaalsFeldtrennzeichen1");
    EXPECT_FALSE(DateiExistiert(ort.Datei("NEU.ASC")));
}

}  // namespace
}  // namespace folian::test
