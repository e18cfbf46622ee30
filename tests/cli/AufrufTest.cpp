// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's dispatcher: help texts, unknown commands, usage errors and their exit codes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/Befehlsliste.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the command line tool through Kartei(), which takes the argument list and hands back the
// exit code, the normal output (aus) and the error output (fehler). A usage error must give code 2
// with nothing in aus, a help request code 0 with nothing in fehler. The help and uniqueness tests
// loop over cli::Befehle(), so a newly listed command is covered without touching them. Wrong
// arguments are collected as Bedienfall rows, each run as its own case of Bedienfehler. The last
// test covers how "--" changes the reading of what follows.
TEST_F(KarteiTest, OhneBefehlIstBedienfehler) {
    const Lauf l = Kartei({});
    EXPECT_EQ(l.code, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("Es fehlt der Befehl."));
}

TEST_F(KarteiTest, UnbekannterBefehlIstBedienfehler) {
    const Lauf l = Kartei({"loeschen", "A.KRT"});
    EXPECT_EQ(l.code, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("Unbekannter Befehl \"loeschen\""));
}

TEST_F(KarteiTest, UebersichtNenntJedenBefehlUndDieRueckgabewerte) {
    for (const std::string aufruf : {"--help", "-h", "hilfe"}) {
        const Lauf l = Kartei({aufruf});
        EXPECT_EQ(l.code, 0) << aufruf;
        EXPECT_EQ(l.fehler, "") << aufruf;
        for (const cli::Befehl* b : cli::Befehle()) {
            // The two blanks on both sides tie the match to the name's own column. A bare search
            // would also succeed on the name inside a description or inside a longer command name.
            EXPECT_THAT(l.aus, HasSubstr("  " + std::string(b->name) + "  ")) << aufruf;
            EXPECT_THAT(l.aus, HasSubstr(std::string(b->beschreibung))) << aufruf;
        }
        for (const std::string code : {"  0  ", "  1  ", "  2  ", "  3  "}) {
            EXPECT_THAT(l.aus, HasSubstr(code)) << aufruf;
        }
    }
}

TEST_F(KarteiTest, JederBefehlHatSeineHilfeMitRueckgabewerten) {
    // Without this lower bound an empty command list would let the loop below pass with nothing
    // checked.
    ASSERT_GE(cli::Befehle().size(), 3u);
    for (const cli::Befehl* b : cli::Befehle()) {
        const std::string name(b->name);
        // --help wins wherever it stands in front of "--", also behind a wrong argument.
        for (const auto& argumente :
             std::vector<std::vector<std::string>>{{name, "--help"},
                                                   {name, "-h"},
                                                   {name, "X.KRT", "--falsch", "--help"},
                                                   {"hilfe", name}}) {
            const Lauf l = Kartei(argumente);
            EXPECT_EQ(l.code, 0) << name;
            EXPECT_EQ(l.fehler, "") << name;
            // The usage line must come first in the output and name this command, so the general
            // overview or another command's help does not pass.
            EXPECT_THAT(l.aus, StartsWith("Aufruf: kartei " + name)) << name;
            EXPECT_THAT(l.aus, HasSubstr("Rückgabewerte:")) << name;
            for (const std::string code : {"  0  ", "  1  ", "  2  ", "  3  "}) {
                EXPECT_THAT(l.aus, HasSubstr(code)) << name;
            }
        }
    }
    // Asking for help on an unknown command is a usage error, not a successful help request.
    EXPECT_EQ(Kartei({"hilfe", "gibtsnicht"}).code, 2);
}

TEST_F(KarteiTest, NamenDerBefehleSindEindeutig) {
    const auto befehle = cli::Befehle();
    for (std::size_t i = 0; i < befehle.size(); ++i) {
        // Compares pointers: the search must return the very entry in the list, not just one that
        // looks the same. With two equal names it could not do so for both.
        EXPECT_EQ(cli::BefehlSuchen(befehle[i]->name), befehle[i]);
        // Starting at i + 1 compares each pair once and never an entry with itself: for three
        // commands 0-1, 0-2 and 1-2.
        for (std::size_t k = i + 1; k < befehle.size(); ++k) {
            EXPECT_NE(befehle[i]->name, befehle[k]->name);
        }
    }
}

