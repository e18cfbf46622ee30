// SPDX-License-Identifier: GPL-3.0-or-later
// The shared lock of readers: readers of two programs at once, a reader that waits for a writer
// and gets the lock the moment it is free, also beside a writer in a loop, a writer that waits for
// a reader and goes first while readers come and go, a shared lock that never passes for the
// exclusive one within one program, and the lock file of a card file that is not there removed
// only by its last holder. Each with every way of taking the lock: flock on a local file system,
// the record locks of a lock service, and the lock files of a shared folder without one.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "store/DateiFehler.h"
#include "store/Kartensperre.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/Sperrverfahren.h"

namespace folian::test {
namespace {

using Art = Kartensperre::Art;
using Uhr = std::chrono::steady_clock;

class GeteilteSperre : public ::testing::TestWithParam<Sperrverfahren> {
  protected:
    Sperrverfahrenvorgabe vorgabe{GetParam()};
    void SetUp() override {
        AusgangskarteiSchreiben(AusgangskarteiBauen(3), kartei);
        SperrwartezeitSetzen(std::chrono::milliseconds(200));
    }
    void TearDown() override { SperrwartezeitSetzen(std::chrono::milliseconds(2000)); }

    // Whether taking the lock of kind `art` now throws KarteiGesperrt.
    bool gesperrt(Art art) {
        try {
            const Kartensperre s(kartei.krt(), art);
            return !s.Gehalten();
        } catch (const DateiFehler& f) {
            EXPECT_EQ(f.Code(), Fehlercode::KarteiGesperrt);
            return true;
        }
    }

