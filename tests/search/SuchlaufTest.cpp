// SPDX-License-Identifier: GPL-3.0-or-later
// The search pass over a card file: order of the hits, each card once, what it leaves in the
// card store and that no file stays open at a hit.

#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "search/Suchlauf.h"
#include "store/DateiFehler.h"
#include "store/Dateinamen.h"
#include "store/TKartei.h"
#include "tests/search/Suchfaelle.h"
#include "tests/search/Suchkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::Suchfaelle;
using test::Suchfall;
using test::SuchkarteiDatennummer;

// The files of the card file that this process holds open right now.
std::vector<std::string> offeneKarteidateien(const test::Kartendatei& k) {
    std::vector<std::string> offen;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) {
        return offen;
    }
    while (const dirent* e = ::readdir(d)) {
        std::array<char, 4096> ziel{};
        const std::string pfad = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = ::readlink(pfad.c_str(), ziel.data(), ziel.size() - 1);
        if (n > 0) {
            const std::string name(ziel.data(), static_cast<std::size_t>(n));
            for (const auto& datei : {k.krt(), k.idx(), k.tag()}) {
                if (name == datei) {
                    offen.push_back(name);
                }
            }
        }
    }
    ::closedir(d);
    return offen;
}

class SuchlaufTest : public testing::Test {
  protected:
    SuchlaufTest() : k(test::SuchkarteiSchreiben(verzeichnis.Datei("BUECHER"))) {
        kartei.DateienSetzen(NamenAusDatendatei(k.krt()));
    }

    test::Arbeitsverzeichnis verzeichnis;
    test::Kartendatei k;
    TKartei kartei;
};

class SuchlaufFall : public SuchlaufTest, public testing::WithParamInterface<Suchfall> {};

TEST_P(SuchlaufFall, TrefferInIndexfolge) {
    const Suchfall& f = GetParam();
    kartei.Position = 7;
    EXPECT_EQ(AlleTreffer(kartei, Suchwort(f.feld, f.wort)), f.treffer);
    // The last hit stays current; without a hit the position does not move.
    EXPECT_EQ(kartei.Position, f.treffer.empty() ? 7 : f.treffer.back());
}

