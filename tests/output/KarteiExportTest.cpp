// SPDX-License-Identifier: GPL-3.0-or-later
// `kartei export` writes the same bytes as the card window's export, for every separator and
// quoting, and refuses calls it cannot carry out.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Befehl.h"
#include "cli/KarteiAusfuehren.h"
#include "output/AsciiExport.h"
#include "store/TKartei.h"
#include "tests/output/Druckkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::BeschrifteteKarte;
using test::Testkarte;

class KarteiExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Testkarte besonders{1,
                            {{"MatchCode", "M\xFCller"},
                             {"Titel", "Krieg, Frieden; \"Teil\"\teins"},
                             {"Bemerkung", "nicht exportiert"}}};
        dateien = test::KarteiAus("k", {besonders, BeschrifteteKarte(), Testkarte{}});
    }
    int Kartei(const std::vector<std::string>& argumente) {
        aus.str({});
        fehler.str({});
        return cli::KarteiAusfuehren(argumente, aus, fehler);
    }

    test::Arbeitsverzeichnis verzeichnis;
    Kartendateien dateien;
    std::ostringstream aus;
    std::ostringstream fehler;
};

TEST_F(KarteiExportTest, GibtDieBytesDesFensterexportsInJederVariante) {
    struct Fall {
        const char* name;
        char zeichen;
    };
    for (const Fall t : {Fall{"tab", '\t'}, Fall{"komma", ','}, Fall{"semikolon", ';'}}) {
        for (const bool quoted : {false, true}) {
            TKartei kartei;
            kartei.DateienSetzen(dateien);
            ExportiereAscii(kartei, "fenster.ASC", t.zeichen, quoted);
            std::vector<std::string> argumente{"export", "k.KRT", "werkzeug.ASC", "--trenner",
                                               t.name};
            if (quoted) {
                argumente.push_back("--anfuehrungszeichen");
            }
            ASSERT_EQ(Kartei(argumente), cli::Ausgang::Erfolg) << fehler.str();
            EXPECT_EQ(test::DateiLesen("werkzeug.ASC"), test::DateiLesen("fenster.ASC"))
                << t.name << quoted;
            EXPECT_EQ(aus.str(), "3 Karten exportiert\n");
        }
    }
}

TEST_F(KarteiExportTest, Rfc4180QuotiertNurDasNoetige) {
    ASSERT_EQ(Kartei({"export", "k.KRT", "k.csv", "--trenner=komma", "--rfc4180"}),
              cli::Ausgang::Erfolg)
        << fehler.str();
    const std::string text = test::TextLesen("k.csv");
    const std::string ersteKarte = text.substr(text.find("\r\n") + 2);
    EXPECT_EQ(ersteKarte.substr(0, ersteKarte.find("\r\n")),
              "M\xFCller,\"Krieg, Frieden; \"\"Teil\"\"\teins\"" + std::string(16, ','));
}

TEST_F(KarteiExportTest, KodierungUtf8WieImFensterWindows1252AlsVorgabe) {
    TKartei kartei;
    kartei.DateienSetzen(dateien);
    ExportiereAscii(kartei, "fenster.ASC", ',', false, Kodierung::Utf8);
    ASSERT_EQ(Kartei({"export", "k.KRT", "utf8.ASC", "--trenner", "komma", "--kodierung", "utf-8"}),
              cli::Ausgang::Erfolg)
        << fehler.str();
    EXPECT_EQ(test::DateiLesen("utf8.ASC"), test::DateiLesen("fenster.ASC"));
    EXPECT_NE(test::TextLesen("utf8.ASC").find("M\xC3\xBCller,"), std::string::npos);

    ASSERT_EQ(Kartei({"export", "k.KRT", "ansi.ASC", "--trenner", "komma", "--kodierung",
                      "windows-1252"}),
              cli::Ausgang::Erfolg);
    ASSERT_EQ(Kartei({"export", "k.KRT", "vorgabe.ASC", "--trenner", "komma"}),
              cli::Ausgang::Erfolg);
    EXPECT_EQ(test::DateiLesen("ansi.ASC"), test::DateiLesen("vorgabe.ASC"));
    EXPECT_NE(test::TextLesen("ansi.ASC").find("M\xFCller,"), std::string::npos);
}

TEST_F(KarteiExportTest, FalscheAufrufeSindBedienfehler) {
    for (const auto& argumente : std::vector<std::vector<std::string>>{
             {"export", "k.KRT", "z.ASC"},
             {"export", "k.KRT", "z.ASC", "--trenner", "pipe"},
             {"export", "k.KRT", "--trenner", "tab"},
             {"export", "k.KRT", "z.ASC", "--trenner", "tab", "--zeilen"},
             {"export", "k.KRT", "z.ASC", "--trenner", "tab", "--kodierung", "latin1"}}) {
        EXPECT_EQ(Kartei(argumente), cli::Ausgang::Bedienfehler) << argumente.back();
        EXPECT_FALSE(fehler.str().empty());
        EXPECT_FALSE(test::DateiExistiert("z.ASC"));
    }
}

TEST_F(KarteiExportTest, FehlendeKarteiIstDateifehler) {
    EXPECT_EQ(Kartei({"export", "fehlt.KRT", "z.ASC", "--trenner", "tab"}),
              cli::Ausgang::Dateifehler);
    EXPECT_FALSE(test::DateiExistiert("z.ASC"));
}

}  // namespace
}  // namespace folian
