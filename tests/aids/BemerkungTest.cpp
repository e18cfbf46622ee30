// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Bemerkung.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Saetze.h"
#include "store/Stoerung.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::Bytes;

constexpr std::size_t BemerkungVersatz = 754;

// Two cards whose index order differs from their record order: position 1 ("Zebra") is
// record 0. The bytes behind each text are 0xAA, so a writer that rebuilt the record from
// scratch would show.
class BemerkungTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zebra = test::Kartensatz(1,
                                 {{"MatchCode", "Zebra"},
                                  {"Titel", "Das Zebra"},
                                  {"Verlag", "Hanser"},
                                  {"Bemerkung", "alt"}},
                                 0xAA);
        apfel = test::Kartensatz(0, {{"MatchCode", "Apfel"}, {"Titel", "Der Apfel"}}, 0xAA);
        datei = test::KarteiSchreiben("buecher", {zebra, apfel}, {{"Apfel", 1}, {"Zebra", 0}}, 1);
        kartei.DateienSetzen({datei.krt(), datei.idx(), datei.tag()});
        kartei.Position = 1;
        indexVorher = test::DateiLesen(datei.idx());
        tagVorher = test::DateiLesen(datei.tag());
    }
    void TearDown() override { Dateisystem::StoerungAufheben(); }

    Bytes gespeicherterSatz(std::size_t nummer) const {
        const Bytes daten = test::DateiLesen(datei.krt());
        return Bytes(daten.begin() + static_cast<std::ptrdiff_t>(nummer * TKarte::Groesse),
                     daten.begin() + static_cast<std::ptrdiff_t>((nummer + 1) * TKarte::Groesse));
    }
    // `satz` with only its remark replaced, the bytes behind the new text left as they were.
    static Bytes mitBemerkung(Bytes satz, const std::string& bemerkung) {
        satz[BemerkungVersatz] = static_cast<std::uint8_t>(bemerkung.size());
        std::copy(bemerkung.begin(), bemerkung.end(), satz.begin() + BemerkungVersatz + 1);
        return satz;
    }
    void indexUndTagUnveraendert() const {
        EXPECT_EQ(test::DateiLesen(datei.idx()), indexVorher);
        EXPECT_EQ(test::DateiLesen(datei.tag()), tagVorher);
    }

    test::Arbeitsverzeichnis verzeichnis;
    Bytes zebra, apfel, indexVorher, tagVorher;
    test::Kartendatei datei;
    TKartei kartei;
};

TEST_F(BemerkungTest, LesenHoltDieKarteAnPosition) {
    kartei.Karte.TextSetzen(Feld::Bemerkung, "von einer Suche");
    EXPECT_EQ(BemerkungLesen(kartei), "alt");
    EXPECT_EQ(kartei.Karte.Text(Feld::MatchCode), "Zebra");
    EXPECT_EQ(kartei.IndexEintrag.Datennummer(), 0);
}

TEST_F(BemerkungTest, MehrzeiligeBemerkungMitCrLfAndertNurDieBemerkung) {
    // What another operation left in the buffers must not reach the card.
    kartei.Karte.TextSetzen(Feld::Titel, "fremder Titel");
    kartei.Karte.MarkiertSetzen(0);

    const Umwandlung u = BemerkungAusEditor(
        "Erste Zeile\nzweite Zeile\n\xC3\xBC"
        "brig");
    ASSERT_TRUE(u.Ok());
    BemerkungSpeichern(kartei, u.text);

    const std::string erwartet =
        "Erste Zeile\r\nzweite Zeile\r\n\xFC"
        "brig";
    EXPECT_EQ(gespeicherterSatz(0), mitBemerkung(zebra, erwartet));
    EXPECT_EQ(gespeicherterSatz(1), apfel);
    EXPECT_EQ(test::DateiLesen(datei.krt()).size(), 2u * TKarte::Groesse);
    indexUndTagUnveraendert();
    EXPECT_EQ(BemerkungFuerEditor(BemerkungLesen(kartei)),
              "Erste Zeile\nzweite Zeile\n\xC3\xBC"
              "brig");
}

