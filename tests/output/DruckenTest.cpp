// SPDX-License-Identifier: GPL-3.0-or-later
// The print operations, read from a recording line device: which cards each prints, the card
// block and the list line to the byte, the jobs they start, and what a file error leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/Drucken.h"
#include "store/DateiFehler.h"
#include "store/TKartei.h"
#include "tests/output/Druckkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/AufzeichnendesGeraet.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::BeschrifteteKarte;
using test::KarteiAus;
using test::Testkarte;
using Zeilen = std::vector<std::string>;

// Prints small card files to a recording device and compares the recorded jobs with lines built
// here. Block gives the expected lines of one card, and this rule stands both inside the card
// blocks and under the list headings. EinAuftrag serves tests that start a single job, the others
// look at Letzter or Auftraege. An operation that fails before its first card must leave no job at
// all, while one that fails on the way leaves a job marked as aborted.
const std::string Trenner(103, '-');

// The twenty lines of a card block and its leading empty line, built from the layout's texts.
Zeilen Block(const std::string& praefix, const std::map<std::string, std::string>& f) {
    // A field that is not given becomes an empty text, so its label is still printed and a block
    // always has the same number of lines.
    const auto feld = [&](const char* name) {
        const auto it = f.find(name);
        return it == f.end() ? std::string() : it->second;
    };
    // One empty line, the MatchCode, two rules and seventeen labelled fields make 21 lines. The
    // literal with \xFC is split because the c that follows would be read as a further hex digit.
    return {"",
            praefix + feld("MatchCode"),
            Trenner,
            "Titel:\t\t\t" + feld("Titel"),
            "Untertitel:\t\t" + feld("Untertitel"),
            "Autor(en):\t\t" + feld("Autor"),
            "Verlag:\t\t\t" + feld("Verlag"),
            "Reihe:\t\t\t" + feld("Reihe"),
            "Sachgebiet:\t\t" + feld("Sachgebiet"),
            "Band:\t\t\t" + feld("Band"),
            Trenner,
            "ISBN:\t\t\t" + feld("ISBN"),
            "Jahr:\t\t\t" + feld("Jahr"),
            "Auflage:\t\t" + feld("Auflage"),
            "Seiten:\t\t\t" + feld("Seiten"),
            "Preis:\t\t\t" + feld("Preis"),
            "Standort:\t\t" + feld("Standort"),
            "Geliehen von:\t\t" + feld("Gelvon"),
            "R\xFC"
            "ckgabetermin:\t" +
                feld("Rueck"),
            "Verliehen an:\t\t" + feld("Verlan"),
            "Verliehen am:\t\t" + feld("Verlam")};
}

// Joins the blocks of several cards in the order given, which is the order in which they must be
// printed.
Zeilen Verketten(std::initializer_list<Zeilen> teile) {
    Zeilen alle;
    for (const auto& t : teile) {
        alle.insert(alle.end(), t.begin(), t.end());
    }
    return alle;
}

class DruckenTest : public ::testing::Test {
  protected:
    // The one job the operation printed: opened, closed, in "Arial" 10 pt.
    const AufgezeichneterAuftrag& EinAuftrag() {
        // The ASSERT macros need a function that returns void, so a wrong number of jobs is only
        // recorded here and the last job is returned all the same.
        EXPECT_EQ(geraet.Auftraege().size(), 1u);
        const auto& a = geraet.Letzter();
        EXPECT_TRUE(a.geschlossen);
        EXPECT_FALSE(a.abgebrochen);
        EXPECT_EQ(a.schrift, "Arial");
        EXPECT_EQ(a.punkte, 10);
        return a;
    }

    test::Arbeitsverzeichnis verzeichnis;
    AufzeichnendesGeraet geraet;
};

