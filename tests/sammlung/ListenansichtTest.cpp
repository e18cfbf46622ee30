// SPDX-License-Identifier: GPL-3.0-or-later
// The list's view: any fields read in one pass with the marks, sorted by a column in German
// order either way, filtered by words in any shown column (folded, also while typing on and
// deleting again), the mark and lending columns, and the index order untouched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/Listenzeilen.h"
#include "sammlung/Listenansicht.h"
#include "store/Windows1252.h"
#include "tests/output/Druckkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"

namespace folian {
namespace {

std::string cp(const char* utf8) {
    return Utf8NachCp1252(utf8).text;
}

class ListenansichtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Index order is MatchCode order (bytes): "Öl" behind "Zebra", as the old program sorts.
        const std::vector<test::Testkarte> karten{
            {0,
             {{"MatchCode", "Apfel"},
              {"Titel", cp("Äpfel und Birnen")},
              {"Autor", cp("Müller, Hans")},
              {"Verlan", "Otto"},
              {"Verlam", "1.1.2026"}}},
            {1,
             {{"MatchCode", "Bach"},
              {"Titel", "Die Kunst der Fuge"},
              {"Autor", "Bach, J. S."},
              {"Gelvon", "Anna"},
              {"Rueck", "1.3.2026"}}},
            {0,
             {{"MatchCode", "Zebra"},
              {"Titel", "Zebras"},
              {"Autor", "Mueller, Eva"},
              {"Gelvon", "Paul"},
              {"Rueck", "1.5.2026"}}},
            {1,
             {{"MatchCode", cp("Öl")}, {"Titel", cp("Öl und Gas")}, {"Autor", cp("Straße, Karl")}}},
        };
        dateien = test::KarteiAus("ANSICHT", karten);
    }
    Listenfelder Lesen(const std::vector<Listenspalte>& spalten) {
        return ListenfelderLesen(dateien, BenoetigteFelder(spalten));
    }
    static std::vector<std::string> Sichtbar(const Listenansicht& a, std::size_t spalte) {
        std::vector<std::string> aus;
        std::string puffer;
        for (std::int64_t i = 0; i < a.Anzahl(); ++i) {
            aus.push_back(Cp1252NachUtf8(a.Text(a.Zeile(i), spalte, puffer)));
        }
        return aus;
    }
    test::Arbeitsverzeichnis verzeichnis;
    Kartendateien dateien;
    const Ausleihregel regel{{2026, 4, 1}, 8};
};

TEST_F(ListenansichtTest, BeliebigeFelderUndMarkierungenInEinemLauf) {
    const std::vector<Feld> felder{Feld::Autor, Feld::Titel, Feld::Rueck, Feld::MatchCode};
    const Listenfelder l = ListenfelderLesen(dateien, felder);
    ASSERT_EQ(l.Anzahl(), 4);
    EXPECT_EQ(l.gruppen.size(), 2u);
    EXPECT_EQ(l.markiert, (std::vector<std::uint8_t>{0, 1, 0, 1}));
    EXPECT_EQ(l.Text(1, 0), "Bach, J. S.");
    EXPECT_EQ(l.Text(1, 2), "1.3.2026");
    EXPECT_EQ(l.Text(3, 3), cp("Öl"));
    EXPECT_EQ(l.Stelle(Feld::MatchCode), 3u);
    EXPECT_FALSE(l.Stelle(Feld::Verlag));
}

TEST_F(ListenansichtTest, SortiertDeutschAufUndAbUndZurueckInDieIndexfolge) {
    const std::vector<Listenspalte> spalten{Feldspalte(Feld::MatchCode), Feldspalte(Feld::Autor)};
    const Listenfelder l = Lesen(spalten);
    Listenansicht a(l, spalten, regel);
    EXPECT_EQ(Sichtbar(a, 0), (std::vector<std::string>{"Apfel", "Bach", "Zebra", "Öl"}));
    a.Sortieren(0, false);
    EXPECT_EQ(Sichtbar(a, 0), (std::vector<std::string>{"Apfel", "Bach", "Öl", "Zebra"}));
    a.Sortieren(0, true);
    EXPECT_EQ(Sichtbar(a, 0), (std::vector<std::string>{"Zebra", "Öl", "Bach", "Apfel"}));
    a.Sortieren(1, false);
    EXPECT_EQ(Sichtbar(a, 1), (std::vector<std::string>{"Bach, J. S.", "Mueller, Eva",
                                                        "Müller, Hans", "Straße, Karl"}));
    // Each row still stands for its card's index position.
    EXPECT_EQ(a.Zeile(2), 0);
    EXPECT_EQ(a.Stelle(0), 2);
    a.Sortieren(std::nullopt, false);
    EXPECT_EQ(a.Zeile(3), 3);
    EXPECT_EQ(a.Sortierspalte(), std::nullopt);
}

