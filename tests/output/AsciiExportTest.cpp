// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII export, compared byte for byte with lines built here: the header, the card lines in
// index order, the quoting of the six variants and of the RFC 4180 variant, and what a failing
// export leaves behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "output/AsciiExport.h"
#include "store/DateiFehler.h"
#include "store/Stoerung.h"
#include "store/TKartei.h"
#include "tests/output/Druckkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::BeschrifteteKarte;
using test::KarteiAus;
using test::Testkarte;

const std::vector<std::string> Feldnamen{
    "MatchCode",  "Titel",    "Untertitel", "Autor", "Verlag",  "Reihe",
    "Sachgebiet", "Band",     "ISBN",       "Jahr",  "Auflage", "Seiten",
    "Preis",      "Standort", "Gelvon",     "Rueck", "Verlan",  "Verlam"};

// Eighteen texts joined by `trenner`, each between quotation marks when `quoted`, and CR LF.
std::string Zeile(const std::vector<std::string>& felder, char trenner, bool quoted) {
    std::string z;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (i > 0) {
            z += trenner;
        }
        z += quoted ? "\"" + felder[i] + "\"" : felder[i];
    }
    return z + "\r\n";
}

// The eighteen exported texts of a test card in header order.
std::vector<std::string> Felder(const Testkarte& k) {
    std::vector<std::string> f;
    for (const auto& name : Feldnamen) {
        const auto it = k.felder.find(name);
        f.push_back(it == k.felder.end() ? std::string() : it->second);
    }
    return f;
}

class AsciiExportTest : public ::testing::Test {
  protected:
    void Oeffnen(const Kartendateien& dateien) { kartei.DateienSetzen(dateien); }
    std::string Export(const std::string& name, char trenner, bool quoted) {
        ExportiereAscii(kartei, name, trenner, quoted);
        return test::TextLesen(name);
    }
    // The files in the working directory apart from the card file's (its lock file included).
    std::vector<std::string> AndereDateien() const {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator(verzeichnis.Pfad())) {
            const auto ext = e.path().extension().string();
            if (ext != ".KRT" && ext != ".IDX" && ext != ".TAG" && ext != ".LCK") {
                namen.push_back(e.path().filename().string());
            }
        }
        return namen;
    }

    test::Arbeitsverzeichnis verzeichnis;
    TKartei kartei;
};

struct Variante {
    char trenner;
    bool quoted;
};
const std::vector<Variante> SechsVarianten{{'\t', false}, {'\t', true}, {',', false},
                                           {',', true},   {';', false}, {';', true}};

TEST_F(AsciiExportTest, LeererIndexGibtNurDieKopfzeile) {
    Oeffnen(KarteiAus("leer", {}));
    EXPECT_EQ(Export("a.ASC", '\t', false),
              "MatchCode\tTitel\tUntertitel\tAutor\tVerlag\tReihe\tSachgebiet\tBand\tISBN\tJahr\t"
              "Auflage\tSeiten\tPreis\tStandort\tGelvon\tRueck\tVerlan\tVerlam\r\n");
    EXPECT_EQ(Export("a.ASC", ',', false),
              "MatchCode,Titel,Untertitel,Autor,Verlag,Reihe,Sachgebiet,Band,ISBN,Jahr,Auflage,"
              "Seiten,Preis,Standort,Gelvon,Rueck,Verlan,Verlam\r\n");
    EXPECT_EQ(Export("a.ASC", ';', true),
              "\"MatchCode\";\"Titel\";\"Untertitel\";\"Autor\";\"Verlag\";\"Reihe\";"
              "\"Sachgebiet\";\"Band\";\"ISBN\";\"Jahr\";\"Auflage\";\"Seiten\";\"Preis\";"
              "\"Standort\";\"Gelvon\";\"Rueck\";\"Verlan\";\"Verlam\"\r\n");
    EXPECT_EQ(kartei.TagWert, -1);
}

