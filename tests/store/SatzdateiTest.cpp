// SPDX-License-Identifier: GPL-3.0-or-later
// A record file read and written at many random places: each record is exactly what a read of
// it alone gives, the file layer's disturbances reach every access, and a file that another
// program shortens meanwhile is read up to its new end and reported behind it, never a signal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <random>
#include <vector>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"
#include "store/Stoerung.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::Bytes;

constexpr std::size_t Satz = TKarte::Groesse;

// A data file of `n` records, each filled with its own number's byte pattern.
Bytes Saetze(int n) {
    Bytes alles;
    for (int d = 0; d < n; ++d) {
        Bytes s = test::Kartensatz(static_cast<std::uint16_t>(d % 2),
                                   {{"MatchCode", "Karte " + std::to_string(d)}},
                                   static_cast<std::uint8_t>(d * 7));
        alles.insert(alles.end(), s.begin(), s.end());
    }
    return alles;
}

std::vector<std::int64_t> Zufallsfolge(int n) {
    std::vector<std::int64_t> folge(static_cast<std::size_t>(n));
    std::iota(folge.begin(), folge.end(), 0);
    std::shuffle(folge.begin(), folge.end(), std::mt19937(7));
    return folge;
}

class SatzdateiZufallTest : public ::testing::Test {
  protected:
    void TearDown() override { Dateisystem::StoerungAufheben(); }
    test::Arbeitsverzeichnis verzeichnis;
};

TEST_F(SatzdateiZufallTest, ZufaelligesLesenLiefertJedenSatzWieEinzelnGelesen) {
    const Bytes inhalt = Saetze(200);
    test::DateiSchreiben("D.KRT", inhalt);
    Satzdatei datei("D.KRT", Satz, Oeffnungsart::Lesen);
    std::vector<std::uint8_t> puffer(Satz);
    for (const std::int64_t d : Zufallsfolge(200)) {
        datei.Lesen(d, puffer);
        ASSERT_TRUE(std::equal(puffer.begin(), puffer.end(), inhalt.begin() + d * Satz)) << d;
    }
    // Behind the end: "Lesen nach Dateiende (EOF)".
    try {
        datei.Lesen(200, puffer);
        FAIL() << "kein Fehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::LesenNachDateiende);
    }
}

TEST_F(SatzdateiZufallTest, ZufaelligesSchreibenStehtNachDemSchliessenInDerDatei) {
    Bytes erwartet = Saetze(100);
    test::DateiSchreiben("D.KRT", erwartet);
    {
        Satzdatei datei("D.KRT", Satz, Oeffnungsart::Schreiben);
        std::vector<std::uint8_t> puffer(Satz);
        for (const std::int64_t d : Zufallsfolge(100)) {
            datei.Lesen(d, puffer);
            puffer[0] = static_cast<std::uint8_t>(puffer[0] ^ 1);
            datei.Schreiben(d, puffer);
            erwartet[static_cast<std::size_t>(d) * Satz] ^= 1;
        }
        // A record appended behind the old end goes to the file as well.
        datei.Schreiben(100, std::vector<std::uint8_t>(Satz, 0xAB));
        datei.Synchronisieren();
        datei.Schliessen();
    }
    erwartet.insert(erwartet.end(), Satz, 0xAB);
    EXPECT_EQ(test::DateiLesen("D.KRT"), erwartet);
}

TEST_F(SatzdateiZufallTest, StoerungTrifftJedesLesenUndSchreiben) {
    for (const auto art : {Dateioperation::Lesen, Dateioperation::Schreiben}) {
        const Bytes inhalt = Saetze(64);
        test::DateiSchreiben("D.KRT", inhalt);
        Satzdatei datei("D.KRT", Satz, Oeffnungsart::Schreiben);
        std::vector<std::uint8_t> puffer(Satz);
        // Far into a random pass.
        Stoerung s;
        s.art = art;
        s.nummer = 40;
        s.fehler = EIO;
        Dateisystem::StoerungSetzen(s);
        int fehler = 0;
        for (const std::int64_t d : Zufallsfolge(64)) {
            try {
                datei.Lesen(d, puffer);
                datei.Schreiben(d, puffer);
            } catch (const DateiFehler& f) {
                EXPECT_EQ(f.Code(), Fehlercode::Geraetefehler);
                ++fehler;
            }
        }
        Dateisystem::StoerungAufheben();
        EXPECT_EQ(fehler, 1);
        datei.Schliessen();
        EXPECT_EQ(test::DateiLesen("D.KRT"), inhalt);
    }
}

TEST_F(SatzdateiZufallTest, VonAussenGekuerzteDateiMeldetDasEndeStattEinesSignals) {
    // Read at random places for a while (as a pass in index order reads the data file), then cut
    // to a third by another program: the records behind the new end are "Lesen nach Dateiende
    // (EOF)", those in front of it are read as they are; writing one back in front works too.
    const Bytes inhalt = Saetze(300);
    test::DateiSchreiben("D.KRT", inhalt);
    Satzdatei datei("D.KRT", Satz, Oeffnungsart::Schreiben);
    std::vector<std::uint8_t> puffer(Satz);
    for (const std::int64_t d : Zufallsfolge(300)) {
        datei.Lesen(d, puffer);
    }
    ASSERT_EQ(::truncate("D.KRT", 100 * Satz), 0);
    int hinterDemEnde = 0;
    for (const std::int64_t d : Zufallsfolge(300)) {
        try {
            datei.Lesen(d, puffer);
            ASSERT_LT(d, 100);
            ASSERT_TRUE(std::equal(puffer.begin(), puffer.end(), inhalt.begin() + d * Satz)) << d;
            datei.Schreiben(d, puffer);
        } catch (const DateiFehler& f) {
            EXPECT_EQ(f.Code(), Fehlercode::LesenNachDateiende) << d;
            EXPECT_GE(d, 100);
            ++hinterDemEnde;
        }
    }
    EXPECT_EQ(hinterDemEnde, 200);
    datei.Schliessen();
    EXPECT_EQ(test::DateiLesen("D.KRT"), Bytes(inhalt.begin(), inhalt.begin() + 100 * Satz));
}

}  // namespace
}  // namespace folian