TEST_F(DruckenTest, KarteMitAllenFeldernDrucktZwanzigZeilenOhneBemerkung) {
    const auto k = BeschrifteteKarte();
    const auto dateien = KarteiAus("b", {k});
    DruckeKarte(dateien, 0, geraet);
    auto erwartet = k.felder;
    erwartet.erase("Bemerkung");
    EXPECT_EQ(EinAuftrag().zeilen, Block("- ", erwartet));
    // The job's name must contain the name of the data file.
    EXPECT_NE(EinAuftrag().name.find("b.KRT"), std::string::npos);
}

TEST_F(DruckenTest, KarteMitLeerenFeldernDrucktNurDieBeschriftungen) {
    const auto dateien = KarteiAus("leer", {Testkarte{}});
    DruckeKarte(dateien, 0, geraet);
    const Zeilen& z = EinAuftrag().zeilen;
    // Twenty printed lines and the empty line in front of them.
    ASSERT_EQ(z.size(), 21u);
    EXPECT_EQ(z, Block("- ", {}));
}

TEST_F(DruckenTest, LeereKarteGibtListenzeileAusZweiVerbindern) {
    const auto dateien = KarteiAus("leer", {Testkarte{}});
    for (int satz = 1; satz <= 5; ++satz) {
        DruckeListe(dateien, satz, false, geraet);
        ASSERT_EQ(geraet.Letzter().zeilen.size(), 3u) << satz;
        EXPECT_EQ(geraet.Letzter().zeilen[2], ", , ") << satz;
    }
}

TEST_F(DruckenTest, LeereKarteiGibtLeereAuftraegeUndListenMitKopfUndTrenner) {
    const auto dateien = KarteiAus("nichts", {});

    DruckeAlleKarten(dateien, geraet);
    DruckeMarkierteKarten(dateien, geraet);
    DruckeNachSuchwort(dateien, "a", geraet);
    // Having nothing to print is no error: each of the three operations opens a job and closes it
    // without a line.
    ASSERT_EQ(geraet.Auftraege().size(), 3u);
    for (const auto& a : geraet.Auftraege()) {
        EXPECT_TRUE(a.geschlossen);
        EXPECT_TRUE(a.zeilen.empty()) << a.name;
    }

    const std::vector<std::string> koepfe{"MatchCode, Titel, Untertitel",
                                          "Titel, Untertitel, Autor", "Titel, Autor, Sachgebiet",
                                          "Titel, Verlag, Sachgebiet", "Titel, Autor, Verlag"};
    for (int satz = 1; satz <= 5; ++satz) {
        for (const bool nurMarkierte : {false, true}) {
            DruckeListe(dateien, satz, nurMarkierte, geraet);
            // The column sets count from 1, the vector from 0. A list prints its heading and rule
            // even when no card follows.
            EXPECT_EQ(geraet.Letzter().zeilen, (Zeilen{koepfe[satz - 1], Trenner}))
                << satz << " " << nurMarkierte;
        }
    }
}

TEST_F(DruckenTest, ListeZeigtDieFelderJedesSpaltensatzes) {
    // The fields hold their own names as text, so the expected line reads like its heading and a
    // swapped column shows at once. The mark 1 makes the card appear in the list of marked cards
    // too.
    const auto dateien = KarteiAus("l", {BeschrifteteKarte(1)});
    const std::vector<std::pair<std::string, std::string>> erwartet{
        {"MatchCode, Titel, Untertitel", "MatchCode, Titel, Untertitel"},
        {"Titel, Untertitel, Autor", "Titel, Untertitel, Autor"},
        {"Titel, Autor, Sachgebiet", "Titel, Autor, Sachgebiet"},
        {"Titel, Verlag, Sachgebiet", "Titel, Verlag, Sachgebiet"},
        {"Titel, Autor, Verlag", "Titel, Autor, Verlag"},
    };
    for (int satz = 1; satz <= 5; ++satz) {
        for (const bool nurMarkierte : {false, true}) {
            DruckeListe(dateien, satz, nurMarkierte, geraet);
            const auto& [kopf, zeile] = erwartet[static_cast<std::size_t>(satz - 1)];
            EXPECT_EQ(geraet.Letzter().zeilen, (Zeilen{kopf, Trenner, zeile})) << satz;
        }
    }
    // 0 and 6 are the nearest values outside the column sets 1 to 5.
    EXPECT_THROW(DruckeListe(dateien, 0, false, geraet), std::invalid_argument);
    EXPECT_THROW(DruckeListe(dateien, 6, false, geraet), std::invalid_argument);
}

