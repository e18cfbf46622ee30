// SPDX-License-Identifier: GPL-3.0-or-later
// Readers while another program cuts the data file short and puts it back every 50 ms, as a
// sync tool, a copy over it or a program on another machine of a shared folder may: every
// reading command of the real `kartei`, run again and again, ends with its result or with the
// German message of a file error (exit 3; `pruefen` may find the shortened file damaged, exit
// 1), never by a signal.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "store/DateiFehler.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/Programmlauf.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"

namespace folian::test {
namespace {

using namespace std::chrono_literals;

constexpr auto Dauer = 2500ms;
constexpr auto Takt = 50ms;

struct Lesebefehl {
    const char* name;
    std::vector<std::string> argumente;  // "K.KRT" is the card file
    std::set<int> codes;                 // the exit codes besides 0 that may come
};

void PrintTo(const Lesebefehl& b, std::ostream* os) {
    *os << b.name;
}

class Verkuerzung : public ::testing::TestWithParam<Lesebefehl> {
  protected:
    Arbeitsverzeichnis verzeichnis;
};

TEST_P(Verkuerzung, LeserEndetMitErgebnisOderMeldungNieDurchEinSignal) {
    const Kartendatei k{verzeichnis.Datei("K")};
    const Ausgangskartei a = AusgangskarteiBauen(8000);
    AusgangskarteiSchreiben(a, k);
    Programmaufruf aufruf;
    aufruf.argumente = GetParam().argumente;
    aufruf.ordner = verzeichnis.Pfad();

    NebenlaeufigesKind anderes(
        [&] { return KuerzenUndWiederherstellen(k.krt(), a.krt, Dauer, Takt); });
    int laeufe = 0;
    int gemeldet = 0;
    const auto ende = std::chrono::steady_clock::now() + Dauer;
    while (std::chrono::steady_clock::now() < ende) {
        const Programmende e = ProgrammAusfuehren(KarteiProgramm(), aufruf);
        ++laeufe;
        ASSERT_FALSE(e.getoetet) << "Signal " << e.signal << " im Lauf " << laeufe << "\n"
                                 << e.fehler;
        if (e.code == 0) {
            continue;
        }
        ASSERT_TRUE(GetParam().codes.count(e.code)) << "Rückgabewert " << e.code << "\n"
                                                    << e.fehler;
        if (e.code == 3) {
            ++gemeldet;
            EXPECT_NE(e.fehler.find(Fehlertext(Fehlercode::LesenNachDateiende)), std::string::npos)
                << e.fehler;
        }
    }
    EXPECT_EQ(anderes.Warten().code, 0);
    EXPECT_GT(laeufe, 5);
    std::cout << GetParam().name << ": " << laeufe << " Läufe, " << gemeldet
              << " mit Meldung der verkürzten Datei\n";
    // Put back whole, the card file reads as before.
    const Programmende zuletzt = ProgrammAusfuehren(KarteiProgramm(), aufruf);
    EXPECT_EQ(zuletzt.code, 0) << zuletzt.fehler;
}

INSTANTIATE_TEST_SUITE_P(
    Befehle, Verkuerzung,
    ::testing::Values(Lesebefehl{"zeigen", {"zeigen", "K.KRT"}, {3}},
                      Lesebefehl{"zeigen_json", {"zeigen", "K.KRT", "--json"}, {3}},
                      Lesebefehl{"zeigen_eine", {"zeigen", "K.KRT", "4000", "--json"}, {3}},
                      Lesebefehl{"ausleihen", {"ausleihen", "K.KRT", "--json"}, {3}},
                      Lesebefehl{"entfernte", {"entfernte", "K.KRT", "--json"}, {3}},
                      Lesebefehl{"suche", {"suche", "K.KRT", "fontane", "--json"}, {3}},
                      Lesebefehl{
                          "suche_feld", {"suche", "K.KRT", "Autor 12", "--feld", "autor"}, {3}},
                      Lesebefehl{"pruefen", {"pruefen", "K.KRT"}, {1, 3}},
                      Lesebefehl{"export", {"export", "K.KRT", "aus.asc", "--trenner", "tab"}, {3}},
                      Lesebefehl{"sichern", {"sichern", "K.KRT", "kopie", "--ersetzen"}, {1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace folian::test
