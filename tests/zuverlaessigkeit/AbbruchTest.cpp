// SPDX-License-Identifier: GPL-3.0-or-later
// Every command that writes a card file, killed before its first, second, third ... file
// operation: afterwards the card file, opened as the program opens it, satisfies the four
// invariants and is the old or the new one, and no card is lost.

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

#include "store/Stoerung.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"
#include "tests/zuverlaessigkeit/Zaehler.h"

namespace folian::test {
namespace {

// Interrupts one write command at many points and judges what is left on disk. For each command
// and card count the probe supplies the number of file operations; for each chosen position the
// files are prepared afresh, the command runs in a child process, and the parent checks the card
// file after the child has ended.
class Abbruch : public ::testing::TestWithParam<Fall> {
  protected:
    Arbeitsverzeichnis verzeichnis;
};

TEST_P(Abbruch, HinterlaesstAlteOderNeueKarteiOhneVerlust) {
    const Befehlsprobe probe(Schreibbefehle()[GetParam().befehl], GetParam().karten, verzeichnis);
    const long anzahl = probe.Operationen();
    ASSERT_GT(anzahl, 0);
    long getoetet = 0;
    long alt = 0;
    for (const long n : Stellen(anzahl, probe.Karten(), 60)) {
        probe.Vorbereiten();
        const Kindende ende = ImKindAusfuehren([&] {
            // The card file is opened before the fault is armed, so opening it cannot trigger the
            // kill. The fault is set in the child alone and ends with it, leaving the parent's
            // check undisturbed.
            TKartei kartei = probe.Kartei();
            Stoerung tod;
            tod.todBei = n;
            Dateisystem::StoerungSetzen(tod);
            probe.Ausfuehren(kartei);
            return 0;
        });
        // With 12 operations, n = 12 must end in SIGKILL, while n = 13 is never reached and the
        // command must finish with code 0.
        if (n <= anzahl) {
            ASSERT_TRUE(ende.getoetet && ende.signal == SIGKILL)
                << probe.Name() << ": nicht vor Operation " << n << " beendet (Code " << ende.code
                << ")";
            ++getoetet;
        } else {
            ASSERT_FALSE(ende.getoetet) << probe.Name();
            ASSERT_EQ(ende.code, 0) << probe.Name() << ": ohne Abbruch gescheitert";
        }
        const Befund befund = probe.Pruefen();
        EXPECT_EQ(befund.problem, "") << probe.Name() << ", Abbruch vor Operation " << n;
        EXPECT_TRUE(befund.alt || befund.neu) << probe.Name() << ", Abbruch vor Operation " << n;
        if (n > anzahl) {
            EXPECT_TRUE(befund.neu) << probe.Name() << ": zu Ende gelaufen, aber nicht neu";
        }
        // A result that counts as both old and new is left out of this tally.
        alt += befund.alt && !befund.neu ? 1 : 0;
        // The EXPECT checks do not leave the loop themselves, so this stops at the first bad
        // position.
        if (HasFailure()) {
            break;
        }
    }
    std::cout << probe.Name() << ": " << getoetet << " Abbruchstellen von " << anzahl
              << " Dateioperationen, " << alt << "-mal die alte Kartei"
              << (getoetet < anzahl ? " (Stichprobe, alle mit FOLIAN_ALLE_ABBRUCHSTELLEN=1)" : "")
              << "\n";
    Zaehlen("Abbruchstellen", getoetet);
}

INSTANTIATE_TEST_SUITE_P(Befehle, Abbruch, ::testing::ValuesIn(Befehlsfaelle()),
                         [](const auto& info) { return Fallname(info.param); });

}  // namespace
}  // namespace folian::test
