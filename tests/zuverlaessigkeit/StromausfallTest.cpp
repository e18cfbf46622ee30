// SPDX-License-Identifier: GPL-3.0-or-later
// A power cut during adding a card, compacting and importing: every state that the disk may
// hold afterwards (Stromausfall.h) is, once the next use has run its repair, the old or the new
// card file, no card lost, and the check finds nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/KarteiAusfuehren.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Stoerung.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"
#include "tests/zuverlaessigkeit/Stromausfall.h"
#include "tests/zuverlaessigkeit/Zaehler.h"

namespace folian::test {
namespace {

// Records the file operations of one command, expands them into the disk states a power cut could
// leave, and puts each state into the working directory to judge it. The parameterised test has a
// Befehlsprobe prepare, run and judge a write command. The import test calls the command line
// entry instead and compares with the result of an undisturbed run. Recording is switched on for
// the process through a pointer in Dateisystem, so it is set right before the command and cleared
// right after. Both tests stop at the first state that fails and list its files.
struct Stromfall {
    const char* befehl;
    // Below zero is a case of its own, named OhneDateien in the test name, and differs from 0.
    int karten;
};

class Stromausfall : public ::testing::TestWithParam<Stromfall> {
  protected:
    Arbeitsverzeichnis verzeichnis;
};

// Returns an index into Schreibbefehle(). An unknown name throws, so a renamed command fails its
// test instead of running another one.
std::size_t befehlNummer(const std::string& name) {
    for (std::size_t i = 0; i < Schreibbefehle().size(); ++i) {
        if (Schreibbefehle()[i].name == name) {
            return i;
        }
    }
    throw std::runtime_error("kein Befehl " + name);
}

TEST_P(Stromausfall, HinterlaesstAlteOderNeueKarteiOhneVerlust) {
    const Befehlsprobe probe(Schreibbefehle()[befehlNummer(GetParam().befehl)], GetParam().karten,
                             verzeichnis);
    probe.Vorbereiten();
    // Read after the preparation and before the recording: the preparing writes are not in the
    // record, so the model has to find them here as already on the disk.
    const Dateistand anfang = VerzeichnisLesen(verzeichnis.Pfad());
    std::vector<Protokolleintrag> protokoll;
    {
        // The card file object is made before recording starts and destroyed after it ends, so
        // only the command itself is recorded. The block also ends its life before the states are
        // written over its files.
        TKartei kartei = probe.Kartei();
        Dateisystem::ProtokollSetzen(&protokoll);
        probe.Ausfuehren(kartei);
        Dateisystem::ProtokollSetzen(nullptr);
    }
    const auto zustaende = Stromausfallzustaende(anfang, protokoll);
    for (const Dateistand& stand : zustaende) {
        // Each state replaces the whole directory, so nothing that judging the previous state left
        // behind reaches this one.
        VerzeichnisSchreiben(verzeichnis.Pfad(), stand);
        const Befund befund = probe.Pruefen();
        EXPECT_EQ(befund.problem, "") << probe.Name();
        EXPECT_TRUE(befund.alt || befund.neu) << probe.Name();
        // EXPECT does not leave the loop, so this does, after listing the files of the failing
        // state. The count below is then not added to the total.
        if (HasFailure()) {
            for (const auto& [name, bytes] : stand) {
                std::cout << "  " << name << " " << bytes.size() << " Bytes\n";
            }
            return;
        }
    }
    std::cout << probe.Name() << ": " << zustaende.size() << " Zustände nach Stromausfall ("
              << protokoll.size() << " Dateioperationen)\n";
    Zaehlen("Stromausfallzustaende", static_cast<long>(zustaende.size()));
}

INSTANTIATE_TEST_SUITE_P(Befehle, Stromausfall,
                         ::testing::Values(Stromfall{"NeueKarteSichern", KeineDateien},
                                           Stromfall{"NeueKarteSichern", 0},
                                           Stromfall{"NeueKarteSichern", 2},
                                           Stromfall{"KarteLoeschen", 2},
                                           Stromfall{"Kompaktieren", 2}),
                         [](const auto& info) {
                             // A googletest parameter name may hold only letters, digits and
                             // underscores, so the minus sign of a negative count cannot appear:
                             // the cases become NeueKarteSichern_OhneDateien, NeueKarteSichern_0
                             // and so on.
                             return std::string(info.param.befehl) + "_" +
                                    (info.param.karten < 0 ? std::string("OhneDateien")
                                                           : std::to_string(info.param.karten));
                         });

// The import: afterwards the new card file stands whole, or there is none yet and the import
// run again makes it.
TEST(StromausfallImport, HinterlaesstKeineOderDieGanzeKartei) {
    Arbeitsverzeichnis verzeichnis;
    const std::string quelle =
        "Titel\tAutor\r\nFaust\tGoethe\r\nEffi Briest\tFontane\r\nAnfang\tX\r\n";
    const Kartendatei ziel{verzeichnis.Datei("ZIEL")};
    const std::vector<std::string> aufruf{"import", "q.txt", ziel.krt()};
    const auto importieren = [&] {
        std::ostringstream aus;
        std::ostringstream fehler;
        return cli::KarteiAusfuehren(aufruf, aus, fehler);
    };
    // Leaves the source as the only file, so an import starts without a target.
    const auto vorbereiten = [&] {
        for (const auto& e : std::filesystem::directory_iterator(verzeichnis.Pfad())) {
            std::filesystem::remove_all(e.path());
        }
        DateiSchreiben("q.txt", Bytes(quelle.begin(), quelle.end()));
    };
    vorbereiten();
    ASSERT_EQ(importieren(), 0);
    // The undisturbed run supplies the expected cards. The directory is then reset, because the
    // recorded run must start from the same files, and from a directory without the finished
    // target.
    const Kartenbestand neu = BestandLesen(ziel);
    vorbereiten();
    const Dateistand anfang = VerzeichnisLesen(verzeichnis.Pfad());
    std::vector<Protokolleintrag> protokoll;
    Dateisystem::ProtokollSetzen(&protokoll);
    ASSERT_EQ(importieren(), 0);
    Dateisystem::ProtokollSetzen(nullptr);
    const auto zustaende = Stromausfallzustaende(anfang, protokoll);
    long wiederholt = 0;
    for (const Dateistand& stand : zustaende) {
        VerzeichnisSchreiben(verzeichnis.Pfad(), stand);
        // The repair has to come before the look at the tag file, since it may complete a
        // replacement that the power cut interrupted. Only then does a missing tag file mean that
        // the import must be run again.
        ErsetzungVervollstaendigen(ziel.idx(), ziel.tag());
        if (!DateiExistiert(ziel.tag())) {
            ++wiederholt;
            ASSERT_EQ(importieren(), 0) << "Import nach Stromausfall nicht wiederholbar";
        }
        // Compares the cards themselves, so a repeated import must give the same result as the
        // first run.
        EXPECT_EQ(BestandLesen(ziel), neu);
        EXPECT_TRUE(KarteiPruefen({ziel.krt(), ziel.idx(), ziel.tag()}).Ok());
        if (HasFailure()) {
            for (const auto& [name, bytes] : stand) {
                std::cout << "  " << name << " " << bytes.size() << " Bytes\n";
            }
            return;
        }
    }
    std::cout << "Import: " << zustaende.size() << " Zustände nach Stromausfall, " << wiederholt
              << "-mal wiederholt\n";
    Zaehlen("Stromausfallzustaende", static_cast<long>(zustaende.size()));
}

}  // namespace
}  // namespace folian::test