TEST_F(AsciiExportTest, JedeVarianteSchreibtKopfUndKartenInIndexfolge) {
    // Records in the order B, A; the index lists A first. Marks and remarks are not exported.
    Testkarte a = BeschrifteteKarte(1);
    a.felder["MatchCode"] = "A";
    Testkarte b{0, {{"MatchCode", "B"}, {"Titel", "Zweiter"}, {"Bemerkung", "nicht"}}};
    const auto k = test::KarteiSchreiben("v",
                                         {test::Kartensatz(b.markiert, b.felder, 0x41),
                                          test::Kartensatz(a.markiert, a.felder, 0x41)},
                                         {{"A", 1}, {"B", 0}}, 1);
    Oeffnen(test::Namen(k));
    for (const auto& v : SechsVarianten) {
        EXPECT_EQ(Export("v.ASC", v.trenner, v.quoted), Zeile(Feldnamen, v.trenner, v.quoted) +
                                                            Zeile(Felder(a), v.trenner, v.quoted) +
                                                            Zeile(Felder(b), v.trenner, v.quoted))
            << static_cast<int>(v.trenner) << v.quoted;
    }
}

TEST_F(AsciiExportTest, LeereKarteGibtSiebzehnTrenner) {
    Oeffnen(KarteiAus("e", {Testkarte{}}));
    const std::string kopf = Zeile(Feldnamen, '\t', false);
    EXPECT_EQ(Export("e.ASC", '\t', false), kopf + std::string(17, '\t') + "\r\n");
    const std::vector<std::string> leer(18);
    EXPECT_EQ(Export("e.ASC", ';', true), Zeile(Feldnamen, ';', true) + Zeile(leer, ';', true));
}

TEST_F(AsciiExportTest, TrennerUndAnfuehrungszeichenImFeldBleibenUnveraendert) {
    Oeffnen(KarteiAus(
        "k", {{0, {{"MatchCode", "K"}, {"Titel", "Krieg, Frieden"}, {"Autor", "Sag \"nein\""}}}}));
    const std::string plain = Export("k.ASC", ',', false);
    const std::string karte = plain.substr(plain.find("\r\n") + 2);
    EXPECT_EQ(karte, "K,Krieg, Frieden,,Sag \"nein\"" + std::string(14, ',') + "\r\n");
    EXPECT_EQ(std::count(karte.begin(), karte.end(), ','), 18);  // one column too many

    std::vector<std::string> felder(18);
    felder[0] = "K";
    felder[1] = "Krieg, Frieden";
    felder[3] = "Sag \"nein\"";
    EXPECT_EQ(Export("k.ASC", ',', true), Zeile(Feldnamen, ',', true) + Zeile(felder, ',', true));
    EXPECT_NE(test::TextLesen("k.ASC").find(",\"Sag \"nein\"\","), std::string::npos);
}

TEST_F(AsciiExportTest, VolleFelderStehenGanzInEinerZeile) {
    Testkarte voll;
    std::size_t textlaenge = 0;
    for (const auto& lage : test::Feldlagen) {
        voll.felder[lage.name] = std::string(lage.maximum, lage.name[0]);
        if (std::string(lage.name) != "Bemerkung") {
            textlaenge += lage.maximum;
        }
    }
    ASSERT_EQ(textlaenge, 734u);
    Oeffnen(KarteiAus("f", {voll}));
    const std::string text = Export("f.ASC", '\t', true);
    const std::string kopf = Zeile(Feldnamen, '\t', true);
    ASSERT_EQ(text.substr(0, kopf.size()), kopf);
    const std::string karte = text.substr(kopf.size());
    EXPECT_EQ(karte, Zeile(Felder(voll), '\t', true));
    EXPECT_EQ(karte.size(), 734u + 17 + 36 + 2);
    EXPECT_EQ(karte.find('\n'), karte.size() - 1);
}

