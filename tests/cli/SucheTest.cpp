// SPDX-License-Identifier: GPL-3.0-or-later
// kartei suche --json: the same hits as the plain list, each as the card object of
// `zeigen --json` with its position in front.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/cli/Fremdkartei.h"
#include "tests/cli/JsonLeser.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

// Runs each search twice over the same foreign card file, first as the plain list and then with
// --json, and takes the plain run as the measure for the second. Each position in the list is fed
// back into `zeigen --json` to fetch the object that the hit at the same place in the array must
// equal. The parameters add the expected number of hits, so a mistake that both forms share still
// shows in the count.
struct Suchaufruf {
    std::vector<std::string> argumente;  // behind "suche FREMD.KRT"
    std::size_t treffer;
};

class SucheJson : public KarteiTest, public ::testing::WithParamInterface<Suchaufruf> {};

TEST_P(SucheJson, GibtDieTrefferDerListeAlsKartenMitPosition) {
    FremdkarteiSchreiben("FREMD");
    std::vector<std::string> argumente = {"suche", "FREMD.KRT"};
    argumente.insert(argumente.end(), GetParam().argumente.begin(), GetParam().argumente.end());
    const Lauf liste = Kartei(argumente);
    ASSERT_EQ(liste.code, 0) << liste.fehler;
    std::vector<std::string> positionen = Zeilen(liste.aus);
    // The last line is the count, e.g. "4 Treffer". It is checked and then dropped, so that line i
    // of the list stands for element i of the array; without hits nothing remains to compare.
    ASSERT_EQ(positionen.back(), std::to_string(GetParam().treffer) + " Treffer");
    positionen.pop_back();

    argumente.push_back("--json");
    const Lauf l = Kartei(argumente);
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    const JsonWert feld = JsonLesen(l.aus);
    ASSERT_EQ(feld.art, JsonWert::Art::Feld);
    ASSERT_EQ(feld.feld.size(), positionen.size());
    for (std::size_t i = 0; i < positionen.size(); ++i) {
        const JsonWert& karte = feld.feld[i];
        ASSERT_EQ(karte.art, JsonWert::Art::Objekt);
        ASSERT_FALSE(karte.objekt.empty());
        EXPECT_EQ(karte.objekt.front().first, "Position");
        EXPECT_EQ(std::to_string(karte.objekt.front().second.zahl), positionen[i]);
        // The rest is exactly the object that `zeigen --json` gives for that position.
        const JsonWert gezeigt =
            JsonLesen(Kartei({"zeigen", "FREMD.KRT", positionen[i], "--json"}).aus);
        ASSERT_EQ(gezeigt.feld.size(), 1u);
        const auto& soll = gezeigt.feld[0].objekt;
        // The position takes index 0, so member k of the object from zeigen is member k + 1 here.
        // Comparing by index also fixes the order of the fields.
        ASSERT_EQ(karte.objekt.size(), soll.size() + 1);
        for (std::size_t k = 0; k < soll.size(); ++k) {
            EXPECT_EQ(karte.objekt[k + 1].first, soll[k].first);
            EXPECT_EQ(karte.objekt[k + 1].second.text, soll[k].second.text);
            EXPECT_EQ(karte.objekt[k + 1].second.zahl, soll[k].second.zahl);
        }
    }
    if (GetParam().treffer == 0) {
        EXPECT_EQ(l.aus, "[]\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Aufrufe, SucheJson,
                         ::testing::Values(Suchaufruf{{"r"}, 4}, Suchaufruf{{"ä"}, 1},
                                           Suchaufruf{{"Berta", "--feld", "exakt"}, 1},
                                           Suchaufruf{{"gibtesnicht"}, 0}));

}  // namespace
}  // namespace folian::test
