// SPDX-License-Identifier: GPL-3.0-or-later
// Every command that writes a card file, run with the file layer failing at its first, second,
// third ... open, read, write, flush, rename and erase, with a full disk (ENOSPC), a file too
// large (EFBIG), a refused access (EACCES) and a failing device (EIO), once or from then on: the
// command ends with the file error of that code and its German text, the card file is the old or
// the new one with every card, and the program goes on: the command run again succeeds.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "store/DateiFehler.h"
#include "store/Stoerung.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"
#include "tests/zuverlaessigkeit/Zaehler.h"

namespace folian::test {
namespace {

constexpr Dateioperation Arten[] = {Dateioperation::Oeffnen,    Dateioperation::Lesen,
                                    Dateioperation::Schreiben,  Dateioperation::Synchronisieren,
                                    Dateioperation::Umbenennen, Dateioperation::Loeschen};
constexpr const char* Artnamen[] = {"Öffnen",          "Lesen",      "Schreiben",
                                    "Synchronisieren", "Umbenennen", "Löschen"};
constexpr int Fehler[] = {ENOSPC, EFBIG, EACCES, EIO};

// Where the notes of card files found sound lie (the test program's own cache folder).
std::string vermerkordner() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    return std::string(cache ? cache : "/nirgendwo") + "/folian/";
}

class Injektion : public ::testing::TestWithParam<Fall> {
  protected:
    Arbeitsverzeichnis verzeichnis;
};

TEST_P(Injektion, MeldetFehlerUndVerliertKeineKarte) {
    const Befehlsprobe probe(Schreibbefehle()[GetParam().befehl], GetParam().karten, verzeichnis);
    long injektionen = 0;
    long gemeldet = 0;
    bool stichprobe = false;
    for (std::size_t a = 0; a < std::size(Arten); ++a) {
        const long anzahl = probe.Operationen(Arten[a]);
        if (anzahl == 0) {
            continue;
        }
        const std::vector<long> stellen = Stellen(anzahl - 1, probe.Karten(), 6);
        stichprobe = stichprobe || static_cast<long>(stellen.size()) < anzahl;
        for (const long n : stellen) {
            for (const int fehler : Fehler) {
                for (const bool dauerhaft : {false, true}) {
                    const std::string wo = probe.Name() + ", " + Artnamen[a] + " " +
                                           std::to_string(n) + " mit errno " +
                                           std::to_string(fehler) +
                                           (dauerhaft ? " von da an" : " einmal");
                    probe.Vorbereiten();
                    TKartei kartei = probe.Kartei();
                    Stoerung s;
                    s.art = Arten[a];
                    s.nummer = n;
                    s.fehler = fehler;
                    s.dauerhaft = dauerhaft;
                    Dateisystem::StoerungSetzen(s);
                    int code = 0;
                    std::string meldung;
                    try {
                        probe.Ausfuehren(kartei);
                    } catch (const DateiFehler& f) {
                        code = f.Code();
                        meldung = f.Meldung();
                    } catch (const std::exception& e) {
                        Dateisystem::StoerungAufheben();
                        FAIL() << wo << ": " << e.what();
                    }
                    const std::string gestoert = Dateisystem::GestoerteDatei();
                    Dateisystem::StoerungAufheben();
                    ++injektionen;
                    // Every failure surfaces, except a lock file that cannot be opened for lack
                    // of access (the command then goes on without the lock) and the note of a
                    // card file found sound, which only saves work (the next addition checks
                    // the whole card file).
                    if (code == 0) {
                        EXPECT_TRUE((Arten[a] == Dateioperation::Oeffnen && fehler == EACCES &&
                                     gestoert.ends_with(".LCK")) ||
                                    gestoert.starts_with(vermerkordner()))
                            << wo << ": ohne Fehlermeldung übergangen (" << gestoert << ")";
                    }

                    if (code != 0) {
                        ++gemeldet;
                        const int erwartet = CodeAusErrno(fehler);
                        EXPECT_EQ(code, erwartet) << wo << ": " << meldung;
                        EXPECT_EQ(meldung.rfind(Fehlertext(erwartet), 0), 0u)
                            << wo << ": " << meldung;
                    }
                    const Befund befund = probe.Pruefen();
                    EXPECT_EQ(befund.problem, "") << wo;
                    EXPECT_TRUE(befund.alt || befund.neu) << wo;
                    if (code == 0) {
                        EXPECT_TRUE(befund.neu) << wo << ": ohne Fehlermeldung, aber nicht fertig";
                    }
                    // The program goes on: the same command again, undisturbed, finishes it.
                    if (!befund.neu && probe.Befehl().wiederholbar) {
                        TKartei nochmal = probe.Kartei();
                        try {
                            probe.Ausfuehren(nochmal);
                        } catch (const DateiFehler& f) {
                            ADD_FAILURE()
                                << wo << ": der nächste Versuch scheitert: " << f.Meldung();
                        }
                        const Befund danach = probe.Pruefen();
                        EXPECT_EQ(danach.problem, "") << wo << ", nächster Versuch";
                        EXPECT_TRUE(danach.neu) << wo << ", nächster Versuch";
                    }
                    if (HasFailure()) {
                        return;
                    }
                }
            }
        }
    }
    std::cout << probe.Name() << ": " << injektionen << " Störungen, " << gemeldet
              << " als Dateifehler gemeldet"
              << (stichprobe ? " (Stichprobe, alle mit FOLIAN_ALLE_ABBRUCHSTELLEN=1)" : "") << "\n";
    Zaehlen("Störungen", injektionen);
}

INSTANTIATE_TEST_SUITE_P(Befehle, Injektion, ::testing::ValuesIn(Befehlsfaelle()),
                         [](const auto& info) { return Fallname(info.param); });

}  // namespace
}  // namespace folian::test