TEST_F(AsciiExportTest, UmlauteSindEinzelneWindows1252Bytes) {
    Oeffnen(KarteiAus("u", {{0,
                             {{"MatchCode", "M\xFCller"},
                              {"Titel",
                               "\xC4rger \xFC"
                               "ber \xDF"}}}}));
    ExportiereAscii(kartei, "u.ASC", ';', false);
    const test::Bytes b = test::DateiLesen("u.ASC");
    const std::string erwartet = Zeile(Feldnamen, ';', false) +
                                 "M\xFCller;\xC4rger \xFC"
                                 "ber \xDF" +
                                 std::string(16, ';') + "\r\n";
    EXPECT_EQ(b, test::Bytes(erwartet.begin(), erwartet.end()));
}

// For today's spreadsheets: every byte of the card file as its character in UTF-8, the euro
// sign and the five bytes Windows-1252 leaves unassigned included, without a byte-order mark.
TEST_F(AsciiExportTest, InUtf8WirdJedesZeichenZuSeinenUtf8Bytes) {
    Oeffnen(KarteiAus(
        "u",
        {{0, {{"MatchCode", "M\xFCller"}, {"Titel", "\x80 5 \x81\x9F\xFF"}, {"Verlam", "\xDF"}}}}));
    ExportiereAscii(kartei, "u.ASC", ';', true, Kodierung::Utf8);
    const test::Bytes b = test::DateiLesen("u.ASC");
    std::string erwartet = Zeile(Feldnamen, ';', true) +
                           "\"M\xC3\xBCller\";\"\xE2\x82\xAC 5 \xC2\x81\xC5\xB8\xC3\xBF\"";
    for (int i = 0; i < 15; ++i) {
        erwartet += ";\"\"";
    }
    erwartet += ";\"\xC3\x9F\"\r\n";
    EXPECT_EQ(b, test::Bytes(erwartet.begin(), erwartet.end()));
}

TEST_F(AsciiExportTest, NameOhneEndungGibtDateiOhneEndung) {
    Oeffnen(KarteiAus("n", {Testkarte{}}));
    ExportiereAscii(kartei, "ausgabe", ',', false);
    EXPECT_EQ(AndereDateien(), std::vector<std::string>{"ausgabe"});
}

TEST_F(AsciiExportTest, ExportNutztNurDieZweitenPuffer) {
    Oeffnen(KarteiAus("p", {{0, {{"MatchCode", "A"}}}, {0, {{"MatchCode", "B"}}}}));
    kartei.Position = 1;
    kartei.KarteLesen(1);
    kartei.Karte.TextSetzen(Feld::Titel, "in Arbeit");
    const auto karte = kartei.Karte.Bytes();
    const std::vector<std::uint8_t> karteVorher(karte.begin(), karte.end());
    const auto eintrag = kartei.IndexEintrag.Bytes();
    const std::vector<std::uint8_t> eintragVorher(eintrag.begin(), eintrag.end());

    ExportiereAscii(kartei, "p.ASC", '\t', false);

    EXPECT_EQ(std::vector<std::uint8_t>(karte.begin(), karte.end()), karteVorher);
    EXPECT_EQ(std::vector<std::uint8_t>(eintrag.begin(), eintrag.end()), eintragVorher);
    EXPECT_EQ(kartei.Position, 1);
    EXPECT_EQ(kartei.TagWert, 1);
    EXPECT_EQ(kartei.Karte2.Text(Feld::MatchCode), "B");
    EXPECT_EQ(kartei.IndexEintrag2.MatchCode(), "B");
}

TEST_F(AsciiExportTest, ExportErsetztEineVorhandeneDatei) {
    test::DateiSchreiben("alt.ASC", {'a', 'l', 't', '\r', '\n', 'x', 'y', 'z'});
    Oeffnen(KarteiAus("r", {}));
    EXPECT_EQ(Export("alt.ASC", '\t', false), Zeile(Feldnamen, '\t', false));
}

