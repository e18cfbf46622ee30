// SPDX-License-Identifier: GPL-3.0-or-later
// The lock files of a card file in a shared folder, between processes that stand for programs on
// one or on two machines: writers and readers kept apart, a waiting writer before new readers,
// the holder named, a lock file left behind taken over only when that is certain (its process
// gone on this machine; no refresh for long enough from another one, whatever its clock says),
// and nothing left in the folder afterwards.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "store/Belegung.h"
#include "store/Dateisystem.h"
#include "store/Sperrhalter.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"

namespace folian::test {
namespace {

using Uhr = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Ergebnis = Belegung::Ergebnis;

class Belegungstest : public ::testing::Test {
  protected:
    void SetUp() override {
        Sperrzeiten z;
        z.auffrischen = milliseconds(100);
        z.verwaist = milliseconds(800);
        z.beobachten = milliseconds(500);
        SperrzeitenSetzen(z);
    }
    void TearDown() override {
        SperrzeitenSetzen(Sperrzeiten{});
        RechnernameVorgeben(std::nullopt);
    }

    // Takes the lock in a child that holds it until released (optionally as another machine).
    std::unique_ptr<WartendesKind> halter(bool lesen, const char* rechner = nullptr) {
        return std::make_unique<WartendesKind>([this, lesen, rechner] {
            if (rechner) {
                RechnernameVorgeben(std::string(rechner));
            }
            auto* b = new Belegung(sperrdatei);
            if (b->Nehmen(lesen, Uhr::now() + milliseconds(2000)) != Ergebnis::Gehalten) {
                ::_exit(3);
            }
        });
    }
    // A child that takes the lock and dies holding it.
    void verlassen(bool lesen, const char* rechner = nullptr) {
        const Kindende e = ImKindAusfuehren([&] {
            if (rechner) {
                RechnernameVorgeben(std::string(rechner));
            }
            auto* b = new Belegung(sperrdatei);
            b->Nehmen(lesen, Uhr::now() + milliseconds(1000));
            ::raise(SIGKILL);
            return 0;
        });
        ASSERT_TRUE(e.getoetet);
    }
    Ergebnis nehmen(Belegung& b, bool lesen, int ms) {
        return b.Nehmen(lesen, Uhr::now() + milliseconds(ms));
    }
    // The lock files in the folder, apart from the lock file itself.
    std::vector<std::string> reste() const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(verzeichnis.Pfad())) {
            r.push_back(e.path().filename().string());
        }
        return r;
    }

    Arbeitsverzeichnis verzeichnis;
    std::string sperrdatei = verzeichnis.Datei("K.LCK");
};

TEST_F(Belegungstest, SchreiberSchliesstAlleAusLeserNurSchreiber) {
    {
        const auto s = halter(false);
        Belegung b(sperrdatei);
        EXPECT_EQ(nehmen(b, true, 100), Ergebnis::Belegt);
        EXPECT_FALSE(b.HalterLiest());
        EXPECT_EQ(b.Halter().rfind("auf dem Rechner „", 0), 0u) << b.Halter();
        EXPECT_NE(b.Halter().find("“ von „test_zuverlaess“ (Prozess "), std::string::npos);
        EXPECT_EQ(nehmen(b, false, 100), Ergebnis::Belegt);
    }
    {
        const auto l = halter(true);
        Belegung leser(sperrdatei);
        EXPECT_EQ(nehmen(leser, true, 100), Ergebnis::Gehalten);
        Belegung schreiber(sperrdatei);
        EXPECT_EQ(nehmen(schreiber, false, 100), Ergebnis::Belegt);
        EXPECT_TRUE(schreiber.HalterLiest());
        leser.Freigeben();
    }
    Belegung b(sperrdatei);
    EXPECT_EQ(nehmen(b, false, 100), Ergebnis::Gehalten);
    b.Freigeben();
    EXPECT_TRUE(reste().empty());
}

// While a writer waits for a reader, new readers wait behind it; once the reader is done the
// writer has the lock, and the readers after it.
TEST_F(Belegungstest, WartenderSchreiberGehtNeuenLesernVor) {
    const auto halten = [&](bool lesen, int frist, int ms) {
        Belegung b(sperrdatei);
        if (nehmen(b, lesen, frist) != Ergebnis::Gehalten) {
            return 1;
        }
        std::this_thread::sleep_for(milliseconds(ms));
        return 0;
    };
    NebenlaeufigesKind erster([&] { return halten(true, 1000, 700); });
    std::this_thread::sleep_for(milliseconds(100));
    NebenlaeufigesKind schreiber([&] { return halten(false, 3000, 300); });
    std::this_thread::sleep_for(milliseconds(200));  // the writer waits by now
    Belegung neuerLeser(sperrdatei);
    EXPECT_EQ(nehmen(neuerLeser, true, 200), Ergebnis::Belegt);
    EXPECT_FALSE(neuerLeser.HalterLiest());  // it waits for the writer, not for the reader
    EXPECT_EQ(nehmen(neuerLeser, true, 3000), Ergebnis::Gehalten);
    EXPECT_EQ(erster.Warten().code, 0);
    EXPECT_EQ(schreiber.Warten().code, 0);
}