TEST_F(BemerkungTest, KuerzereBemerkungLaesstRestDerAltenStehen) {
    BemerkungSpeichern(kartei, "x");
    Bytes erwartet = zebra;
    erwartet[BemerkungVersatz] = 1;
    erwartet[BemerkungVersatz + 1] = 'x';  // "lt" stays behind the new length
    EXPECT_EQ(gespeicherterSatz(0), erwartet);
}

TEST_F(BemerkungTest, UnveraenderteBemerkungWirdTrotzdemGeschrieben) {
    const std::string bemerkung = BemerkungLesen(kartei);
    // The write is refused by the file layer: the store must have tried it.
    Dateisystem::StoerungSetzen({Dateioperation::Schreiben, 1, EIO});
    EXPECT_THROW(BemerkungSpeichern(kartei, bemerkung), DateiFehler);
    Dateisystem::StoerungAufheben();

    BemerkungSpeichern(kartei, bemerkung);
    EXPECT_EQ(gespeicherterSatz(0), zebra);
    indexUndTagUnveraendert();
}

TEST_F(BemerkungTest, SatzWirdVorDemSchreibenNeuGelesen) {
    BemerkungLesen(kartei);
    // Another save changed the card on disk while the editor was open.
    const Bytes geaendert =
        test::Kartensatz(1, {{"MatchCode", "Zebra"}, {"Titel", "Neuer Titel"}}, 0xAA);
    test::DateiSchreiben(datei.krt(), test::Verketten({geaendert, apfel}));

    BemerkungSpeichern(kartei, "neu");
    EXPECT_EQ(gespeicherterSatz(0), mitBemerkung(geaendert, "neu"));
}

TEST_F(BemerkungTest, ZuLangeBemerkungWirdAuf250BytesGekuerzt) {
    BemerkungSpeichern(kartei, std::string(300, 'x'));
    EXPECT_EQ(gespeicherterSatz(0), mitBemerkung(zebra, std::string(250, 'x')));

    // A cut between CR and LF would leave half a line break.
    BemerkungSpeichern(kartei, std::string(249, 'y') + "\r\nz");
    EXPECT_EQ(gespeicherterSatz(0)[BemerkungVersatz], 249);
}

