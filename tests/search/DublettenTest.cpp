// SPDX-License-Identifier: GPL-3.0-or-later
// Duplicates: the unified spelling of titles and authors, the search for one card, the
// directory for many and the groups of a card file.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "search/Dubletten.h"
#include "store/Dateinamen.h"
#include "store/Stoerung.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using Felder = std::map<std::string, std::string>;

TKarte karteMit(const Felder& felder) {
    TKarte k;
    const test::Bytes b = test::Kartensatz(0, felder, 0x41);
    std::copy(b.begin(), b.end(), k.Bytes().begin());
    return k;
}

TEST(Vereinheitlicht, GrossKleinUmlauteSzUndLeerraum) {
    // Windows-1252: Ä 0xC4, ö 0xF6, Ü 0xDC, ß 0xDF, é 0xE9, É 0xC9, no-break space 0xA0.
    EXPECT_EQ(Vereinheitlicht("M\xFC"
                              "ller"),
              "mueller");
    EXPECT_EQ(Vereinheitlicht("MUELLER"), "mueller");
    EXPECT_EQ(Vereinheitlicht("Stra\xDF"
                              "e"),
              "strasse");
    EXPECT_EQ(Vereinheitlicht("\xC4"
                              "sop  \t\xA0"
                              "Fabeln"),
              "aesopfabeln");
    EXPECT_EQ(Vereinheitlicht("\xC9"
                              "mile"),
              Vereinheitlicht("\xE9"
                              "mile"));
    EXPECT_NE(Vereinheitlicht("Faust."), Vereinheitlicht("Faust"));  // punctuation counts
}

// A card file whose record numbers run against the index, as years of changes leave them.
test::Kartendatei schreiben(const std::string& basis, const std::vector<Felder>& karten) {
    std::vector<test::Bytes> saetze(karten.size());
    std::vector<std::pair<std::string, std::int32_t>> index;
    const auto n = static_cast<std::int32_t>(karten.size());
    for (std::int32_t p = 0; p < n; ++p) {
        Felder f = karten[static_cast<std::size_t>(p)];
        const std::string mc = "K" + std::to_string(1000 + p);
        f["MatchCode"] = mc;
        saetze[static_cast<std::size_t>(n - 1 - p)] = test::Kartensatz(0, f, 0x5A);
        index.emplace_back(mc, n - 1 - p);
    }
    return test::KarteiSchreiben(basis, saetze, index, n - 1);
}

