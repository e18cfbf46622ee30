// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the card list: the header texts of each column set, the three texts per card in
// index order, taken from the card record (the MatchCode too), and the count announced first.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "output/Listenzeilen.h"
#include "store/DateiFehler.h"
#include "store/Stoerung.h"
#include "tests/output/Druckkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::BeschrifteteKarte;
using Reihe = std::array<std::string, 3>;

class ListenzeilenTest : public ::testing::Test {
  protected:
    test::Arbeitsverzeichnis verzeichnis;
};

TEST_F(ListenzeilenTest, JederSpaltensatzHatSeineKoepfeUndFelder) {
    const auto dateien = test::KarteiAus("s", {BeschrifteteKarte()});
    const std::array<Reihe, 5> erwartet{{{"MatchCode", "Titel", "Untertitel"},
                                         {"Titel", "Untertitel", "Autor"},
                                         {"Titel", "Autor", "Sachgebiet"},
                                         {"Titel", "Verlag", "Sachgebiet"},
                                         {"Titel", "Autor", "Verlag"}}};
    for (int satz = 1; satz <= 5; ++satz) {
        const Reihe& e = erwartet[static_cast<std::size_t>(satz - 1)];
        const auto koepfe = Spaltenkoepfe(satz);
        EXPECT_EQ(Reihe({std::string(koepfe[0]), std::string(koepfe[1]), std::string(koepfe[2])}),
                  e);
        // The test card's fields hold their own names.
        EXPECT_EQ(ListeLesen(dateien, satz), std::vector<Reihe>{e}) << satz;
    }
    EXPECT_THROW(Spaltenkoepfe(0), std::invalid_argument);
    EXPECT_THROW(ListeLesen(dateien, 6), std::invalid_argument);
}

TEST_F(ListenzeilenTest, MatchCodeKommtAusDerKarteNichtAusDemIndex) {
    // The index entries carry other MatchCodes than their records, and list record 1 first.
    const auto k = test::KarteiSchreiben(
        "m",
        {test::Kartensatz(0, {{"MatchCode", "Satz null"}, {"Titel", "T0"}}, 0x58),
         test::Kartensatz(0, {{"MatchCode", "Satz eins"}, {"Untertitel", "U1"}}, 0x58)},
        {{"Index A", 1}, {"Index B", 0}}, 1);
    EXPECT_EQ(ListeLesen(test::Namen(k), 1),
              (std::vector<Reihe>{{"Satz eins", "", "U1"}, {"Satz null", "T0", ""}}));
}

TEST_F(ListenzeilenTest, ZeilenInIndexfolgeAusGemischterDatendatei) {
    // The index visits the records out of their order and one record twice; the texts hold
    // bytes above 0x7F, fill their fields or are empty, and the bytes behind them are filler.
    std::string hoch;
    for (int i = 0; i < 80; ++i) {
        hoch.push_back(static_cast<char>(0x80 + i));
    }
    const std::string voll(80, 'T');
    const std::vector<test::Bytes> saetze{
        test::Kartensatz(0, {{"MatchCode", "Null"}, {"Titel", voll}}, 0x5A),
        test::Kartensatz(1, {{"MatchCode", std::string(50, 'M')}, {"Untertitel", hoch}}, 0xFF),
        test::Kartensatz(0, {{"Titel", "\xE4\xF6\xFC\xDF"}, {"Untertitel", "u"}}, 0x5A),
    };
    const auto k = test::KarteiSchreiben("g", saetze, {{"a", 2}, {"b", 0}, {"c", 2}, {"d", 1}}, 3);
    const std::vector<Reihe> erwartet{{"", "\xE4\xF6\xFC\xDF", "u"},
                                      {"Null", voll, ""},
                                      {"", "\xE4\xF6\xFC\xDF", "u"},
                                      {std::string(50, 'M'), "", hoch}};
    EXPECT_EQ(ListeLesen(test::Namen(k), 1), erwartet);
    const Listentexte texte = ListentexteLesen(test::Namen(k), 1);
    ASSERT_EQ(texte.Anzahl(), 4);
    for (std::int64_t z = 0; z < 4; ++z) {
        const Reihe& e = erwartet[static_cast<std::size_t>(z)];
        EXPECT_EQ(Reihe({std::string(texte.Text(z, 0)), std::string(texte.Text(z, 1)),
                         std::string(texte.Text(z, 2))}),
                  e)
            << z;
    }
}

