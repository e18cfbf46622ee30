// SPDX-License-Identifier: GPL-3.0-or-later
// The program `kartei` itself: arguments from the command line, the exit code, and output that
// cannot be written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "tests/cli/KarteiLauf.h"
#include "tests/testhilfe/Fremdprogramm.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

// The value is put in front of shell command lines as it is, so it has to work there as a single
// word.
const std::string Programm = KARTEI_PROGRAMM;

TEST_F(KarteiTest, ProgrammGibtArgumenteWeiterUndEndetMitDemCodeDesBefehls) {
    // The single quotes keep the title with its space in one argument. With 2>&1 an error text
    // would show up in the compared output.
    auto [code, aus] = Befehlszeile(Programm + " hinzufuegen P.KRT 'Titel=Grüne Hügel' 2>&1");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(aus, "1\n");
    std::tie(code, aus) = Befehlszeile(Programm + " zeigen P.KRT 1 --json 2>&1");
    EXPECT_EQ(code, 0);
    EXPECT_THAT(aus, HasSubstr("\"Titel\": \"Grüne Hügel\""));
    std::tie(code, aus) = Befehlszeile(Programm + " pruefen P.KRT");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(aus, "ok: 1 Karten, 0 markiert, 1 Datensätze\n");
    EXPECT_EQ(Befehlszeile(Programm + " 2>/dev/null").first, 2);
    EXPECT_EQ(Befehlszeile(Programm + " zeigen FEHLT.KRT 2>/dev/null").first, 3);
}

TEST_F(KarteiTest, ProgrammMeldetAusgabeDieNichtGeschriebenWerdenKann) {
    // The order of the redirections matters: the error output first goes where the output is
    // captured, then the standard output alone moves to /dev/full, where writes fail for lack of
    // space. The other way round the message would be lost too.
    const auto [code, aus] = Befehlszeile(Programm + " --help 2>&1 >/dev/full");
    EXPECT_EQ(code, 3);
    EXPECT_THAT(aus, HasSubstr("Die Ausgabe ließ sich nicht vollständig schreiben."));
}

}  // namespace
}  // namespace folian::test