    Arbeitsverzeichnis verzeichnis;
    Kartendatei kartei{verzeichnis.Datei("KARTEI")};
};

TEST_P(GeteilteSperre, LeserTeilenSichDieSperreSchreiberWartenAufSie) {
    WartendesKind leser([&] { new Kartensperre(kartei.krt(), Art::Lesen); });
    EXPECT_FALSE(gesperrt(Art::Lesen));
    EXPECT_TRUE(gesperrt(Art::Warten));
    EXPECT_TRUE(gesperrt(Art::Versuchen));
    leser.Freigeben();
    EXPECT_FALSE(gesperrt(Art::Warten));
}

TEST_P(GeteilteSperre, LeserWartetAufDenSchreiberUndBekommtDieSperreSobaldSieFreiIst) {
    {
        WartendesKind schreiber([&] { new Kartensperre(kartei.krt(), Art::Warten); });
        EXPECT_TRUE(gesperrt(Art::Lesen));
    }
    SperrwartezeitSetzen(std::chrono::milliseconds(5000));
    NebenlaeufigesKind schreiber([&] {
        const Kartensperre s(kartei.krt(), Art::Warten);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return 0;
    });
    // The child has the lock by now (it takes it at once); the reader waits in the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto anfang = Uhr::now();
    {
        const Kartensperre s(kartei.krt(), Art::Lesen);
        EXPECT_TRUE(s.Gehalten());
    }
    const auto gewartet = Uhr::now() - anfang;
    EXPECT_GE(gewartet, std::chrono::milliseconds(150));
    EXPECT_LT(gewartet, std::chrono::milliseconds(4000));
    EXPECT_EQ(schreiber.Warten().code, 0);
}

// A writer that takes the lock again the moment it has let go of it (a program adding cards
// in a loop) does not keep a waiting reader out.
TEST_P(GeteilteSperre, LeserKommtNebenEinemSchreiberInDerSchleifeZumZug) {
    SperrwartezeitSetzen(std::chrono::milliseconds(2000));
    NebenlaeufigesKind schreiber([&] {
        const auto ende = Uhr::now() + std::chrono::milliseconds(2500);
        while (Uhr::now() < ende) {
            // Busy while it holds the lock, as a writer is.
            const Kartensperre s(kartei.krt(), Art::Warten);
            const auto bis = Uhr::now() + std::chrono::milliseconds(3);
            while (Uhr::now() < bis) {
            }
        }
        return 0;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int i = 0; i < 5; ++i) {
        const Kartensperre s(kartei.krt(), Art::Lesen);
        EXPECT_TRUE(s.Gehalten());
    }
    EXPECT_EQ(schreiber.Warten().code, 0);
}

// Readers of four programs that come and go so that one of them always holds the lock: a writer
// that waits for it still gets it within its wait, as the readers that come while it waits queue
// behind it.
TEST_P(GeteilteSperre, SchreiberKommtZwischenLesernZumZug) {
    SperrwartezeitSetzen(std::chrono::milliseconds(1000));
    std::vector<std::unique_ptr<NebenlaeufigesKind>> leser;
    const auto ende = Uhr::now() + std::chrono::milliseconds(3000);
    for (int i = 0; i < 4; ++i) {
        leser.push_back(std::make_unique<NebenlaeufigesKind>([&, i] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * i));
            while (Uhr::now() < ende) {
                const Kartensperre s(kartei.krt(), Art::Lesen);
                // Busy while it holds the lock, as a reader is, and longer than the gaps.
                const auto bis = Uhr::now() + std::chrono::milliseconds(20);
                while (Uhr::now() < bis) {
                }
            }
            return 0;
        }));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int abgewiesen = 0;
    for (int i = 0; i < 10 && Uhr::now() < ende; ++i) {
        try {
            const Kartensperre s(kartei.krt(), Art::Warten);
        } catch (const DateiFehler& f) {
            ++abgewiesen;
            EXPECT_EQ(f.Code(), Fehlercode::KarteiGesperrt);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_EQ(abgewiesen, 0);
    for (auto& l : leser) {
        EXPECT_EQ(l->Warten().code, 0);
    }
}

TEST_P(GeteilteSperre, SchreiberImSelbenProgrammMachtSieExklusiv) {
    {
        const Kartensperre lesen(kartei.krt(), Art::Lesen);
        {
            // A writer of this program inside its own reader raises the lock to the exclusive
            // one: no other program may read or write while it writes.
            const Kartensperre schreiben(kartei.krt(), Art::Warten);
            EXPECT_TRUE(schreiben.Gehalten());
            EXPECT_EQ(ImKindAusfuehren([&] {
                          SperrwartezeitSetzen(std::chrono::milliseconds(50));
                          try {
                              const Kartensperre s(kartei.krt(), Art::Lesen);
                              return 0;
                          } catch (const DateiFehler&) {
                              return 1;
                          }
                      }).code,
                      1);
        }
        const Kartensperre zweiterLeser(kartei.krt(), Art::Lesen);
        EXPECT_TRUE(zweiterLeser.Gehalten());
        EXPECT_TRUE(SperreGehalten(kartei.krt()));
    }
    EXPECT_FALSE(SperreGehalten(kartei.krt()));
    {
        // The exclusive lock covers reading.
        const Kartensperre schreiben(kartei.krt(), Art::Warten);
        const Kartensperre lesen(kartei.krt(), Art::Lesen);
        EXPECT_TRUE(lesen.Gehalten());
    }
    EXPECT_FALSE(SperreGehalten(kartei.krt()));
    // A writer of another program may have it now.
    EXPECT_EQ(ImKindAusfuehren([&] {
                  const Kartensperre s(kartei.krt(), Art::Warten);
                  return 0;
              }).code,
              0);
}

TEST_P(GeteilteSperre, SperrdateiOhneKarteiEntferntNurDerLetzteLeser) {
    const std::string nichtda = verzeichnis.Datei("NICHTDA.KRT");
    const std::string sperrdatei = verzeichnis.Datei("NICHTDA.LCK");
    {
        WartendesKind leser([&] { new Kartensperre(nichtda, Art::Lesen); });
        { const Kartensperre s(nichtda, Art::Lesen); }
        EXPECT_TRUE(std::filesystem::exists(sperrdatei));
    }
    { const Kartensperre s(nichtda, Art::Lesen); }
    EXPECT_FALSE(std::filesystem::exists(sperrdatei));
}

}  // namespace
}  // namespace folian::test

namespace folian::test {
namespace {

INSTANTIATE_TEST_SUITE_P(, GeteilteSperre, AlleSperrverfahren(), SperrverfahrenName);

}  // namespace
}  // namespace folian::test
