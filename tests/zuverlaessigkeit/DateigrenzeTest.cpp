// SPDX-License-Identifier: GPL-3.0-or-later
// A file-size limit (ulimit -f) below what a command must write: the write fails, and the
// command ends with the message of a full disk and exit code 3 instead of being killed by the
// signal SIGXFSZ in the middle of a write; no card is lost and the card file stays as it was.
// The card window ignores the signal from its start as well.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "store/Kartenpruefung.h"
#include "store/Saetze.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"
#include "tests/zuverlaessigkeit/Programmlauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

constexpr long Karten = 80;
constexpr long Satzgroesse = static_cast<long>(TKarte::Groesse);
constexpr long Datengroesse = Karten * Satzgroesse;  // the data file's size in bytes

struct Grenzfall {
    const char* name;
    long grenze;  // bytes
};

void PrintTo(const Grenzfall& fall, std::ostream* os) {
    *os << fall.name;
}

class Dateigrenze : public ::testing::TestWithParam<Grenzfall> {
  protected:
    Arbeitsverzeichnis ort;
};

TEST_P(Dateigrenze, HinzufuegenMeldetVollenDatentraegerUndVerliertNichts) {
    std::vector<std::string> matchCodes;
    for (long i = 0; i < Karten; ++i) {
        matchCodes.push_back("K" + std::to_string(1000 + i));
    }
    const Kartendatei k = EinfacheKartei("GROSS", matchCodes);
    const Bytes krt = DateiLesen(k.krt());
    const Bytes idx = DateiLesen(k.idx());
    const Bytes tag = DateiLesen(k.tag());
    ASSERT_GT(static_cast<long>(krt.size()), GetParam().grenze - Satzgroesse);

    Programmaufruf aufruf;
    aufruf.argumente = {"hinzufuegen", k.krt(), "MatchCode=Y", "Titel=t"};
    aufruf.dateigrenze = GetParam().grenze;
    const Programmende ende = ProgrammAusfuehren(KarteiProgramm(), aufruf);
    EXPECT_FALSE(ende.getoetet) << "Signal " << ende.signal;
    EXPECT_EQ(ende.code, 3);
    EXPECT_THAT(ende.fehler, HasSubstr("Kapazität des Datenträgers erschöpft"));
    EXPECT_EQ(DateiLesen(k.krt()), krt);
    EXPECT_EQ(DateiLesen(k.idx()), idx);
    EXPECT_EQ(DateiLesen(k.tag()), tag);
    const Pruefergebnis pruefung = KarteiPruefen({k.krt(), k.idx(), k.tag()});
    EXPECT_TRUE(pruefung.Ok());
    EXPECT_EQ(pruefung.karten, Karten);
}

INSTANTIATE_TEST_SUITE_P(Grenzen, Dateigrenze,
                         ::testing::Values(Grenzfall{"AmEndeDerDatendatei", Datengroesse},
                                           Grenzfall{"MittenImNeuenDatensatz", Datengroesse + 500}),
                         [](const ::testing::TestParamInfo<Grenzfall>& info) {
                             return std::string(info.param.name);
                         });

// Whether the process ignores SIGXFSZ, read from its status in /proc.
bool ignoriertSigxfsz(pid_t prozess) {
    std::ifstream status("/proc/" + std::to_string(prozess) + "/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        if (zeile.rfind("SigIgn:", 0) == 0) {
            const unsigned long long maske = std::stoull(zeile.substr(7), nullptr, 16);
            return (maske >> (SIGXFSZ - 1)) & 1U;
        }
    }
    return false;
}

TEST(Fensterstart, IgnoriertDieDateigrenzeVomStartAn) {
    Arbeitsverzeichnis ort;
    bool ignoriert = false;
    Programmaufruf aufruf;
    aufruf.umgebung = {"QT_QPA_PLATFORM=offscreen"};
    aufruf.frist = std::chrono::seconds(20);
    aufruf.nebenher = [&](pid_t fenster) {
        // The window's start: the signal is ignored before the first window is shown.
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ignoriert && std::chrono::steady_clock::now() < bis) {
            ignoriert = ignoriertSigxfsz(fenster);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(fenster, SIGTERM);
    };
    const Programmende ende = ProgrammAusfuehren(FensterProgramm(), aufruf);
    EXPECT_TRUE(ignoriert);
    EXPECT_FALSE(ende.abgelaufen);
}

}  // namespace
}  // namespace folian::test
