// SPDX-License-Identifier: GPL-3.0-or-later
// Every command that writes a card file, killed before each of its file operations; then the
// repair that the next use runs, killed before each of its own operations; then a clean open.
// Afterwards the card file is the old or the new one, no card is lost, and the check finds
// nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "store/Indexersetzung.h"
#include "store/Stoerung.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"
#include "tests/zuverlaessigkeit/Zaehler.h"

namespace folian::test {
namespace {

class Reparaturabbruch : public ::testing::TestWithParam<Fall> {
  protected:
    Arbeitsverzeichnis verzeichnis;
};

// Kills the command before operation n (n beyond its end: no kill).
void befehlAbbrechen(const Befehlsprobe& probe, long n) {
    ImKindAusfuehren([&] {
        TKartei kartei = probe.Kartei();
        Stoerung tod;
        tod.todBei = n;
        Dateisystem::StoerungSetzen(tod);
        probe.Ausfuehren(kartei);
        return 0;
    });
}

// Runs the repair of the next use, killed before its m-th operation (0: not killed); returns
// the number of operations it made when it was not killed.
long reparieren(const Befehlsprobe& probe, long m) {
    long operationen = 0;
    const Kindende ende = ImKindAusfuehren([&] {
        TKartei kartei = probe.Kartei();
        Stoerung tod;
        tod.todBei = m;
        Dateisystem::StoerungSetzen(tod);
        kartei.Vervollstaendigen();
        return static_cast<int>(std::min<long>(Dateisystem::Operationen(), 200));
    });
    if (!ende.getoetet) {
        operationen = ende.code;
    }
    return operationen;
}

TEST_P(Reparaturabbruch, HinterlaesstAlteOderNeueKarteiOhneVerlust) {
    const Befehlsprobe probe(Schreibbefehle()[GetParam().befehl], GetParam().karten, verzeichnis);
    const long anzahl = probe.Operationen();
    long zustaende = 0;
    for (const long n : Stellen(anzahl, probe.Karten(), 12)) {
        probe.Vorbereiten();
        befehlAbbrechen(probe, n);
        // How many operations the repair makes from here.
        const long reparatur = reparieren(probe, 0);
        for (long m = 1; m <= reparatur; ++m) {
            probe.Vorbereiten();
            befehlAbbrechen(probe, n);
            reparieren(probe, m);
            const Befund befund = probe.Pruefen();
            EXPECT_EQ(befund.problem, "")
                << probe.Name() << ", Abbruch vor Operation " << n << ", Reparatur vor " << m;
            EXPECT_TRUE(befund.alt || befund.neu)
                << probe.Name() << ", Abbruch vor Operation " << n << ", Reparatur vor " << m;
            ++zustaende;
            if (HasFailure()) {
                return;
            }
        }
    }
    std::cout << probe.Name() << ": " << zustaende << " Zustände nach abgebrochener Reparatur\n";
    Zaehlen("Reparaturabbrueche", zustaende);
}

INSTANTIATE_TEST_SUITE_P(Befehle, Reparaturabbruch, ::testing::ValuesIn(Befehlsfaelle()),
                         [](const auto& info) { return Fallname(info.param); });

}  // namespace
}  // namespace folian::test
