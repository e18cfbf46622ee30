// SPDX-License-Identifier: GPL-3.0-or-later
// The shelf list and the insurance inventory as printed lines: places and subjects in German order
// (numbers by value, case aside: "regal 2" and "Regal 2" are one place, named as its first card
// has it), cards in German order within them, those without a place or subject last, values and
// sums in euro with DM converted, unreadable prices named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sammlung/Regalliste.h"
#include "store/Windows1252.h"
#include "tests/output/Druckkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/AufzeichnendesGeraet.h"

namespace folian {
namespace {

std::string cp(const char* utf8) {
    return Utf8NachCp1252(utf8).text;
}

std::vector<std::string> utf8(const std::vector<std::string>& zeilen) {
    std::vector<std::string> aus;
    for (const std::string& z : zeilen) {
        aus.push_back(Cp1252NachUtf8(z));
    }
    return aus;
}

class RegallisteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<test::Testkarte> karten{
            {0,
             {{"MatchCode", "Zweig"},
              {"Titel", "Schachnovelle"},
              {"Autor", "Zweig, Stefan"},
              {"Standort", "Regal 10"},
              {"Sachgebiet", "Novelle"},
              {"Preis", "DM 9,00"}}},
            {0,
             {{"MatchCode", cp("Ärger")},
              {"Titel", cp("Ärger im Paradies")},
              {"Standort", "regal 2"},
              {"Sachgebiet", "Roman"},
              {"Preis", "19,90 \x80"}}},
            {0,
             {{"MatchCode", "Apfel"},
              {"Titel", "Apfelbaum"},
              {"Standort", "Regal 2"},
              {"Sachgebiet", "Roman"},
              {"Preis", "ca. 20"}}},
            {0, {{"MatchCode", "Ohne"}, {"Titel", ""}, {"Sachgebiet", ""}, {"Preis", "5,-"}}},
            {0,
             {{"MatchCode", "Leer"},
              {"Titel", "Leeres Buch"},
              {"Standort", "Regal 2"},
              {"Sachgebiet", "Roman"}}},
        };
        dateien = test::KarteiAus("REGAL", karten);
    }
    test::Arbeitsverzeichnis verzeichnis;
    Kartendateien dateien;
    AufzeichnendesGeraet geraet;
};

TEST_F(RegallisteTest, NachStandortInDeutscherOrdnung) {
    DruckeRegalliste(dateien, "REGAL.KRT", {2026, 3, 1}, geraet);
    const AufgezeichneterAuftrag& a = geraet.Letzter();
    EXPECT_TRUE(a.geschlossen);
    EXPECT_EQ(a.name, "Folian - Regalliste");
    EXPECT_EQ(utf8(a.zeilen),
              (std::vector<std::string>{
                  "Regalliste nach Standort: REGAL.KRT", "Stand: 01.03.2026, 5 Karten",
                  std::string(103, '-'), "", "Regal 2 (3 Karten)", "\tApfelbaum",
                  "\tÄrger im Paradies", "\tLeeres Buch", "", "Regal 10 (1 Karte)",
                  "\tSchachnovelle, Zweig, Stefan", "", "(ohne Standort) (1 Karte)", "\tOhne"}));
}

TEST_F(RegallisteTest, InventarMitWertJeSachgebietUndGesamtwert) {
    DruckeVersicherungsinventar(dateien, "REGAL.KRT", {2026, 3, 1}, Waehrung::Euro, geraet);
    EXPECT_EQ(utf8(geraet.Letzter().zeilen),
              (std::vector<std::string>{
                  "Versicherungsinventar: REGAL.KRT",
                  "Stand: 01.03.2026",
                  std::string(103, '-'),
                  "",
                  "Sachgebiet: Novelle",
                  "\t4,60 €\tSchachnovelle, Zweig, Stefan (DM 9,00)",
                  "Summe Novelle: 4,60 € (1 Karte, 1 mit Preis)",
                  "",
                  "Sachgebiet: Roman",
                  "\tunlesbar\tApfelbaum (ca. 20)",
                  "\t19,90 €\tÄrger im Paradies",
                  "\tohne Preis\tLeeres Buch",
                  "Summe Roman: 19,90 € (3 Karten, 1 mit Preis)",
                  "",
                  "Sachgebiet: (ohne Sachgebiet)",
                  "\t5,00 €\tOhne (5,-)",
                  "Summe (ohne Sachgebiet): 5,00 € (1 Karte, 1 mit Preis)",
                  "",
                  std::string(103, '-'),
                  "Gesamtwert der Sammlung: 29,50 €",
                  "5 Karten, davon 3 mit lesbarem Preis, 1 ohne Preis, 1 mit unlesbarem Preis.",
                  "DM zu 1,95583 DM je Euro umgerechnet; Preise ohne Währung als Euro gezählt."}));
}

TEST_F(RegallisteTest, OhneDateienKeinAuftrag) {
    EXPECT_ANY_THROW(DruckeRegalliste(NamenAusNeuemNamen("FEHLT"), "x", {2026, 1, 1}, geraet));
    EXPECT_TRUE(geraet.Auftraege().empty());
}

}  // namespace
}  // namespace folian