TEST_F(DruckenTest, MarkeZweiGiltAlsUnmarkiert) {
    // Three cards with the marks 0, 1 and 2. Only the 1 may give the prefix X and a place among
    // the marked cards.
    const auto dateien = KarteiAus("m", {{0, {{"MatchCode", "A"}, {"Titel", "a"}}},
                                         {1, {{"MatchCode", "B"}, {"Titel", "b"}}},
                                         {2, {{"MatchCode", "C"}, {"Titel", "c"}}}});

    DruckeKarte(dateien, 2, geraet);
    EXPECT_EQ(geraet.Letzter().zeilen.at(1), "- C");

    DruckeAlleKarten(dateien, geraet);
    EXPECT_EQ(geraet.Letzter().zeilen,
              Verketten({Block("- ", {{"MatchCode", "A"}, {"Titel", "a"}}),
                         Block("X ", {{"MatchCode", "B"}, {"Titel", "b"}}),
                         Block("- ", {{"MatchCode", "C"}, {"Titel", "c"}})}));

    DruckeMarkierteKarten(dateien, geraet);
    EXPECT_EQ(geraet.Letzter().zeilen, Block("X ", {{"MatchCode", "B"}, {"Titel", "b"}}));

    DruckeListe(dateien, 1, true, geraet);
    // The empty Untertitel keeps its connector, so the line ends in a comma and a space.
    EXPECT_EQ(geraet.Letzter().zeilen, (Zeilen{"MatchCode, Titel, Untertitel", Trenner, "B, b, "}));
    DruckeListe(dateien, 1, false, geraet);
    EXPECT_EQ(geraet.Letzter().zeilen,
              (Zeilen{"MatchCode, Titel, Untertitel", Trenner, "A, a, ", "B, b, ", "C, c, "}));
}

TEST_F(DruckenTest, DruckFolgtDemIndexNichtDerSatzfolge) {
    // Record 0 is "Zebra", record 1 "Apfel"; the index lists Apfel first. Record 2 belongs to a
    // removed card and is not printed.
    const auto k = test::KarteiSchreiben("r",
                                         {test::Kartensatz(0, {{"MatchCode", "Zebra"}}),
                                          test::Kartensatz(0, {{"MatchCode", "Apfel"}}),
                                          test::Kartensatz(1, {{"MatchCode", "Weg"}})},
                                         {{"Apfel", 1}, {"Zebra", 0}}, 1);
    DruckeListe(test::Namen(k), 1, false, geraet);
    EXPECT_EQ(geraet.Letzter().zeilen,
              (Zeilen{"MatchCode, Titel, Untertitel", Trenner, "Apfel, , ", "Zebra, , "}));
    // The position counts index entries, not records: entry 1 is Zebra, which lies in record 0.
    DruckeKarte(test::Namen(k), 1, geraet);
    EXPECT_EQ(geraet.Letzter().zeilen.at(1), "- Zebra");
}

TEST_F(DruckenTest, ListenzeileAusDreiVollenFeldernWirdGanzGedruckt) {
    const std::string t(80, 'T'), u(80, 'U'), a(80, 'A');
    const auto dateien = KarteiAus(
        "voll", {{0, {{"MatchCode", "V"}, {"Titel", t}, {"Untertitel", u}, {"Autor", a}}}});
    DruckeListe(dateien, 2, false, geraet);
    const Zeilen& z = EinAuftrag().zeilen;
    ASSERT_EQ(z.size(), 3u);
    // Three fields of 80 bytes and two connectors of 2 bytes: 244.
    EXPECT_EQ(z[2].size(), 244u);
    EXPECT_EQ(z[2], t + ", " + u + ", " + a);
}

