// SPDX-License-Identifier: GPL-3.0-or-later
// The ISBN check and the duplicates from the command line: kartei pruefen --isbn,
// kartei dubletten and the refusal of kartei hinzufuegen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/cli/JsonLeser.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

// Five cards: Faust twice (ISBN-10 and Titel/Autor in other spelling), a Müller twice by
// title and author, and a wrong check digit.
class DublettenKartei : public KarteiTest {
  protected:
    void SetUp() override {
        const std::vector<std::vector<std::string>> karten = {
            {"MatchCode=Faust 1", "Titel=Faust", "Autor=Goethe", "ISBN=3-16-148410-X"},
            {"MatchCode=Brueder", "Titel=Die Brüder", "Autor=Müller"},
            {"MatchCode=Faust 2", "Titel=FAUST", "Autor=Goe the", "ISBN=978-3-16-148410-0"},
            {"MatchCode=Falsch", "Titel=Gedichte", "ISBN=3-446-12345-9"},
            {"MatchCode=Brueder 2", "Titel=Die Brueder", "Autor=MUELLER"},
        };
        for (const auto& k : karten) {
            std::vector<std::string> argumente{"hinzufuegen", "B.KRT"};
            argumente.insert(argumente.end(), k.begin(), k.end());
            argumente.push_back("--dublette-erlauben");
            const Lauf l = Kartei(argumente);
            ASSERT_EQ(l.code, 0) << l.fehler;
        }
    }
};

TEST_F(DublettenKartei, PruefenIsbnNenntDieFalschePruefziffer) {
    const Lauf l = Kartei({"pruefen", "B.KRT", "--isbn"});
    EXPECT_EQ(l.code, 1);
    // Index order: Brueder, Brueder 2, Falsch, Faust 1, Faust 2.
    EXPECT_EQ(l.aus,
              "Position 3, MatchCode \"Falsch\": ISBN \"3-446-12345-9\": Die Prüfziffer ist "
              "falsch, richtig wäre 8.\n");
    const Lauf ok = Kartei({"hinzufuegen", "OK.KRT", "Titel=A", "ISBN=0-306-40615-2"});
    ASSERT_EQ(ok.code, 0);
    EXPECT_EQ(Kartei({"pruefen", "OK.KRT", "--isbn"}).aus, "ok: keine fehlerhafte ISBN\n");
}

TEST_F(DublettenKartei, DublettenAlsTextUndJson) {
    const Lauf l = Kartei({"dubletten", "B.KRT"});
    EXPECT_EQ(l.code, 1);
    EXPECT_EQ(l.aus,
              "gleicher Titel und Autor:\n"
              "  Position 1, MatchCode \"Brueder\", Titel \"Die Brüder\", Autor \"Müller\", "
              "ISBN \"\"\n"
              "  Position 2, MatchCode \"Brueder 2\", Titel \"Die Brueder\", Autor \"MUELLER\", "
              "ISBN \"\"\n"
              "\n"
              "gleiche ISBN, gleicher Titel und Autor:\n"
              "  Position 4, MatchCode \"Faust 1\", Titel \"Faust\", Autor \"Goethe\", "
              "ISBN \"3-16-148410-X\"\n"
              "  Position 5, MatchCode \"Faust 2\", Titel \"FAUST\", Autor \"Goe the\", "
              "ISBN \"978-3-16-148410-0\"\n"
              "\n"
              "2 Gruppen, 4 Karten\n");
    const Lauf j = Kartei({"dubletten", "B.KRT", "--json"});
    EXPECT_EQ(j.code, 1);
    const JsonWert gruppen = JsonLesen(j.aus);
    ASSERT_EQ(gruppen.feld.size(), 2U);
    EXPECT_EQ(gruppen.feld[1]["Grund"].feld.size(), 2U);
    EXPECT_EQ(gruppen.feld[1]["Karten"].feld[1]["Position"].zahl, 5);
    EXPECT_EQ(gruppen.feld[1]["Karten"].feld[1]["ISBN"].text, "978-3-16-148410-0");

    ASSERT_EQ(Kartei({"hinzufuegen", "EINZELN.KRT", "Titel=A"}).code, 0);
    EXPECT_EQ(Kartei({"dubletten", "EINZELN.KRT"}).aus, "keine Dubletten\n");
    EXPECT_EQ(Kartei({"dubletten", "EINZELN.KRT", "--json"}).aus, "[]\n");
    EXPECT_EQ(Kartei({"dubletten", "FEHLT.KRT"}).code, 3);
}

TEST_F(DublettenKartei, HinzufuegenLehntDubletteAbUndNenntDieKarte) {
    const Dateistand vorher = StandLesen({"B"});
    const Lauf l = Kartei({"hinzufuegen", "B.KRT", "Titel=Neu", "ISBN=316148410X"});
    EXPECT_EQ(l.code, 2);
    EXPECT_THAT(l.fehler, HasSubstr("Position 4, MatchCode \"Faust 1\" (gleiche ISBN)"));
    EXPECT_THAT(l.fehler, HasSubstr("Position 5, MatchCode \"Faust 2\" (gleiche ISBN)"));
    EXPECT_THAT(l.fehler, HasSubstr("--dublette-erlauben"));
    EXPECT_EQ(StandLesen({"B"}), vorher);

    const Lauf t = Kartei({"hinzufuegen", "B.KRT", "Titel=die brüder", "Autor=Mueller"});
    EXPECT_EQ(t.code, 2);
    EXPECT_THAT(t.fehler, HasSubstr("(gleicher Titel und Autor)"));

    const Lauf erlaubt =
        Kartei({"hinzufuegen", "B.KRT", "Titel=Neu", "ISBN=316148410X", "--dublette-erlauben"});
    EXPECT_EQ(erlaubt.code, 0) << erlaubt.fehler;
    EXPECT_EQ(erlaubt.fehler, "");
}

TEST_F(KarteiTest, HinzufuegenMitFalscherPruefzifferSpeichertMitHinweis) {
    const Lauf l = Kartei({"hinzufuegen", "P.KRT", "Titel=A", "ISBN=978-3-16-148410-1"});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.fehler,
              "Hinweis: Die ISBN \"978-3-16-148410-1\" ist fehlerhaft: Die Prüfziffer ist falsch, "
              "richtig wäre 0.\n");
    EXPECT_THAT(Kartei({"zeigen", "P.KRT", "1"}).aus, HasSubstr("ISBN: 978-3-16-148410-1\n"));
}

}  // namespace
}  // namespace folian::test