TEST_F(ListenzeilenTest, InTeilenNebeneinanderDieselbenZeilen) {
    // Texts of every length in shuffled records, read in parts side by side: the same rows as
    // in one part, and the texts take no more room.
    std::mt19937 zufall(17);
    std::vector<test::Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (int i = 0; i < 700; ++i) {
        const auto text = [&](std::size_t hoechstens) {
            std::string t(zufall() % (hoechstens + 1), 'x');
            for (char& c : t) {
                c = static_cast<char>(0x20 + zufall() % 0xD0);
            }
            return t;
        };
        saetze.push_back(test::Kartensatz(
            0, {{"MatchCode", text(50)}, {"Titel", text(80)}, {"Untertitel", text(80)}}, 0x5A));
        index.emplace_back("m", i);
    }
    std::shuffle(index.begin(), index.end(), zufall);
    const auto k = test::KarteiSchreiben("n", saetze, index, 699);
    const std::vector<Reihe> eins = ListeLesen(test::Namen(k), 1);
    const std::size_t speicher = ListentexteLesen(test::Namen(k), 1).Speicher();
    ASSERT_EQ(eins.size(), 700U);
    for (const unsigned teile : {2U, 3U, 4U, 7U}) {
        TeileErzwingen(teile);
        const std::vector<Reihe> geteilt = ListeLesen(test::Namen(k), 1);
        const Listentexte texte = ListentexteLesen(test::Namen(k), 1);
        TeileErzwingen(0);
        EXPECT_EQ(geteilt, eins) << teile << " Teile";
        EXPECT_LE(texte.Speicher(), speicher) << teile << " Teile";
    }
}

TEST_F(ListenzeilenTest, EmpfaengerErfaehrtAnzahlUndPositionen) {
    const auto dateien = test::KarteiAus(
        "p", {{0, {{"MatchCode", "A"}}}, {0, {{"MatchCode", "B"}}}, {1, {{"MatchCode", "C"}}}});
    std::vector<std::int64_t> anzahlen;
    std::vector<std::pair<std::int32_t, std::string>> zeilen;
    ListeLesen(dateien, 1,
               {[&](std::int64_t n) { anzahlen.push_back(n); },
                [&](std::int32_t p, const std::array<std::string_view, 3>& s) {
                    zeilen.emplace_back(p, std::string(s[0]));
                }});
    EXPECT_EQ(anzahlen, std::vector<std::int64_t>{3});
    EXPECT_EQ(zeilen,
              (std::vector<std::pair<std::int32_t, std::string>>{{0, "A"}, {1, "B"}, {2, "C"}}));
}

TEST_F(ListenzeilenTest, LeereKarteiGibtKeineZeilen) {
    const auto dateien = test::KarteiAus("leer", {});
    std::int64_t anzahl = -1;
    ListeLesen(dateien, 2, {[&](std::int64_t n) { anzahl = n; }, {}});
    EXPECT_EQ(anzahl, 0);
    EXPECT_TRUE(ListeLesen(dateien, 2).empty());
}

TEST_F(ListenzeilenTest, BeschaedigteTagdateiVersprichtNichtMehrAlsDerIndexHaelt) {
    // A tag value far above the index: the count stays with the index, the pass ends in a file
    // error at the first missing entry.
    const auto k = test::KarteiSchreiben("t", {test::Kartensatz(0, {{"MatchCode", "A"}})},
                                         {{"A", 0}}, 2000000000);
    std::int64_t anzahl = -1;
    std::vector<std::string> gelesen;
    try {
        ListeLesen(test::Namen(k), 1,
                   {[&](std::int64_t n) { anzahl = n; },
                    [&](std::int32_t, const std::array<std::string_view, 3>& s) {
                        gelesen.emplace_back(s[0]);
                    }});
        ADD_FAILURE() << "kein Dateifehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::LesenNachDateiende);
    }
    EXPECT_EQ(anzahl, 1);
    EXPECT_EQ(gelesen, std::vector<std::string>{"A"});
}

TEST_F(ListenzeilenTest, KarteiOhneDateienIstDateifehler) {
    try {
        ListeLesen(NamenAusNeuemNamen("neu"), 1);
        ADD_FAILURE() << "kein Dateifehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::DateiNichtGefunden);
    }
}

}  // namespace
}  // namespace folian