TEST_F(DruckenTest, KarteWirdSoGedrucktWieSieGespeichertIst) {
    const auto dateien = KarteiAus("s", {{0, {{"MatchCode", "S"}, {"Titel", "gespeichert"}}}});
    TKartei kartei;
    kartei.DateienSetzen(dateien);
    kartei.Position = 0;
    kartei.KarteLesen(0);
    kartei.Karte.TextSetzen(Feld::Titel, "getippt");  // edited in the window, not saved

    // The operation gets the file names and a position, not the card in memory, so it reads the
    // stored title and leaves the typed one alone.
    DruckeKarte(kartei.Dateien(), kartei.Position, geraet);

    EXPECT_EQ(EinAuftrag().zeilen.at(3), "Titel:\t\t\tgespeichert");
    EXPECT_EQ(kartei.Karte.Text(Feld::Titel), "getippt");
    EXPECT_EQ(kartei.Position, 0);
}

struct Suchfall {
    const char* wort;
    std::vector<std::string> gedruckt;  // MatchCodes of the printed cards
};

// Takes the device and directory from DruckenTest and one search case from the parameter.
class DruckeNachSuchwortTest : public DruckenTest,
                               public ::testing::WithParamInterface<Suchfall> {};

TEST_P(DruckeNachSuchwortTest, DrucktDieTreffendenKartenMitX) {
    const auto dateien = KarteiAus(
        "w", {{0, {{"MatchCode", "A"}, {"Titel", "Der Zauberberg"}, {"Bemerkung", "geheim"}}},
              {1, {{"MatchCode", "B"}, {"Autor", "\xC4rger"}, {"Verlam", "Mai"}}},
              {0, {{"MatchCode", "C"}, {"ISBN", "3-608"}, {"Verlag", "\xE4sop"}}}});
    const Suchfall& fall = GetParam();
    DruckeNachSuchwort(dateien, fall.wort, geraet);
    std::vector<std::string> gedruckt;
    const Zeilen& z = EinAuftrag().zeilen;
    // The loop below reads lines i and i + 1 of each block, so the job must consist of whole
    // blocks of 21 lines.
    ASSERT_EQ(z.size() % 21, 0u);
    for (std::size_t i = 0; i < z.size(); i += 21) {
        // Every hit gets the X, even the cards A and C, which are stored with the mark 0.
        ASSERT_EQ(z[i + 1].substr(0, 2), "X ");
        gedruckt.push_back(z[i + 1].substr(2));
    }
    EXPECT_EQ(gedruckt, fall.gedruckt);
}

// ASCII letters match in either case, but 0xE4 and 0xC4 count as different bytes. The word b finds
// card A through Zauberberg and card B through its MatchCode, while C has no b in any field.
INSTANTIATE_TEST_SUITE_P(Faelle, DruckeNachSuchwortTest,
                         ::testing::Values(Suchfall{"zauber", {"A"}}, Suchfall{"ZAUBER", {"A"}},
                                           Suchfall{"geheim", {}},  // the remark is not searched
                                           Suchfall{"mai", {"B"}},  // the last-but-one field counts
                                           Suchfall{"608", {"C"}},  // ISBN counts
                                           Suchfall{"\xE4rger", {}},  // ä does not find Ä
                                           Suchfall{"\xE4sop", {"C"}}, Suchfall{"b", {"A", "B"}},
                                           Suchfall{"nirgends", {}}));

// An empty word starts nothing, unlike a word without hits, which still gives a closed job with no
// lines.
TEST_F(DruckenTest, LeeresSuchwortStartetKeinenAuftrag) {
    const auto dateien = KarteiAus("w", {Testkarte{}});
    DruckeNachSuchwort(dateien, "", geraet);
    EXPECT_TRUE(geraet.Auftraege().empty());
}