class FehlschlagenderExportTest : public AsciiExportTest {
  protected:
    void SetUp() override {
        Oeffnen(KarteiAus("f", {BeschrifteteKarte(), BeschrifteteKarte()}));
        test::DateiSchreiben("alt.ASC", frueher);
    }
    void TearDown() override { Dateisystem::StoerungAufheben(); }
    // An earlier export is untouched and no scratch file stays behind.
    void FruehererExportUnberuehrt() {
        EXPECT_EQ(test::DateiLesen("alt.ASC"), frueher);
        EXPECT_EQ(AndereDateien(), std::vector<std::string>{"alt.ASC"});
    }
    int FehlercodeVon(auto&& exportieren) {
        try {
            exportieren();
        } catch (const DateiFehler& f) {
            Dateisystem::StoerungAufheben();
            return f.Code();
        }
        Dateisystem::StoerungAufheben();
        return 0;
    }
    const test::Bytes frueher{'f', 'r', 0xFC, 'h', 'e', 'r', '\r', '\n'};
};

TEST_F(FehlschlagenderExportTest, VolleFestplatteLaesstFrueherenExportStehen) {
    Stoerung s;
    s.art = Dateioperation::Schreiben;
    s.nummer = 1;
    s.fehler = ENOSPC;
    Dateisystem::StoerungSetzen(s);
    EXPECT_EQ(FehlercodeVon([&] { ExportiereAscii(kartei, "alt.ASC", '\t', false); }),
              Fehlercode::DatentraegerVoll);
    FruehererExportUnberuehrt();
}

TEST_F(FehlschlagenderExportTest, ScheiterndesUmbenennenLaesstFrueherenExportStehen) {
    Stoerung s;
    s.art = Dateioperation::Umbenennen;
    s.nummer = 1;
    s.fehler = EIO;
    Dateisystem::StoerungSetzen(s);
    EXPECT_NE(FehlercodeVon([&] { ExportiereAscii(kartei, "alt.ASC", ',', true); }), 0);
    FruehererExportUnberuehrt();
}

TEST_F(FehlschlagenderExportTest, FehlendeDatendateiLaesstFrueherenExportStehen) {
    std::filesystem::remove("f.KRT");
    EXPECT_EQ(FehlercodeVon([&] { ExportiereAscii(kartei, "alt.ASC", ';', false); }),
              Fehlercode::DateiNichtGefunden);
    FruehererExportUnberuehrt();
}

TEST_F(FehlschlagenderExportTest, KarteiOhneDateienSchreibtNichts) {
    kartei.DateienSetzen(NamenAusNeuemNamen("neu"));
    EXPECT_EQ(FehlercodeVon([&] { ExportiereAscii(kartei, "alt.ASC", ';', false); }),
              Fehlercode::DateiNichtGefunden);
    FruehererExportUnberuehrt();
}

TEST_F(FehlschlagenderExportTest, SchreibgeschuetzteDateiBleibtGeschuetzt) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root darf schreibgeschützte Dateien schreiben";
    }
    ::chmod("alt.ASC", 0444);
    EXPECT_EQ(FehlercodeVon([&] { ExportiereAscii(kartei, "alt.ASC", ';', false); }),
              Fehlercode::ZugriffVerweigert);
    FruehererExportUnberuehrt();
}

TEST_F(FehlschlagenderExportTest, ExportAufEineDateiDerKarteiWirdVerweigert) {
    const auto daten = test::DateiLesen("f.KRT");
    for (const char* ziel : {"f.KRT", "./f.IDX", "f.TAG"}) {
        EXPECT_EQ(FehlercodeVon([&] { ExportiereAscii(kartei, ziel, '\t', false); }),
                  Fehlercode::ZugriffVerweigert)
            << ziel;
    }
    EXPECT_EQ(test::DateiLesen("f.KRT"), daten);
    FruehererExportUnberuehrt();
}

struct Rfc4180Fall {
    const char* titel;
    const char* erwartet;  // the exported title field
};

class Rfc4180Test : public AsciiExportTest, public ::testing::WithParamInterface<Rfc4180Fall> {};