INSTANTIATE_TEST_SUITE_P(Faelle, SuchlaufFall, testing::ValuesIn(Suchfaelle()),
                         [](const testing::TestParamInfo<Suchfall>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SuchlaufTest, BeginntImmerBeiNullUndHaeltNachDemLetzten) {
    kartei.Position = 7;
    Suchlauf lauf(kartei, Suchwort(Suchfeld::Titel, "Zauberberg"));
    EXPECT_EQ(lauf.NaechsterTreffer(), 2);
    EXPECT_EQ(kartei.Position, 2);
    EXPECT_EQ(lauf.NaechsterTreffer(), 9);
    EXPECT_EQ(kartei.Position, 9);
    EXPECT_EQ(lauf.NaechsterTreffer(), std::nullopt);
    EXPECT_EQ(kartei.Position, 9);  // "no further card" does not move it back
    EXPECT_EQ(lauf.NaechsterTreffer(), std::nullopt);
}

TEST_F(SuchlaufTest, TrefferLiegtImPufferUndKeineDateiBleibtOffen) {
    Suchlauf lauf(kartei, Suchwort(Suchfeld::Autor, "goethe"));
    ASSERT_EQ(lauf.NaechsterTreffer(), 3);
    EXPECT_EQ(kartei.IndexEintrag.MatchCode(), "Karte03");
    EXPECT_EQ(kartei.IndexEintrag.Datennummer(), SuchkarteiDatennummer(3));
    EXPECT_EQ(kartei.Karte.Text(Feld::Autor), "GOETHE");
    EXPECT_TRUE(offeneKarteidateien(k).empty());
    ASSERT_EQ(lauf.NaechsterTreffer(), 6);
    EXPECT_TRUE(offeneKarteidateien(k).empty());
    EXPECT_EQ(lauf.NaechsterTreffer(), std::nullopt);
    EXPECT_TRUE(offeneKarteidateien(k).empty());
}

TEST_F(SuchlaufTest, OhneWeiterenTrefferHaeltDerPufferDieLetzteGeleseneKarte) {
    kartei.Position = 3;
    Suchlauf lauf(kartei, Suchwort(Suchfeld::Bemerkung, "randnotiz"));
    ASSERT_EQ(lauf.NaechsterTreffer(), 4);
    EXPECT_EQ(lauf.NaechsterTreffer(), std::nullopt);
    EXPECT_EQ(kartei.Position, 4);
    EXPECT_EQ(kartei.IndexEintrag.MatchCode(), "Karte10");
    EXPECT_EQ(kartei.Karte.Text(Feld::MatchCode), "Karte10");
    EXPECT_EQ(kartei.Karte.Text(Feld::Titel), "Titel 10");
}

TEST_F(SuchlaufTest, MatchCodeSucheLiestKeineKarte) {
    kartei.Karte.TextSetzen(Feld::Titel, "unberuehrt");
    EXPECT_EQ(AlleTreffer(kartei, Suchwort(Suchfeld::MatchCode, "nirgends")),
              std::vector<std::int32_t>{});
    EXPECT_EQ(kartei.Karte.Text(Feld::Titel), "unberuehrt");
    EXPECT_EQ(kartei.IndexEintrag.MatchCode(), "Karte10");
}

TEST_F(SuchlaufTest, DasEndeDesLaufsStehtBeimStartFest) {
    // A card added after the start of the run (here: the tag raised, the index and data file
    // grown) is not part of this run.
    Suchlauf lauf(kartei, Suchwort(Suchfeld::Titel, "zauberberg"));
    ASSERT_EQ(lauf.NaechsterTreffer(), 2);
    test::DateiSchreiben(
        k.idx(), test::Verketten({test::DateiLesen(k.idx()), test::Indexsatz("Karte11", 11)}));
    test::DateiSchreiben(
        k.krt(), test::Verketten(
                     {test::DateiLesen(k.krt()), test::Kartensatz(0, {{"Titel", "Zauberberg"}})}));
    test::DateiSchreiben(k.tag(), test::Tagsatz(11));
    EXPECT_EQ(lauf.NaechsterTreffer(), 9);
    EXPECT_EQ(lauf.NaechsterTreffer(), std::nullopt);
    EXPECT_EQ(AlleTreffer(kartei, Suchwort(Suchfeld::Titel, "zauberberg")),
              (std::vector<std::int32_t>{2, 9, 11}));
}

TEST_F(SuchlaufTest, LeererIndexFindetNichts) {
    test::DateiSchreiben(k.idx(), {});
    test::DateiSchreiben(k.tag(), test::Tagsatz(-1));
    kartei.Position = 0;
    EXPECT_EQ(AlleTreffer(kartei, Suchwort(Suchfeld::GesamteKarte, "")),
              std::vector<std::int32_t>{});
    EXPECT_EQ(kartei.Position, 0);
}

TEST_F(SuchlaufTest, KarteiOhneDateienIstDerFehlerDerFehlendenDatei) {
    TKartei neu;
    neu.DateienSetzen(NamenAusNeuemNamen(verzeichnis.Datei("NEU")));
    try {
        Suchlauf lauf(neu, Suchwort(Suchfeld::Titel, "x"));
        FAIL() << "kein Fehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::DateiNichtGefunden);
    }
}

TEST_F(SuchlaufTest, VerweisHinterDieDatendateiIstEinLesefehler) {
    test::DateiSchreiben(k.idx(),
                         test::Verketten({test::Indexsatz("A", 0), test::Indexsatz("B", 99)}));
    test::DateiSchreiben(k.tag(), test::Tagsatz(1));
    Suchlauf lauf(kartei, Suchwort(Suchfeld::Titel, "kein"));
    try {
        lauf.NaechsterTreffer();
        FAIL() << "kein Fehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::LesenNachDateiende);
        EXPECT_EQ(f.Datei(), k.krt());
        EXPECT_NE(f.Erlaeuterung().find("Position 2"), std::string::npos) << f.Erlaeuterung();
    }
    EXPECT_TRUE(offeneKarteidateien(k).empty());
}

TEST_F(SuchlaufTest, HinterDemErstenLesefehlerDerIndexfolgeKommtKeinTrefferMehr) {
    // The cards are read in the order of the data file; what the user sees is the order of the
    // index: the hit in front of the faulty position, then the error of the first faulty
    // position (2, not 4, whose record number lies in front of it in the data file), and never
    // the hits behind it.
    using test::Kartensatz;
    const test::Kartendatei f = test::KarteiSchreiben(
        verzeichnis.Datei("FEHLER"),
        {Kartensatz(0, {{"Titel", "Treffer hinten"}}), Kartensatz(0, {{"Titel", "nichts"}}),
         Kartensatz(0, {{"Titel", "Treffer vorn"}})},
        {{"A", 2}, {"B", 99}, {"C", 0}, {"D", -1}, {"E", 1}}, 4);
    kartei.DateienSetzen(NamenAusDatendatei(f.krt()));
    Suchlauf lauf(kartei, Suchwort(Suchfeld::Titel, "treffer"));
    EXPECT_EQ(lauf.NaechsterTreffer(), std::optional<std::int32_t>(0));
    EXPECT_EQ(kartei.Karte.Text(Feld::Titel), "Treffer vorn");
    try {
        lauf.NaechsterTreffer();
        FAIL() << "kein Fehler";
    } catch (const DateiFehler& fehler) {
        EXPECT_EQ(fehler.Code(), Fehlercode::LesenNachDateiende);
        EXPECT_EQ(fehler.Datei(), f.krt());
        EXPECT_NE(fehler.Erlaeuterung().find("Position 2 verweist auf Datensatz 99"),
                  std::string::npos)
            << fehler.Erlaeuterung();
    }
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_TRUE(offeneKarteidateien(f).empty());
}

}  // namespace
}  // namespace folian