Kartendateien namen(const test::Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

const std::vector<Felder> Bestand = {
    {{"Titel", "Faust"}, {"Autor", "Goethe"}, {"ISBN", "3-16-148410-X"}},  // 0
    {{"Titel", "Der Zauberberg"}, {"Autor", "Thomas Mann"}},               // 1
    {{"Titel",
      "Die Br\xFC"
      "der"},
     {"Autor",
      "M\xFC"
      "ller"}},                                                              // 2
    {{"Titel", "Faust"}, {"Autor", "Goethe"}},                               // 3
    {{"Titel", ""}, {"Autor", "Anonym"}, {"ISBN", "ohne"}},                  // 4
    {{"Titel", "Anderes"}, {"ISBN", "978-3-16-148410-0"}},                   // 5
    {{"Titel", "Gedichte"}, {"Autor", "Rilke"}, {"ISBN", "3-16-148410-0"}},  // 6 (wrong digit)
    {{"Titel", "Sonette"}, {"Autor", "Rilke"}, {"ISBN", "3161484100"}},      // 7 (same wrong)
};

TEST(DublettenSuchen, NenntPositionMatchCodeUndGrund) {
    test::Arbeitsverzeichnis av;
    const auto k = namen(schreiben(av.Datei("BESTAND"), Bestand));
    struct Fall {
        const char* name;
        Felder karte;
        std::vector<std::pair<std::int64_t, Dublettengrund>> funde;
    };
    const std::vector<Fall> faelle = {
        {"ISBN-13 findet die ISBN-10 und die gleiche ISBN-13",
         {{"Titel", "Irgendwas"}, {"ISBN", "9783161484100"}},
         {{0, {true, false}}, {5, {true, false}}}},
        {"Titel und Autor ohne Gross/klein, Umlaute und Leerraum, dazu die ISBN",
         {{"Titel", " FAUST"}, {"Autor", "goe the"}, {"ISBN", "316148410X"}},
         {{0, {true, true}}, {3, {false, true}}, {5, {true, false}}}},
        {"ue fuer \xFC", {{"Titel", "Die Brueder"}, {"Autor", "MUELLER"}}, {{2, {false, true}}}},
        {"anderer Autor", {{"Titel", "Faust"}, {"Autor", "Marlowe"}}, {}},
        {"ohne Titel kein Vergleich von Titel und Autor", {{"Autor", "Anonym"}}, {}},
        {"freier Text im ISBN-Feld ist keine ISBN", {{"Titel", "X"}, {"ISBN", "ohne"}}, {}},
        {"gleiche falsche ISBN",
         {{"Titel", "Y"}, {"ISBN", "3 16 148410 0"}},
         {{6, {true, false}}, {7, {true, false}}}},
        {"leere Karte", {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto funde = DublettenSuchen(k, karteMit(f.karte));
        ASSERT_EQ(funde.size(), f.funde.size());
        for (std::size_t i = 0; i < funde.size(); ++i) {
            EXPECT_EQ(funde[i].nummer, f.funde[i].first);
            EXPECT_EQ(funde[i].matchCode, "K" + std::to_string(1000 + funde[i].nummer));
            EXPECT_EQ(funde[i].grund.isbn, f.funde[i].second.isbn);
            EXPECT_EQ(funde[i].grund.titelUndAutor, f.funde[i].second.titelUndAutor);
        }
    }
}

TEST(DublettenSuchen, KarteiOhneTagdateiHatKeine) {
    test::Arbeitsverzeichnis av;
    const Kartendateien k = NamenAusNeuemNamen(av.Datei("NEU"));
    EXPECT_TRUE(DublettenSuchen(k, karteMit({{"Titel", "Faust"}})).empty());
    EXPECT_EQ(Dublettenverzeichnis(k).Groesse(), 0U);
    EXPECT_TRUE(DublettenGruppieren(k).empty());
}

TEST(Dublettenverzeichnis, FindetBestandUndAufgenommeneKarten) {
    test::Arbeitsverzeichnis av;
    const auto k = namen(schreiben(av.Datei("BESTAND"), Bestand));
    Dublettenverzeichnis verzeichnis(k);
    const TKarte neu = karteMit({{"Titel", "Neu"}, {"Autor", "A"}, {"ISBN", "0-306-40615-2"}});
    EXPECT_TRUE(verzeichnis.Finden(neu).empty());
    verzeichnis.Aufnehmen(-1, neu);
    const auto funde =
        verzeichnis.Finden(karteMit({{"Titel", "neu"}, {"Autor", "a"}, {"ISBN", "9780306406157"}}));
    ASSERT_EQ(funde.size(), 1U);
    EXPECT_EQ(funde[0].nummer, -1);
    EXPECT_TRUE(funde[0].grund.isbn && funde[0].grund.titelUndAutor);
    const auto faust = verzeichnis.Finden(karteMit({{"Titel", "faust"}, {"Autor", "GOETHE"}}));
    ASSERT_EQ(faust.size(), 2U);
    EXPECT_EQ(faust[0].nummer, 0);
    EXPECT_EQ(faust[1].nummer, 3);
}

TEST(DublettenGruppieren, VerbindetUeberIsbnUndTitelUndAutor) {
    test::Arbeitsverzeichnis av;
    const auto k = namen(schreiben(av.Datei("BESTAND"), Bestand));
    const auto gruppen = DublettenGruppieren(k);
    // 0, 3 (Titel and Autor) and 5 (ISBN of 0) are one group; 6 and 7 share a wrong ISBN.
    ASSERT_EQ(gruppen.size(), 2U);
    EXPECT_EQ(gruppen[0].positionen, (std::vector<std::int32_t>{0, 3, 5}));
    EXPECT_TRUE(gruppen[0].grund.isbn && gruppen[0].grund.titelUndAutor);
    EXPECT_EQ(gruppen[1].positionen, (std::vector<std::int32_t>{6, 7}));
    EXPECT_TRUE(gruppen[1].grund.isbn);
    EXPECT_FALSE(gruppen[1].grund.titelUndAutor);
}

TEST(DublettenSuchen, KarteiInTeilenNebeneinander) {
    // Read in several parts at once: each part reports the positions of its own cards.
    test::Arbeitsverzeichnis av;
    std::vector<Felder> karten(4000);
    for (std::size_t i = 0; i < karten.size(); ++i) {
        karten[i] = {{"Titel", "Band " + std::to_string(i)}, {"Autor", "Reihe"}};
    }
    karten[3] = {{"Titel", "Ziel"}, {"ISBN", "3-16-148410-X"}};
    karten[3990] = {{"Titel", "Ziel"}, {"ISBN", "978-3-16-148410-0"}};
    karten[2000] = karten[2100] = {{"Titel", "Doppelt"}, {"Autor", "Reihe"}};
    const auto k = namen(schreiben(av.Datei("GROSS"), karten));
    TeileErzwingen(3);
    const auto funde = DublettenSuchen(k, karteMit({{"Titel", "?"}, {"ISBN", "316148410X"}}));
    ASSERT_EQ(funde.size(), 2U);
    EXPECT_EQ(funde[0].nummer, 3);
    EXPECT_EQ(funde[1].nummer, 3990);
    const auto gruppen = DublettenGruppieren(k);
    TeileErzwingen(0);
    ASSERT_EQ(gruppen.size(), 2U);
    EXPECT_EQ(gruppen[0].positionen, (std::vector<std::int32_t>{3, 3990}));
    EXPECT_EQ(gruppen[1].positionen, (std::vector<std::int32_t>{2000, 2100}));
}

}  // namespace
}  // namespace folian