struct Bedienfall {
    std::vector<std::string> argumente;
    std::string meldung;  // part of the message on stderr
};

// Joins the KarteiTest fixture with GoogleTest's parameter interface, so that a case has both
// Kartei() and GetParam().
class Bedienfehler : public KarteiTest, public ::testing::WithParamInterface<Bedienfall> {};

// None of these calls may touch a card file: the argument check comes first.
TEST_P(Bedienfehler, EndetMitCode2UndDeutscherMeldungOhneDateienAnzulegen) {
    const Bedienfall& fall = GetParam();
    const Lauf l = Kartei(fall.argumente);
    EXPECT_EQ(l.code, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr(fall.meldung));
    // Whatever the mistake, the message must also point to the help.
    EXPECT_THAT(l.fehler, HasSubstr("Mehr dazu: kartei"));
    // Most rows name A.KRT, so a command that started writing before its arguments were checked
    // would leave one of these files behind.
    EXPECT_FALSE(DateiExistiert("A.KRT"));
    EXPECT_FALSE(DateiExistiert("A.IDX"));
    EXPECT_FALSE(DateiExistiert("A.TAG"));
    EXPECT_FALSE(DateiExistiert("vemo.idx"));
}

// No name generator is given, so GoogleTest numbers the cases by row, and a row inserted in the
// middle renumbers those behind it. Rows that look alike test different rules: "Titel" lacks the
// equals sign, "=Faust" has an empty field name, and "titel=Faust" shows that case counts in field
// names. The byte C3 opens a two-byte UTF-8 sequence that "(" cannot complete, so that text is
// malformed, whereas the check mark is valid UTF-8 without a place in Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Aufrufe, Bedienfehler,
    ::testing::Values(
        Bedienfall{{"pruefen"}, "Es fehlt die Datendatei der Kartei."},
        Bedienfall{{"pruefen", "A.KRT", "B.KRT"}, "\"B.KRT\" ist zu viel"},
        Bedienfall{{"zeigen"}, "Es fehlt die Datendatei der Kartei."},
        Bedienfall{{"zeigen", "A.KRT", "--jsn"}, "Unbekannte Option \"--jsn\""},
        Bedienfall{{"zeigen", "A.KRT", "-j"}, "Unbekannte Option \"-j\""},
        Bedienfall{{"zeigen", "A.KRT", "--json=ja"}, "nimmt keinen Wert"},
        Bedienfall{{"zeigen", "A.KRT", "--json", "--json"}, "mehrfach"},
        Bedienfall{{"zeigen", "A.KRT", "1", "2"}, "\"2\" ist zu viel"},
        Bedienfall{{"zeigen", "ROMANE"}, "endet nicht auf einen Punkt und drei Zeichen"},
        Bedienfall{{"zeigen", "a/.KRT"}, "endet nicht auf einen Punkt und drei Zeichen"},
        Bedienfall{{"hinzufuegen", "A.idx", "Titel=x"}, "Index- oder Tagdatei"},
        Bedienfall{{"hinzufuegen", "A.TAG", "Titel=x"}, "Index- oder Tagdatei"},
        Bedienfall{{"hinzufuegen"}, "Es fehlt die Datendatei der Kartei."},
        Bedienfall{{"hinzufuegen", "A.KRT", "Titel"}, "\"Titel\" hat nicht die Form Feld=Wert"},
        Bedienfall{{"hinzufuegen", "A.KRT", "=Faust"}, "Unbekanntes Feld \"\""},
        Bedienfall{{"hinzufuegen", "A.KRT", "Tittel=Faust"}, "Unbekanntes Feld \"Tittel\""},
        Bedienfall{{"hinzufuegen", "A.KRT", "titel=Faust"}, "Gemeint ist wohl \"Titel\""},
        Bedienfall{{"hinzufuegen", "A.KRT", "Markiert=2"}, "Markiert muss 1 oder 0 sein"},
        Bedienfall{{"hinzufuegen", "A.KRT", "Markiert=ja"}, "Markiert muss 1 oder 0 sein"},
        Bedienfall{{"hinzufuegen", "A.KRT", "Markiert="}, "Markiert muss 1 oder 0 sein"},
        Bedienfall{{"hinzufuegen", "A.KRT", "Titel=a", "Titel=b"},
                   "Das Feld Titel ist mehrfach angegeben"},
        Bedienfall{{"hinzufuegen", "A.KRT", "Markiert=1", "Markiert=0"},
                   "Das Feld Markiert ist mehrfach angegeben"},
        Bedienfall{{"hinzufuegen", "A.KRT", "MatchCode=", "Titel=Faust"},
                   "keinen MatchCode angegeben"},
        // A character Windows-1252 cannot hold is refused, naming the field.
        Bedienfall{{"hinzufuegen", "A.KRT", "Titel=Faust", "Autor=Goethe \xE2\x9C\x93"},
                   "Das Zeichen \"\xE2\x9C\x93\" (U+2713) im Feld Autor"},
        Bedienfall{{"hinzufuegen", "A.KRT", "Bemerkung=\xF0\x9F\x93\x9A"},
                   "(U+1F4DA) im Feld Bemerkung"},
        Bedienfall{{"hinzufuegen", "A.KRT", "Verlag=\xC3("}, "Feld Verlag ist kein gültiges UTF-8"},
        Bedienfall{{"entfernte"}, "Es fehlt die Datendatei der Kartei."},
        Bedienfall{{"entfernte", "A.KRT", "1"}, "\"1\" ist zu viel"},
        Bedienfall{{"zurueckholen", "A.KRT"}, "Es fehlen die Datendatei der Kartei und die"},
        Bedienfall{{"zurueckholen", "A.KRT", "1", "x"}, "\"x\" ist keine Datensatznummer"},
        Bedienfall{{"zurueckholen", "A.KRT", "1.5"}, "\"1.5\" ist keine Datensatznummer"},
        Bedienfall{{"zurueckholen", "A.KRT", "-1"}, "Unbekannte Option \"-1\""},
        Bedienfall{{"zurueckholen", "A.KRT", "1234567890123"}, "ist keine Datensatznummer"},
        Bedienfall{{"sichern", "A.KRT"}, "Es fehlen die Datendatei der Kartei und der Zielordner."},
        Bedienfall{{"sichern", "A.KRT", ""}, "Der Zielordner ist leer."},
        Bedienfall{{"sichern", "A.KRT", "ziel", "--datum=ja"}, "nimmt keinen Wert"}));

TEST_F(KarteiTest, DoppelstrichBeendetDieOptionen) {
    // Behind "--" an argument beginning with "-" is a file name, and "--help" is one too.
    Lauf l = Kartei({"zeigen", "--", "-X.KRT"});
    // Code 3 instead of 2 shows that the name got through the argument check and failed only when
    // the file was looked for.
    EXPECT_EQ(l.code, 3);
    EXPECT_THAT(l.fehler, StartsWith("Datei nicht gefunden"));
    EXPECT_THAT(l.fehler, HasSubstr("-X.KRT"));
    l = Kartei({"zeigen", "--json", "--", "--help"});
    // "--json" stands in front of "--" and still counts as an option. "--help" behind it is
    // checked as a file name and has no ending of a dot and three characters, hence code 2 instead
    // of the help text with code 0.
    EXPECT_EQ(l.code, 2);
    EXPECT_THAT(l.fehler, HasSubstr("endet nicht auf einen Punkt"));
}

}  // namespace
}  // namespace folian::test
