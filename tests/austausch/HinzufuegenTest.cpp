// SPDX-License-Identifier: GPL-3.0-or-later
// Adding imported cards to a card file that has cards: their place in the index (behind equal
// MatchCodes), their records behind the data file's end, the duplicate check (skip, add, ask),
// and all or nothing: a cancelled or failed addition leaves the card file byte for byte as it
// was.

#include <gtest/gtest.h>

#include "austausch/Einfuhr.h"
#include "store/Kartenpruefung.h"
#include "store/Sammelzugang.h"
#include "tests/austausch/Austauschhilfe.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian::austausch {
namespace {

class HinzufuegenTest : public ::testing::Test {
  protected:
    test::Arbeitsverzeichnis verzeichnis;
    const Kartendateien dateien = NamenAusDatendatei("K.KRT");

    void SetUp() override {
        // Three cards; record 2 is a card removed long ago that no entry refers to.
        test::KarteiSchreiben(
            "K",
            {test::Kartensatz(0,
                              {{"MatchCode", "A"}, {"Titel", "Alt A"}, {"ISBN", "3-446-12345-8"}}),
             test::Kartensatz(0, {{"MatchCode", "C"}, {"Titel", "Alt C"}}),
             test::Kartensatz(0, {{"MatchCode", "Z"}, {"Titel", "Entfernt"}}),
             test::Kartensatz(1, {{"MatchCode", "E"}, {"Titel", "Alt E"}, {"Autor", "Ende"}})},
            {{"A", 0}, {"C", 1}, {"E", 3}}, 2);
        test::TextSchreiben(
            "neu.jsonl",
            "{\"MatchCode\": \"B\", \"Titel\": \"Neu B\"}\n"
            "{\"MatchCode\": \"A\", \"Titel\": \"Neu A\"}\n"
            "{\"MatchCode\": \"X\", \"Titel\": \"Gleiche ISBN\", \"ISBN\": \"9783446123458\"}\n"
            "{\"MatchCode\": \"Y\", \"Titel\": \"Alt E\", \"Autor\": \"ENDE\"}\n");
    }

    std::vector<test::Bytes> stand() const {
        return {test::DateiLesen("K.KRT"), test::DateiLesen("K.IDX"), test::DateiLesen("K.TAG")};
    }
    std::vector<std::string> matchCodes() const {
        std::vector<std::string> m;
        for (const auto& k : test::KartenLesen("K")) {
            m.push_back(k.at("MatchCode") + "=" + k.at("Titel"));
        }
        return m;
    }
};

TEST_F(HinzufuegenTest, NeueKartenHinterGleichenMatchCodesUndHinterDemDatendateiende) {
    const test::Importlauf lauf =
        test::Importieren("neu.jsonl", Format::Jsonl, "K", false, true, Dublettenwahl::Hinzufuegen);
    ASSERT_TRUE(lauf.ergebnis.geschrieben) << ::testing::PrintToString(lauf.bericht);
    EXPECT_EQ(lauf.ergebnis.karten, 4);
    EXPECT_EQ(matchCodes(), (std::vector<std::string>{"A=Alt A", "A=Neu A", "B=Neu B", "C=Alt C",
                                                      "E=Alt E", "X=Gleiche ISBN", "Y=Alt E"}));
    // The removed card's record stays; the new ones follow the four records.
    const test::Bytes daten = test::DateiLesen("K.KRT");
    ASSERT_EQ(daten.size(), 8u * 1005);
    EXPECT_EQ(daten[2 * 1005 + 3], 'Z');
    EXPECT_EQ(daten[4 * 1005 + 3], 'B');
    EXPECT_TRUE(KarteiPruefen(dateien).Ok());
}

TEST_F(HinzufuegenTest, DublettenNachIsbnUndTitelMitAutorUeberspringenOderFragen) {
    const test::Importlauf lauf = test::Importieren("neu.jsonl", Format::Jsonl, "K", false, true,
                                                    Dublettenwahl::Ueberspringen);
    EXPECT_EQ(matchCodes(),
              (std::vector<std::string>{"A=Alt A", "A=Neu A", "B=Neu B", "C=Alt C", "E=Alt E"}));
    EXPECT_NE(std::find(lauf.bericht.begin(), lauf.bericht.end(),
                        "Zeile 3 (\u201EX\u201C) nicht übernommen: dasselbe Buch wie Karte 1 "
                        "(\u201EA\u201C)."),
              lauf.bericht.end())
        << ::testing::PrintToString(lauf.bericht);
    EXPECT_EQ(lauf.bericht.back().find("2 Dubletten übersprungen"),
              lauf.bericht.back().find("2 D"));

    // Asked: the first duplicate is added, the second skipped.
    test::KarteiSchreiben(
        "L",
        {test::Kartensatz(0, {{"MatchCode", "A"}, {"Titel", "Alt A"}, {"ISBN", "3-446-12345-8"}})},
        {{"A", 0}}, 0);
    Verlustbericht bericht([](std::string_view) {});
    Einfuhrauftrag auftrag;
    auftrag.quelle = "neu.jsonl";
    auftrag.format = Format::Jsonl;
    auftrag.ziel = NamenAusDatendatei("L.KRT");
    auftrag.hinzufuegen = true;
    auftrag.dubletten = Dublettenwahl::Fragen;
    std::vector<std::string> gefragt;
    Einfuhrbegleitung begleitung;
    begleitung.dublette = [&](const TKarte& neu, const std::vector<Dublette>& vorhanden) {
        gefragt.push_back(std::string(neu.Text(Feld::MatchCode)) + " wie " +
                          vorhanden.front().matchCode);
        return gefragt.size() == 1 ? Dublettenantwort::Hinzufuegen
                                   : Dublettenantwort::Ueberspringen;
    };
    EXPECT_EQ(Einfuehren(auftrag, bericht, begleitung).karten, 4);
    EXPECT_EQ(gefragt, (std::vector<std::string>{"X wie A"}));
}

TEST_F(HinzufuegenTest, AbgebrochenLaesstDieKarteiByteFuerByteWieSieWar) {
    const std::vector<test::Bytes> vorher = stand();
    Verlustbericht bericht([](std::string_view) {});
    Einfuhrauftrag auftrag;
    auftrag.quelle = "neu.jsonl";
    auftrag.format = Format::Jsonl;
    auftrag.ziel = dateien;
    auftrag.hinzufuegen = true;
    Einfuhrbegleitung begleitung;
    int gefragt = 0;
    // The cancel comes after the cards were read, before anything is taken in.
    begleitung.abbrechen = [&] { return ++gefragt > 1; };
    const Einfuhrergebnis ergebnis = Einfuehren(auftrag, bericht, begleitung);
    EXPECT_TRUE(ergebnis.abgebrochen);
    EXPECT_FALSE(ergebnis.geschrieben);
    EXPECT_EQ(stand(), vorher);

    // The store's addition abandoned after its records were written.
    {
        Sammelzugang zugang(dateien);
        TKarte k;
        k.TextSetzen(Feld::MatchCode, "Verworfen");
        for (int i = 0; i < 300; ++i) {
            zugang.Karte(k);
        }
    }
    EXPECT_EQ(stand(), vorher);
}

}  // namespace
}  // namespace folian::austausch