TEST_P(Rfc4180Test, QuotiertNurWoNoetigUndVerdoppeltAnfuehrungszeichen) {
    Oeffnen(KarteiAus("c", {{0, {{"MatchCode", "C"}, {"Titel", GetParam().titel}}}}));
    Exportieren(kartei, "c.csv", {',', false, true});
    EXPECT_EQ(test::TextLesen("c.csv"), Zeile(Feldnamen, ',', false) + "C," + GetParam().erwartet +
                                            std::string(16, ',') + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Faelle, Rfc4180Test,
                         ::testing::Values(Rfc4180Fall{"schlicht", "schlicht"},
                                           Rfc4180Fall{"Krieg, Frieden", "\"Krieg, Frieden\""},
                                           Rfc4180Fall{"Sag \"nein\"", "\"Sag \"\"nein\"\"\""},
                                           Rfc4180Fall{"\"", "\"\"\"\""}, Rfc4180Fall{"a;b", "a;b"},
                                           Rfc4180Fall{"zwei\r\nZeilen", "\"zwei\r\nZeilen\""},
                                           Rfc4180Fall{"", ""}));

TEST_F(AsciiExportTest, Rfc4180MitAnfuehrungszeichenQuotiertJedesFeld) {
    Oeffnen(KarteiAus("c", {{0, {{"MatchCode", "C"}, {"Titel", "Sag \"nein\""}}}}));
    Exportieren(kartei, "c.csv", {';', true, true});
    std::vector<std::string> felder(18);
    felder[0] = "C";
    felder[1] = "Sag \"\"nein\"\"";
    EXPECT_EQ(test::TextLesen("c.csv"), Zeile(Feldnamen, ';', true) + Zeile(felder, ';', true));
}

// A card file whose lines do not fit into the memory given for them goes window by window
// through a scratch file: the same bytes in every variant and with every budget, down to one
// card per window, and nothing left behind. The records lie shuffled against the index, the
// bytes behind the texts are not zero, and the texts hold bytes above 0x7F, separators,
// quotation marks, line breaks and fields of full length.
TEST_F(AsciiExportTest, ZeilenOhnePlatzImSpeicherGehenFensterweiseDurchEineArbeitsdatei) {
    constexpr int Anzahl = 37;
    std::vector<Testkarte> karten(Anzahl);
    std::vector<test::Bytes> saetze(Anzahl);
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (int i = 0; i < Anzahl; ++i) {
        Testkarte& k = karten[static_cast<std::size_t>(i)];
        k.felder["MatchCode"] = "K" + std::to_string(100 + i);
        k.felder["Titel"] = i % 3 == 0 ? std::string(80, static_cast<char>(0xE4))
                                       : "Titel;\t,\"" + std::to_string(i) + "\"";
        k.felder["Autor"] = i % 4 == 0 ? "zwei\r\nZeilen" : "M\xFCller \xDF\x80\xFF";
        k.felder["Verlam"] = std::string(static_cast<std::size_t>(i % 21), 'v');
        k.felder["Bemerkung"] = "nicht exportiert";
        // Position i holds the record (i * 11) mod 37: every record once, out of order.
        const int datensatz = (i * 11) % Anzahl;
        saetze[static_cast<std::size_t>(datensatz)] = test::Kartensatz(0, k.felder, 0x5A);
        index.emplace_back(k.felder["MatchCode"], datensatz);
    }
    Oeffnen(test::Namen(test::KarteiSchreiben("g", saetze, index, Anzahl - 1)));
    const std::vector<Exportformat> formate{{'\t', false, false},
                                            {';', true, false},
                                            {',', false, true},
                                            {'\t', true, true},
                                            {';', false, false, Kodierung::Utf8}};
    for (const Exportformat& format : formate) {
        Exportieren(kartei, "g.ASC", format);
        const test::Bytes imSpeicher = test::DateiLesen("g.ASC");
        if (!format.rfc4180) {
            std::string erwartet = Zeile(Feldnamen, format.trenner, format.anfuehrungszeichen);
            for (const Testkarte& k : karten) {
                erwartet += Zeile(Felder(k), format.trenner, format.anfuehrungszeichen);
            }
            if (format.kodierung == Kodierung::Utf8) {
                erwartet = Cp1252NachUtf8(erwartet);
            }
            EXPECT_EQ(imSpeicher, test::Bytes(erwartet.begin(), erwartet.end()));
        }
        // Also read in parts side by side, each building its own lines (0: one part).
        for (const unsigned teile : {0U, 3U, 8U}) {
            for (const std::size_t zeilenbytes :
                 {std::size_t{1}, std::size_t{700}, std::size_t{5000}, std::size_t{1} << 30}) {
                std::filesystem::remove("g.ASC");
                TeileErzwingen(teile);
                Exportieren(kartei, "g.ASC", format, zeilenbytes);
                TeileErzwingen(0);
                EXPECT_EQ(test::DateiLesen("g.ASC"), imSpeicher)
                    << zeilenbytes << " Bytes, Trenner " << static_cast<int>(format.trenner) << ", "
                    << teile << " Teile";
                EXPECT_EQ(AndereDateien(), std::vector<std::string>{"g.ASC"});
            }
        }
    }
    EXPECT_EQ(kartei.TagWert, Anzahl - 1);
    EXPECT_EQ(kartei.IndexEintrag2.MatchCode(), "K" + std::to_string(100 + Anzahl - 1));
}

}  // namespace
}  // namespace folian