// Who holds a lock file decides when it counts as left behind.
TEST_F(Belegungstest, VerwaisteSperreWirdNurUebernommenWennEsSicherIst) {
    // A program of this machine that died: at once.
    verlassen(false);
    {
        Belegung b(sperrdatei);
        const auto anfang = Uhr::now();
        EXPECT_EQ(nehmen(b, false, 2000), Ergebnis::Gehalten);
        EXPECT_LT(Uhr::now() - anfang, milliseconds(300));
    }
    // A reader of this machine that died does not keep a writer out either.
    verlassen(true);
    {
        Belegung b(sperrdatei);
        EXPECT_EQ(nehmen(b, false, 300), Ergebnis::Gehalten);
    }
    // A program of another machine that died: only once its file has not changed for the time
    // of watching it, and named until then.
    verlassen(false, "laptop-2");
    {
        Belegung b(sperrdatei);
        EXPECT_EQ(nehmen(b, false, 50), Ergebnis::Belegt);
        EXPECT_NE(b.Halter().find("auf dem Rechner „laptop-2“"), std::string::npos) << b.Halter();
        const auto anfang = Uhr::now();
        EXPECT_EQ(nehmen(b, false, 3000), Ergebnis::Gehalten);
        EXPECT_GE(Uhr::now() - anfang, milliseconds(450));
    }
    EXPECT_TRUE(reste().empty());
}

// A program of another machine that lives refreshes its file: it is never taken over, however
// old the time it writes looks (another machine's clock may be behind).
TEST_F(Belegungstest, LebenderHalterAufAnderemRechnerBleibt) {
    Sperrzeiten z = AktuelleSperrzeiten();
    z.verwaist = milliseconds(0);  // every foreign time counts as old
    SperrzeitenSetzen(z);
    const auto dort = halter(false, "laptop-2");
    Belegung b(sperrdatei);
    EXPECT_EQ(nehmen(b, false, 1500), Ergebnis::Belegt);
    EXPECT_NE(b.Halter().find("laptop-2"), std::string::npos);
}

// A file that says nothing readable (another program's, or one cut short) is left alone while
// it is watched, then taken over: the wait lasts until that is certain.
TEST_F(Belegungstest, UnlesbareSperrdateiWirdNachDemBeobachtenUebernommen) {
    { std::ofstream(Schreiberdatei(sperrdatei)) << "kaputt"; }
    Belegung b(sperrdatei);
    const auto anfang = Uhr::now();
    EXPECT_EQ(nehmen(b, true, 100), Ergebnis::Gehalten);
    EXPECT_GE(Uhr::now() - anfang, milliseconds(450));
    b.Freigeben();
    EXPECT_TRUE(reste().empty());
}

// A refresh that finds its file taken by another program leaves it alone and says so.
TEST_F(Belegungstest, FremdUebernommeneSperreBleibtDemAnderen) {
    Belegung b(sperrdatei);
    ASSERT_EQ(nehmen(b, false, 100), Ergebnis::Gehalten);
    const std::string name = Schreiberdatei(sperrdatei);
    Sperrhalter anderer = EigenerSperrhalter(false);
    anderer.rechner = "laptop-2";
    std::filesystem::remove(name);
    ASSERT_EQ(Dateisystem::BelegungAnlegen(name, SperrhalterText(anderer)), 0);
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_TRUE(b.Verloren());
    b.Freigeben();
    EXPECT_TRUE(std::filesystem::exists(name));
}

// Where no lock file can be created, the lock says so instead of waiting.
TEST_F(Belegungstest, SchreibgeschuetzterOrdnerIstUnmoeglich) {
    const Kindende e = ImKindAusfuehren([&] {
        ::chmod(verzeichnis.Pfad().c_str(), 0555);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 77;
        }
        Belegung b(sperrdatei);
        return nehmen(b, true, 100) == Ergebnis::Unmoeglich &&
                       nehmen(b, false, 100) == Ergebnis::Unmoeglich
                   ? 0
                   : 1;
    });
    ::chmod(verzeichnis.Pfad().c_str(), 0700);
    if (e.code == 77) {
        GTEST_SKIP() << "Kein anderer Benutzer verfügbar.";
    }
    EXPECT_EQ(e.code, 0);
}

}  // namespace
}  // namespace folian::test
