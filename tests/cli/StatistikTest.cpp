// SPDX-License-Identifier: GPL-3.0-or-later
// kartei statistik: counts, value and groups of a card file written by hand, as text and as JSON,
// prices in both currencies and none, unreadable prices listed, groups told apart without case
// and blanks, decades, a choice of groupings, and the usage errors.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/cli/JsonLeser.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

// The index lists the records in another order; "Roman" is spelled two ways, the first in the
// index is "Roman".
Kartendatei SammlungsKartei() {
    const std::vector<Bytes> saetze = {
        Kartensatz(1, {{"MatchCode", "B"},
                       {"Preis", "DM 9,00"},
                       {"Sachgebiet", "roman "},
                       {"Jahr", "1989"},
                       {"Verlan", "Otto"},
                       {"Verlam", "1.1.2026"}}),
        Kartensatz(0, {{"MatchCode", "A"},
                       {"Preis", "19,90 \x80"},
                       {"Sachgebiet", "Roman"},
                       {"Jahr", "1986"},
                       {"Gelvon", "Anna"},
                       {"Rueck", "1.3.2026"}}),
        Kartensatz(0, {{"MatchCode", "C"},
                       {"Preis", "EUR 5"},
                       {"Sachgebiet", "Lyrik"},
                       {"Jahr", "2001"},
                       {"Gelvon", "Eva"},
                       {"Rueck", "1.5.2026"}}),
        Kartensatz(1, {{"MatchCode", "D"},
                       {"Preis", "5,-"},
                       {"Sachgebiet", "\xC4sthetik"},
                       {"Jahr", "19xx"}}),
        Kartensatz(0, {{"MatchCode", "E"}, {"Preis", "ca. 20"}, {"Sachgebiet", "Lyrik"}}),
        Kartensatz(0, {{"MatchCode", "F"}, {"Preis", ""}, {"Jahr", "1999"}}),
        Kartensatz(0, {{"MatchCode", "G"},
                       {"Preis", "1.234,56 \x80"},
                       {"Sachgebiet", "Roman"},
                       {"Verlan", "Paul"},
                       {"Verlam", "20.3.2026"}}),
    };
    return KarteiSchreiben("SAMMLUNG", saetze,
                           {{"A", 1}, {"B", 0}, {"C", 2}, {"D", 3}, {"E", 4}, {"F", 5}, {"G", 6}},
                           6);
}

TEST_F(KarteiTest, StatistikZaehltUndSummiertDenWertInEuro) {
    const Kartendatei k = SammlungsKartei();
    const Dateistand vorher = StandLesen(k);
    const Lauf l =
        Kartei({"statistik", k.krt(), "--stichtag", "1.4.2026", "--nach", "sachgebiet,jahrzehnt"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    // 19,90 + 5 + 5 + 1.234,56 € and 9,00 DM (4,60 €); "ca. 20" counts nowhere.
    EXPECT_EQ(l.aus,
              "Stichtag: 01.04.2026\n"
              "Karten: 7\n"
              "Markiert: 2\n"
              "Verliehen: 2 (lange weg: 1)\n"
              "Geliehen: 2 (überfällig: 1)\n"
              "Wert: 1.269,06 € aus 5 Preisen; 1 in DM, umgerechnet zu 1,95583 DM je Euro; 1 ohne "
              "Währung, als Euro gezählt\n"
              "Ohne Preis: 1\n"
              "Unlesbare Preise: 1\n"
              "\n"
              "Nach Sachgebiet (4):\n"
              "        3      1.259,06 €  Roman\n"
              "        2          5,00 €  Lyrik\n"
              "        1          5,00 €  Ästhetik\n"
              "        1          0,00 €  (ohne Angabe)\n"
              "\n"
              "Nach Jahrzehnt (5):\n"
              "        2         24,50 €  1980er\n"
              "        1          0,00 €  1990er\n"
              "        1          5,00 €  2000er\n"
              "        1          5,00 €  (kein Jahr)\n"
              "        2      1.234,56 €  (ohne Angabe)\n"
              "\n"
              "Unlesbare Preise (1):\n"
              "  Position 5 | E | ca. 20\n");
    EXPECT_EQ(StandLesen(k), vorher);
}

TEST_F(KarteiTest, StatistikAlsJsonMitDmFuerPreiseOhneWaehrung) {
    const Kartendatei k = SammlungsKartei();
    const Lauf l = Kartei({"statistik", k.krt(), "--stichtag", "1.4.2026", "--json",
                           "--ohne-waehrung", "dm", "--nach", "Sachgebiet"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    const JsonWert w = JsonLesen(l.aus);
    EXPECT_EQ(w["Karten"].zahl, 7);
    EXPECT_EQ(w["Ueberfaellig"].zahl, 1);
    // "5,-" now counts as 5 DM: 14 DM are 7,16 €.
    EXPECT_EQ(w["Wert"]["Cent"].zahl, 1990 + 500 + 123456 + 716);
    EXPECT_EQ(w["Wert"]["OhneWaehrungAls"].text, "DM");
    ASSERT_EQ(w["Unlesbar"].feld.size(), 1u);
    EXPECT_EQ(w["Unlesbar"].feld[0]["Preis"].text, "ca. 20");
    EXPECT_EQ(w["Unlesbar"].feld[0]["Position"].zahl, 5);
    const JsonWert& gruppen = w["Gruppen"]["Sachgebiet"];
    ASSERT_EQ(gruppen.feld.size(), 4u);
    EXPECT_EQ(gruppen.feld[0]["Text"].text, "Roman");
    EXPECT_EQ(gruppen.feld[0]["Karten"].zahl, 3);
    EXPECT_EQ(gruppen.feld[2]["Text"].text, "Ästhetik");
    EXPECT_EQ(gruppen.feld[3]["Art"].text, "OhneAngabe");
    EXPECT_EQ(gruppen.feld[3]["Text"].art, JsonWert::Art::Null);
}

TEST_F(KarteiTest, StatistikOhneNachZaehltDieFuenfGruppierungen) {
    const Kartendatei k = SammlungsKartei();
    const Lauf l = Kartei({"statistik", k.krt()});
    ASSERT_EQ(l.code, 0) << l.fehler;
    for (const char* g : {"Nach Sachgebiet (", "Nach Standort (", "Nach Verlag (", "Nach Autor (",
                          "Nach Jahrzehnt ("}) {
        EXPECT_THAT(l.aus, HasSubstr(g));
    }
}

TEST_F(KarteiTest, StatistikBedienfehler) {
    const Kartendatei k = SammlungsKartei();
    for (const std::vector<std::string>& a :
         std::vector<std::vector<std::string>>{{"statistik"},
                                               {"statistik", k.krt(), "--nach", "farbe"},
                                               {"statistik", k.krt(), "--nach", "verlag,"},
                                               {"statistik", k.krt(), "--ohne-waehrung", "usd"},
                                               {"statistik", k.krt(), "--wochen", "0"},
                                               {"statistik", k.krt(), "--stichtag", "morgen"}}) {
        const Lauf l = Kartei(a);
        EXPECT_EQ(l.code, 2) << a.back();
        EXPECT_EQ(l.aus, "");
    }
    EXPECT_EQ(Kartei({"statistik", "FEHLT.KRT"}).code, 3);
}

}  // namespace
}  // namespace folian::test