namespace folian {
namespace {

// What the export's replacement did to the file system: the target keeps its mode, a symbolic
// link stays a link and its target gets the text, every name of a file with several gets it, a
// user's file that looks like a scratch name stays, and a pipe is written straight into.
class ExportZiel : public AsciiExportTest {
  protected:
    void SetUp() override { Oeffnen(KarteiAus("z", {Testkarte{}})); }
    const std::string erwartet =
        Zeile(Feldnamen, '\t', false) + Zeile(Felder(Testkarte{}), '\t', false);
    const test::Bytes alt{'a', 'l', 't'};
};

TEST_F(ExportZiel, BehaeltDenModusDerZieldatei) {
    test::DateiSchreiben("x.asc", alt);
    ASSERT_EQ(::chmod("x.asc", 0600), 0);
    ExportiereAscii(kartei, "x.asc", '\t', false);
    struct stat st {};
    ASSERT_EQ(::stat("x.asc", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(test::TextLesen("x.asc"), erwartet);
}

TEST_F(ExportZiel, SchreibtDurchEinenSymbolischenLink) {
    test::DateiSchreiben("ziel.txt", alt);
    ASSERT_EQ(::symlink("ziel.txt", "link.asc"), 0);
    ExportiereAscii(kartei, "link.asc", '\t', false);
    struct stat st {};
    ASSERT_EQ(::lstat("link.asc", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(test::TextLesen("ziel.txt"), erwartet);
    EXPECT_EQ(AndereDateien().size(), 2u);  // the link and its target, no scratch file
}

TEST_F(ExportZiel, JederNameEinerMehrfachVerlinktenDateiBekommtDenText) {
    test::DateiSchreiben("a.asc", alt);
    ASSERT_EQ(::link("a.asc", "b.asc"), 0);
    ExportiereAscii(kartei, "a.asc", '\t', false);
    EXPECT_EQ(test::TextLesen("a.asc"), erwartet);
    EXPECT_EQ(test::TextLesen("b.asc"), erwartet);
}

TEST_F(ExportZiel, LaesstEineEigeneDateiMitDemNamenDerArbeitsdateiStehen) {
    test::DateiSchreiben("x.asc.neu", alt);
    ExportiereAscii(kartei, "x.asc", '\t', false);
    EXPECT_EQ(test::DateiLesen("x.asc.neu"), alt);
    EXPECT_EQ(test::TextLesen("x.asc"), erwartet);
}

TEST_F(ExportZiel, SchreibtGeradewegsInEineRoehre) {
    int roehre[2];
    ASSERT_EQ(::pipe(roehre), 0);
    ExportiereAscii(kartei, "/proc/self/fd/" + std::to_string(roehre[1]), '\t', false);
    ::close(roehre[1]);
    std::string gelesen;
    char puffer[4096];
    for (ssize_t n; (n = ::read(roehre[0], puffer, sizeof puffer)) > 0;) {
        gelesen.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(roehre[0]);
    EXPECT_EQ(gelesen, erwartet);
}

}  // namespace
}  // namespace folian
