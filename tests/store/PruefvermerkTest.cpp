// SPDX-License-Identifier: GPL-3.0-or-later
// The note of card files found sound: when it applies, when any change ends it, and that a card
// file damaged right behind an addition is still refused at the next one.

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Pruefvermerk.h"
#include "store/Saetze.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;

class Pruefvermerk : public test::StoreTest {
  protected:
    void SetUp() override {
        const char* alt = std::getenv("XDG_CACHE_HOME");
        altesCache_ = alt ? std::optional<std::string>(alt) : std::nullopt;
        ::setenv("XDG_CACHE_HOME", Pfad("cache").c_str(), 1);
        // Notes need times of change finer than a second, which not every file system keeps.
        test::DateiSchreiben(Pfad("uhr"), {1});
        const auto zustand = Dateisystem::Zustand(Pfad("uhr"));
        if (!zustand || zustand->umgestellt % 1'000'000'000 == 0) {
            GTEST_SKIP() << "Das Dateisystem hält keine Bruchteile von Sekunden fest.";
        }
    }
    void TearDown() override {
        if (altesCache_) {
            ::setenv("XDG_CACHE_HOME", altesCache_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
    }
    // Adds a card with this MatchCode to the card file in memory.
    void hinzufuegen(const std::string& matchCode) {
        kartei.Karte = TKarte{};
        kartei.Karte.TextSetzen(Feld::MatchCode, matchCode);
        if (kartei.TagdateiVorhanden()) {
            kartei.KarteHinzufuegen();
        } else {
            kartei.ErsteKarteAnlegen();
        }
    }
    std::string vermerkdatei() const { return Pfad("cache") + "/folian/pruefvermerke"; }

  private:
    std::optional<std::string> altesCache_;
};

TEST_F(Pruefvermerk, GiltNachDemHinzufuegenUndEndetMitJederAenderung) {
    const test::Kartendatei k = test::KarteiSchreiben(
        Pfad("K"), {test::Kartensatz(0, {{"MatchCode", "b"}})}, {{"b", 0}}, 0);
    Oeffnen(k);
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien())) << "von einem anderen Programm geschrieben";
    hinzufuegen("a");
    EXPECT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    hinzufuegen("c");
    ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    // With the note goes the range of record numbers: records 0 (b), 1 (a) and 2 (c).
    EXPECT_EQ(AlsGesundVermerkt(kartei.Dateien())->kleinste, 0);
    EXPECT_EQ(AlsGesundVermerkt(kartei.Dateien())->groesste, 2);
    EXPECT_EQ(kartei.Position, 2);  // a, b, c

    // The same bytes written again, into each file in turn: the note no longer applies.
    for (const std::string& datei : {k.krt(), k.idx(), k.tag()}) {
        hinzufuegen("d" + datei.substr(datei.size() - 3));
        ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
        test::DateiSchreiben(datei, test::DateiLesen(datei));
        EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien())) << datei;
    }
    // A change through the card store that is no addition ends it too.
    hinzufuegen("e");
    ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    kartei.Position = 0;
    kartei.KarteLesen(0);
    kartei.KarteSchreiben();
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
}

TEST_F(Pruefvermerk, SchadenGleichNachDemHinzufuegenWirdBeimNaechstenAbgelehnt) {
    // Damage written within the same moment as the last addition, without changing a size: the
    // next addition still checks the card file and refuses it.
    const test::Kartendatei k{Pfad("K")};
    Oeffnen(k);
    hinzufuegen("a");
    for (int runde = 0; runde < 20; ++runde) {
        hinzufuegen("b" + std::to_string(runde));
        ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
        const test::Karteistand vorher = test::StandLesen(k);
        Bytes daten = test::DateiLesen(k.krt());
        const std::uint8_t alt = daten[581];
        daten[581] = 9;  // Jahr of record 0, maximum 4
        {
            std::fstream f(k.krt(), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(581);
            f.put(static_cast<char>(9));
        }
        kartei.Karte = TKarte{};
        kartei.Karte.TextSetzen(Feld::MatchCode, "z");
        EXPECT_EQ(test::Fehlercode([&] { kartei.KarteHinzufuegen(); }),
                  Fehlercode::KarteiBeschaedigt)
            << "Runde " << runde;
        EXPECT_EQ(test::DateiLesen(k.krt()), daten);
        daten[581] = alt;
        test::StandSchreiben(k, test::Stand(daten, vorher.idx, vorher.tag));
    }
}

TEST_F(Pruefvermerk, FremdeOderFehlendeVermerkeHeissenVollePruefung) {
    const test::Kartendatei k{Pfad("K")};
    Oeffnen(k);
    hinzufuegen("a");
    ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    const Bytes inhalt = test::DateiLesen(vermerkdatei());

    // Another format's first line, cut lines, garbage: nothing applies, adding still works.
    for (const std::string& fremd :
         {std::string("anderes-format\n"), std::string(inhalt.begin(), inhalt.begin() + 30),
          std::string("\0\0\0\n", 4)}) {
        test::DateiSchreiben(vermerkdatei(), Bytes(fremd.begin(), fremd.end()));
        EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
    }
    // A scratch file that a program killed before its rename left behind goes at the next note;
    // one of a program still running stays.
    const std::string tot = vermerkdatei() + ".neu-4194303";
    const std::string lebt = vermerkdatei() + ".neu-" + std::to_string(::getppid());
    test::DateiSchreiben(tot, {1});
    test::DateiSchreiben(lebt, {1});
    hinzufuegen("b");
    EXPECT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    EXPECT_FALSE(test::DateiExistiert(tot));
    EXPECT_TRUE(test::DateiExistiert(lebt));

    // No place for notes (the cache folder is a file): adding works, nothing is noted.
    test::DateiSchreiben(Pfad("keinordner"), {1});
    ::setenv("XDG_CACHE_HOME", Pfad("keinordner").c_str(), 1);
    hinzufuegen("c");
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
    EXPECT_EQ(kartei.TagWert, 2);
}

TEST_F(Pruefvermerk, HaeltHoechstensZweiunddreissigKarteien) {
    for (int i = 0; i < 40; ++i) {
        const test::Kartendatei k{Pfad("K" + std::to_string(i))};
        Oeffnen(k);
        hinzufuegen("a");
    }
    std::ifstream ein(vermerkdatei());
    int zeilen = 0;
    for (std::string z; std::getline(ein, z);) {
        ++zeilen;
    }
    EXPECT_EQ(zeilen, 1 + 32);
    Oeffnen(test::Kartendatei{Pfad("K39")});
    EXPECT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    Oeffnen(test::Kartendatei{Pfad("K0")});
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
}

}  // namespace
}  // namespace folian