TEST(BemerkungAusEditorTest, BehaeltGespeicherteZeilenumbruecheUndWandeltGetippte) {
    struct Fall {
        const char* name;
        std::string gespeichert;
        std::string editor;
        std::string erwartet;
    };
    const std::vector<Fall> faelle = {
        {"unveraendert LF", "p\nq", "p\nq", "p\nq"},
        {"unveraendert CR", "p\rq", "p\nq", "p\rq"},
        {"unveraendert gemischt", "a\r\nb\nc\rd", "a\nb\nc\nd", "a\r\nb\nc\rd"},
        {"Absatztrenner des Editors", "a\nb", "a\u2029b", "a\nb"},
        {"angehaengt", "a\nb", "a\nb\nc", "a\nb\r\nc"},
        {"vorn eingefuegt", "a\nb", "x\na\nb", "x\r\na\nb"},
        {"Mitte geaendert", "a\nb\nc", "a\nB\nc", "a\nB\nc"},
        {"alles neu", "a\nb", "\xC3\xBC", "\xFC"},
        {"ohne Vorlage", "", "a\nb", "a\r\nb"},
        {"Windows-1252 bleibt", "\x80\n\x81", "\xE2\x82\xAC\n\xC2\x81!", "\x80\n\x81!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Umwandlung u = BemerkungAusEditor(f.editor, f.gespeichert);
        ASSERT_TRUE(u.Ok());
        EXPECT_EQ(u.text, f.erwartet);
        EXPECT_EQ(BemerkungLaenge(f.editor, f.gespeichert), f.erwartet.size());
    }
    EXPECT_FALSE(BemerkungAusEditor("a\n\xC5\x81", "a\n").Ok());  // Ł
    // 200 characters and 50 lone LFs as shown in the editor take 250 bytes, not 300.
    const std::string voll = std::string(200, 'x') + std::string(50, '\n');
    EXPECT_EQ(BemerkungLaenge(BemerkungFuerEditor(voll), voll), 250u);
}

TEST_F(BemerkungTest, EintragAusserhalbDesIndexIstDateifehler) {
    kartei.Position = 2;
    EXPECT_THROW(BemerkungSpeichern(kartei, "x"), DateiFehler);
    EXPECT_EQ(gespeicherterSatz(0), zebra);
}

TEST_F(BemerkungTest, MoeglichNurMitGespeicherterKarteAnPosition) {
    EXPECT_TRUE(BemerkungMoeglich(kartei));

    TKartei benannt;  // named by the new-file command, no card saved yet
    benannt.DateienSetzen({"neu.KRT", "neu.IDX", "neu.TAG"});
    EXPECT_FALSE(BemerkungMoeglich(benannt));

    TKartei keine;
    EXPECT_FALSE(BemerkungMoeglich(keine));

    const auto leer = test::KarteiSchreiben("leer", {zebra}, {}, -1);
    TKartei geleert;
    geleert.DateienSetzen({leer.krt(), leer.idx(), leer.tag()});
    EXPECT_FALSE(BemerkungMoeglich(geleert));
}

// --- editor text and stored text

TEST(BemerkungEditor, ZeilenumbruecheUndZeichensatz) {
    struct Fall {
        std::string editor;       // UTF-8 as the editor hands it over
        std::string gespeichert;  // Windows-1252 with CR LF
    };
    const Fall hin[] = {
        {"", ""},
        {"eins\nzwei", "eins\r\nzwei"},
        {"eins\r\nzwei", "eins\r\nzwei"},
        {"eins\rzwei", "eins\r\nzwei"},
        {"eins\xE2\x80\xA9zwei\xE2\x80\xA8"
         "drei",
         "eins\r\nzwei\r\ndrei"},
        {"\n\n", "\r\n\r\n"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         "Gr\xFC\xDF"
         "e \x80"},
    };
    for (const Fall& f : hin) {
        const Umwandlung u = BemerkungAusEditor(f.editor);
        EXPECT_TRUE(u.Ok()) << f.editor;
        EXPECT_EQ(u.text, f.gespeichert) << f.editor;
    }
    const Fall zurueck[] = {
        {"eins\nzwei", "eins\r\nzwei"},
        {"eins\nzwei", "eins\rzwei"},
        {"eins\nzwei", "eins\nzwei"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xFC\xDF"
         "e"},
    };
    for (const Fall& f : zurueck) {
        EXPECT_EQ(BemerkungFuerEditor(f.gespeichert), f.editor) << f.gespeichert;
    }
}

TEST(BemerkungEditor, ZeichenDasKeineKarteHaltenKannWirdGemeldet) {
    const Umwandlung u = BemerkungAusEditor(
        "Ł\xC3\xB3"
        "d\xC5\xBA");  // Łódź
    EXPECT_FALSE(u.Ok());
    EXPECT_EQ(u.unzulaessig, U'\u0141');
}

TEST(BemerkungEditor, LaengeZaehltZeilenumbruchDoppelt) {
    EXPECT_EQ(BemerkungLaenge(""), 0u);
    EXPECT_EQ(BemerkungLaenge("eins\nzwei"), 10u);
    EXPECT_EQ(BemerkungLaenge("eins\r\nzwei"), 10u);
    EXPECT_EQ(BemerkungLaenge("\xC3\xA4\xC3\xB6\xC3\xBC"), 3u);
    EXPECT_EQ(BemerkungLaenge(std::string(125, '\n')), 250u);
    for (const std::string& text : {std::string("a\nb\xC3\xA4"), std::string(120, '\n') + "xyz"}) {
        EXPECT_EQ(BemerkungLaenge(text), BemerkungAusEditor(text).text.size()) << text;
    }
}

TEST(BemerkungEditor, KuerzenHaeltDie250StoredBytesEin) {
    const std::string passt = std::string(248, 'x') + "\n";
    EXPECT_EQ(BemerkungKuerzen(passt), passt);
    // The line break would need bytes 250 and 251.
    EXPECT_EQ(BemerkungKuerzen(std::string(249, 'x') + "\nab"), std::string(249, 'x'));
    std::string umlaute;
    for (int i = 0; i < 251; ++i) {
        umlaute += "\xC3\xA4";
    }
    const std::string_view gekuerzt = BemerkungKuerzen(umlaute);
    EXPECT_EQ(gekuerzt.size(), 500u);
    EXPECT_EQ(BemerkungLaenge(gekuerzt), 250u);
}

}  // namespace
}  // namespace folian
