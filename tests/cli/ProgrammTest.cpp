// SPDX-License-Identifier: GPL-3.0-or-later
// The program `kartei` itself: arguments from the command line, the exit code, and output that
// cannot be written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

// Runs a shell command line and returns the program's exit code and its standard output.
std::pair<int, std::string> ausfuehren(const std::string& befehlszeile) {
    std::FILE* rohr = ::popen(befehlszeile.c_str(), "r");
    if (!rohr) {
        return {-1, {}};
    }
    std::string aus;
    char puffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(puffer, 1, sizeof puffer, rohr)) > 0) {
        aus.append(puffer, n);
    }
    const int status = ::pclose(rohr);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, aus};
}

const std::string Programm = KARTEI_PROGRAMM;

TEST_F(KarteiTest, ProgrammGibtArgumenteWeiterUndEndetMitDemCodeDesBefehls) {
    auto [code, aus] = ausfuehren(Programm + " hinzufuegen P.KRT 'Titel=Grüne Hügel' 2>&1");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(aus, "1\n");
    std::tie(code, aus) = ausfuehren(Programm + " zeigen P.KRT 1 --json 2>&1");
    EXPECT_EQ(code, 0);
    EXPECT_THAT(aus, HasSubstr("\"Titel\": \"Grüne Hügel\""));
    std::tie(code, aus) = ausfuehren(Programm + " pruefen P.KRT");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(aus, "ok: 1 Karten, 0 markiert, 1 Datensätze\n");
    EXPECT_EQ(ausfuehren(Programm + " 2>/dev/null").first, 2);
    EXPECT_EQ(ausfuehren(Programm + " zeigen FEHLT.KRT 2>/dev/null").first, 3);
}

TEST_F(KarteiTest, ProgrammMeldetAusgabeDieNichtGeschriebenWerdenKann) {
    const auto [code, aus] = ausfuehren(Programm + " --help 2>&1 >/dev/full");
    EXPECT_EQ(code, 3);
    EXPECT_THAT(aus, HasSubstr("Die Ausgabe ließ sich nicht vollständig schreiben."));
}

}  // namespace
}  // namespace folian::test