TEST_F(DruckenTest, KarteiOhneDateienStartetKeinenAuftrag) {
    const Kartendateien dateien = NamenAusNeuemNamen("neu");
    // Runs one operation and demands a DateiFehler with this code. The line after the call is
    // reached only if nothing was thrown.
    const auto erwarteFehler2 = [&](auto&& drucken) {
        try {
            drucken();
            ADD_FAILURE() << "kein Dateifehler";
        } catch (const DateiFehler& f) {
            EXPECT_EQ(f.Code(), Fehlercode::DateiNichtGefunden);
        }
    };
    erwarteFehler2([&] { DruckeKarte(dateien, 0, geraet); });
    erwarteFehler2([&] { DruckeAlleKarten(dateien, geraet); });
    erwarteFehler2([&] { DruckeMarkierteKarten(dateien, geraet); });
    erwarteFehler2([&] { DruckeListe(dateien, 1, false, geraet); });
    erwarteFehler2([&] { DruckeNachSuchwort(dateien, "x", geraet); });
    // All five operations share the device, so a single job started by any of them would show
    // here.
    EXPECT_TRUE(geraet.Auftraege().empty());
}

TEST_F(DruckenTest, KartePositionHinterDemIndexIstLesefehlerOhneAuftrag) {
    const auto dateien = KarteiAus("p", {Testkarte{}});
    try {
        // With one card the only valid position is 0; position 1 lies just behind the index.
        DruckeKarte(dateien, 1, geraet);
        ADD_FAILURE() << "kein Dateifehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::LesenNachDateiende);
    }
    EXPECT_TRUE(geraet.Auftraege().empty());
}

TEST_F(DruckenTest, FehlerMittenImDurchlaufVerwirftDenAuftrag) {
    // The tag promises three cards, the index holds two.
    const auto k = test::KarteiSchreiben(
        "kurz",
        {test::Kartensatz(0, {{"MatchCode", "A"}}), test::Kartensatz(0, {{"MatchCode", "B"}})},
        {{"A", 0}, {"B", 1}}, 2);
    // The tag value 2 is the last position, so the run goes on to a third entry that is not there.
    // By then the job is open and has to be aborted, not closed.
    EXPECT_THROW(DruckeAlleKarten(test::Namen(k), geraet), DateiFehler);
    ASSERT_EQ(geraet.Auftraege().size(), 1u);
    EXPECT_TRUE(geraet.Letzter().abgebrochen);
    EXPECT_FALSE(geraet.Letzter().geschlossen);
    // Two blocks of 21 lines.
    EXPECT_EQ(geraet.Letzter().zeilen.size(), 42u);  // the two cards read before the error

    // An index entry pointing behind the data file ends the same way.
    const auto k2 = test::KarteiSchreiben("weit", {test::Kartensatz(0, {{"MatchCode", "A"}})},
                                          {{"A", 0}, {"Z", 7}}, 1);
    // The entry Z names record 7, but the data file holds only record 0. The first line can be
    // printed before the second read fails.
    EXPECT_THROW(DruckeListe(test::Namen(k2), 1, false, geraet), DateiFehler);
    EXPECT_TRUE(geraet.Letzter().abgebrochen);
}

TEST_F(DruckenTest, DruckenAendertDieKarteiNicht) {
    const auto dateien = KarteiAus("u", {BeschrifteteKarte(1), Testkarte{}});
    // The bytes of all three files are joined, so one comparison covers data, index and tag.
    const auto vorher =
        test::Verketten({test::DateiLesen(dateien.Datendatei), test::DateiLesen(dateien.Indexdatei),
                         test::DateiLesen(dateien.Tagdatei)});
    DruckeAlleKarten(dateien, geraet);
    DruckeListe(dateien, 3, true, geraet);
    DruckeNachSuchwort(dateien, "titel", geraet);
    DruckeKarte(dateien, 1, geraet);
    const auto nachher =
        test::Verketten({test::DateiLesen(dateien.Datendatei), test::DateiLesen(dateien.Indexdatei),
                         test::DateiLesen(dateien.Tagdatei)});
    EXPECT_EQ(vorher, nachher);
    // Four operations ran, so four jobs must be there; without this check the files would also be
    // unchanged if nothing had been printed.
    EXPECT_EQ(geraet.Auftraege().size(), 4u);
}

}  // namespace
}  // namespace folian
