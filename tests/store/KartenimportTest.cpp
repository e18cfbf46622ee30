// SPDX-License-Identifier: GPL-3.0-or-later
// A new card file built in one pass: the bytes that adding the cards one by one leaves (index
// sorted with equal MatchCodes in their order of arrival, the list for two cards or more), an
// existing target refused before anything is written, and an abandoned import that leaves none
// of its files behind.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "store/Kartenimport.h"
#include "store/MatchCode.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;
using test::Kartensatz;

class KartenimportTest : public test::StoreTest {
  protected:
    test::Kartendatei ziel{Pfad("NEU")};

    static TKarte karte(const Bytes& satz) {
        TKarte k;
        std::copy(satz.begin(), satz.end(), k.Bytes().begin());
        return k;
    }
};

TEST_F(KartenimportTest, LegtDieDateienAnWieEinzelnesHinzufuegen) {
    // The bytes behind the texts go along as they are.
    const std::vector<Bytes> saetze{
        Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "Erste"}}, 0x11),
        Kartensatz(1, {{"MatchCode", "A"}, {"Titel", "Zweite"}}, 0x22),
        Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "Dritte"}}, 0x33),
    };
    {
        Kartenimport import(test::Namen(ziel));
        for (const Bytes& s : saetze) {
            import.Karte(karte(s));
        }
        EXPECT_EQ(import.Anzahl(), 3);
        import.Abschliessen();
    }
    const std::vector<std::pair<std::string, std::int32_t>> index{{"A", 1}, {"B", 0}, {"B", 2}};
    EXPECT_EQ(test::DateiLesen(ziel.krt()), test::Verketten(saetze));
    EXPECT_EQ(test::DateiLesen(ziel.idx()), test::Indexbytes(index));
    EXPECT_EQ(test::DateiLesen(ziel.tag()), test::Tagsatz(2));
    EXPECT_EQ(test::TextLesen("vemo.idx"), test::Listentext(index));
    EXPECT_EQ(test::Probleme(ziel), "");
}

// The index in MatchCode order with equal MatchCodes in their order of arrival, also where
// MatchCodes agree in eight, sixteen or all fifty bytes, where one is the other's beginning
// (with zero bytes behind it or without), and with bytes above 0x7F.
TEST_F(KartenimportTest, IndexFolgtDerMatchCodeOrdnungUeberJedeLaenge) {
    const std::string a50(50, 'a');
    const std::vector<std::string> matchCodes{"ABCDEFGH",
                                              "ABCDEFG",
                                              "",
                                              "ABCDEFGHI",
                                              "ABCDEFGH",
                                              std::string("AB\0", 3),
                                              "AB",
                                              std::string("AB\0\0", 4),
                                              "ABCDEFGHIJKLMNOP",
                                              "ABCDEFGHIJKLMNOPQ",
                                              "ABCDEFGHIJKLMNOQ",
                                              a50,
                                              a50.substr(0, 49) + "b",
                                              a50.substr(0, 49) + "\xE4",
                                              a50,
                                              "\xE4rger",
                                              "zebra",
                                              "ABCDEFGHIJKLMNOP",
                                              "",
                                              "ABCDEFGH\xFF",
                                              "ABCDEFGH\x01"};
    std::vector<std::pair<std::string, std::int32_t>> erwartet;
    {
        Kartenimport import(test::Namen(ziel));
        // Every MatchCode three times, the rounds in turn, so that equal ones arrive apart.
        for (int runde = 0; runde < 3; ++runde) {
            for (const std::string& m : matchCodes) {
                TKarte k;
                k.TextSetzen(Feld::MatchCode, m);
                erwartet.emplace_back(m, static_cast<std::int32_t>(import.Anzahl()));
                import.Karte(k);
            }
        }
        import.Abschliessen();
    }
    std::stable_sort(erwartet.begin(), erwartet.end(), [](const auto& x, const auto& y) {
        return MatchCodeVergleich(x.first, y.first) < 0;
    });
    EXPECT_EQ(test::DateiLesen(ziel.idx()), test::Indexbytes(erwartet));
    EXPECT_EQ(test::TextLesen("vemo.idx"), test::Listentext(erwartet));
}

TEST_F(KartenimportTest, EineKarteSchreibtKeineListe) {
    {
        Kartenimport import(test::Namen(ziel));
        import.Karte(karte(Kartensatz(0, {{ "MatchCode", "A" }})));
        import.Abschliessen();
    }
    EXPECT_EQ(test::DateiLesen(ziel.tag()), test::Tagsatz(0));
    EXPECT_FALSE(test::DateiExistiert("vemo.idx"));
}

TEST_F(KartenimportTest, VorhandeneDateiWirdAbgelehntUndNichtsGeschrieben) {
    for (const std::string& vorhanden : {ziel.krt(), ziel.idx(), ziel.tag()}) {
        SCOPED_TRACE(vorhanden);
        // A data file alone must not be whole records, or it is an interrupted creation.
        const Bytes inhalt{1, 2, 3};
        test::DateiSchreiben(vorhanden, inhalt);
        try {
            Kartenimport import(test::Namen(ziel));
            ADD_FAILURE() << "nicht abgelehnt";
        } catch (const ZielVorhanden& fehler) {
            EXPECT_EQ(std::string(fehler.what()),
                      "Die Datei \"" + vorhanden +
                          "\" besteht schon. Der Import legt nur eine neue Kartei an und "
                          "überschreibt nichts; bitte einen anderen Namen wählen.");
        }
        EXPECT_EQ(test::DateiLesen(vorhanden), inhalt);
        for (const std::string& andere : {ziel.krt(), ziel.idx(), ziel.tag()}) {
            EXPECT_EQ(test::DateiExistiert(andere), andere == vorhanden) << andere;
        }
        std::remove(vorhanden.c_str());
    }
}

TEST_F(KartenimportTest, AngefangeneAnlageWirdErsetzt) {
    // The data file of an interrupted import: whole records, no index, no tag file.
    test::DateiSchreiben(ziel.krt(), Kartensatz(0, {{"MatchCode", "Alt"}}));
    {
        Kartenimport import(test::Namen(ziel));
        import.Karte(karte(Kartensatz(0, {{ "MatchCode", "Neu" }})));
        import.Abschliessen();
    }
    EXPECT_EQ(test::DateiLesen(ziel.krt()), Kartensatz(0, {{"MatchCode", "Neu"}}));
    EXPECT_EQ(test::DateiLesen(ziel.idx()), test::Indexsatz("Neu", 0));
}

TEST_F(KartenimportTest, AbgebrochenerImportHinterlaesstKeineDatei) {
    {
        Kartenimport import(test::Namen(ziel));
        // More than a block, so that records have reached the data file.
        for (std::size_t i = 0; i < KartenProBlock + 3; ++i) {
            import.Karte(karte(Kartensatz(0, {{ "MatchCode", "K" + std::to_string(i) }})));
        }
        EXPECT_TRUE(test::DateiExistiert(ziel.krt()));
    }
    for (const std::string& datei : {ziel.krt(), ziel.idx(), ziel.tag(), ziel.idx() + ".neu",
                                     ziel.tag() + ".neu", std::string("vemo.idx")}) {
        EXPECT_FALSE(test::DateiExistiert(datei)) << datei;
    }
}

}  // namespace
}  // namespace folian