TEST_F(ListenansichtTest, FilterFindetJedesWortInIrgendeinerSpalteOhneUmlauteUndGrossKlein) {
    const std::vector<Listenspalte> spalten{Feldspalte(Feld::Titel), Feldspalte(Feld::Autor)};
    const Listenfelder l = Lesen(spalten);
    Listenansicht a(l, spalten, regel);
    struct Fall {
        const char* filter;
        std::vector<std::string> titel;
    };
    const std::vector<Fall> faelle{
        {"muller", {"Äpfel und Birnen"}},
        {"MÜLLER", {"Äpfel und Birnen"}},
        {"strasse", {"Öl und Gas"}},
        {"und", {"Äpfel und Birnen", "Öl und Gas"}},
        {"und hans", {"Äpfel und Birnen"}},  // one word in the title, one in the author
        {"  gas   öl ", {"Öl und Gas"}},     // blanks around and between the words
        {"birnen hans", {"Äpfel und Birnen"}},
        {"birnenhans", {}},  // no word across two columns
        {"Dvořák", {}},      // no card can hold "ř"
        {"", {"Äpfel und Birnen", "Die Kunst der Fuge", "Zebras", "Öl und Gas"}},
    };
    for (const Fall& f : faelle) {
        a.Filtern(f.filter);
        EXPECT_EQ(Sichtbar(a, 0), f.titel) << f.filter;
    }
}

TEST_F(ListenansichtTest, WeitertippenUndLoeschenGibtDieselbenZeilenWieNeuFiltern) {
    const std::vector<Listenspalte> spalten{Feldspalte(Feld::Titel), Feldspalte(Feld::Autor)};
    const Listenfelder l = Lesen(spalten);
    Listenansicht a(l, spalten, regel);
    a.Sortieren(1, true);
    const std::string getippt = "mue e";
    std::vector<std::vector<std::string>> beimTippen;
    for (std::size_t n = 0; n <= getippt.size(); ++n) {
        a.Filtern(getippt.substr(0, n));
        beimTippen.push_back(Sichtbar(a, 0));
    }
    for (std::size_t n = getippt.size() + 1; n-- > 0;) {
        a.Filtern(getippt.substr(0, n));
        Listenansicht neu(l, spalten, regel);
        neu.Sortieren(1, true);
        neu.Filtern(getippt.substr(0, n));
        EXPECT_EQ(Sichtbar(a, 0), Sichtbar(neu, 0)) << n;
        EXPECT_EQ(Sichtbar(a, 0), beimTippen[n]) << n;
    }
    a.Filtern("mue e");
    EXPECT_EQ(Sichtbar(a, 0), (std::vector<std::string>{"Zebras"}));
    EXPECT_EQ(a.Stelle(0), std::nullopt);
    EXPECT_EQ(a.Stelle(2), 0);
}

TEST_F(ListenansichtTest, MarkierungsUndAusleihspalteZeigenSortierenUndFiltern) {
    const std::vector<Listenspalte> spalten{Feldspalte(Feld::MatchCode), Markierungsspalte,
                                            Ausleihspalte};
    const Listenfelder l = Lesen(spalten);
    Listenansicht a(l, spalten, regel);
    EXPECT_EQ(Sichtbar(a, 1), (std::vector<std::string>{"", "markiert", "", "markiert"}));
    // Lent out 90 days before the reference date (long away after 8 weeks); borrowed books due
    // before it (overdue) and after it.
    EXPECT_EQ(Sichtbar(a, 2),
              (std::vector<std::string>{"verliehen an Otto am 1.1.2026, lange weg",
                                        "geliehen von Anna bis 1.3.2026, überfällig",
                                        "geliehen von Paul bis 1.5.2026", ""}));
    a.Filtern("markiert");
    EXPECT_EQ(Sichtbar(a, 0), (std::vector<std::string>{"Bach", "Öl"}));
    a.Filtern("überfällig");
    EXPECT_EQ(Sichtbar(a, 0), (std::vector<std::string>{"Bach"}));
    a.Filtern("liehen");
    a.Sortieren(2, false);
    EXPECT_EQ(Sichtbar(a, 0), (std::vector<std::string>{"Bach", "Zebra", "Apfel"}));
}

}  // namespace
}  // namespace folian
