// SPDX-License-Identifier: GPL-3.0-or-later
// Round trips: a card file exported in each format of other programs and imported again gives
// the same cards (MatchCode, every field, remark, mark), byte for byte where the format can
// carry them; where it cannot, exactly the documented difference. And a Tellico collection that
// the KDE program itself has saved (from our export) reads back as Tellico left it.

#include <gtest/gtest.h>

#include "austausch/Ausfuhr.h"
#include "austausch/Einfuhr.h"
#include "tests/austausch/Austauschhilfe.h"
#include "tests/austausch/Grenzkarten.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"

namespace folian::austausch {
namespace {

using test::Kartenfelder;

std::vector<Kartenfelder> erwarteteKarten() {
    // In index order: the empty MatchCodes first, then by bytes.
    std::vector<std::pair<std::string, Kartenfelder>> karten;
    for (const test::Grenzkarte& k : test::Grenzkarten()) {
        const auto m = k.felder.find("MatchCode");
        karten.emplace_back(m == k.felder.end() ? "" : m->second,
                            test::AlsUtf8(k.markiert, k.felder));
    }
    std::stable_sort(karten.begin(), karten.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(
            a.first.begin(), a.first.end(), b.first.begin(), b.first.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
    std::vector<Kartenfelder> ergebnis;
    for (auto& [m, k] : karten) {
        ergebnis.push_back(std::move(k));
    }
    return ergebnis;
}

struct Fall {
    Format format;
    const char* datei;
    // What the format cannot carry: the field of the card (by its MatchCode) as it comes back.
    std::map<std::string, std::map<std::string, std::string>> anders;
};

TEST(Rundreise, JedesFormatGibtDieselbenKartenZurueck) {
    const std::vector<Fall> faelle{
        {Format::Jsonl, "aus.jsonl", {}},
        {Format::CsvUtf8, "aus.csv", {}},
        {Format::Tellico, "aus.tc", {}},
        // BibTeX takes a tab for a blank and knows one kind of line break only.
        {Format::Bibtex,
         "aus.bib",
         {{"Sonderzeichen {x} \\ $ % & # _ ~ ^",
           {{"Bemerkung", "einzelnes LF\r\nund CR\r\nund Tab Ende  "}}}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        test::Arbeitsverzeichnis verzeichnis;
        test::GrenzkarteiSchreiben("GRENZ");
        ASSERT_EQ(Ausfuehren(NamenAusDatendatei("GRENZ.KRT"), fall.datei, fall.format), 5);
        const test::Importlauf lauf = test::Importieren(fall.datei, fall.format, "ZURUECK");
        ASSERT_TRUE(lauf.ergebnis.geschrieben) << ::testing::PrintToString(lauf.bericht);
        std::vector<Kartenfelder> erwartet = erwarteteKarten();
        for (Kartenfelder& k : erwartet) {
            const auto a = fall.anders.find(k.count("MatchCode") ? k.at("MatchCode") : "");
            if (a != fall.anders.end()) {
                for (const auto& [feld, text] : a->second) {
                    k[feld] = text;
                }
            }
        }
        EXPECT_EQ(test::KartenLesen("ZURUECK"), erwartet);
        // Nothing lost, nothing to report card by card: only the summary.
        ASSERT_FALSE(lauf.bericht.empty());
        EXPECT_EQ(
            lauf.bericht.back().rfind("5 Karten importiert: 0 Texte gekürzt, 0 umschrieben, 0 "
                                      "Angaben in der Bemerkung, 0 nicht übernommen",
                                      0),
            0u)
            << lauf.bericht.back();
        EXPECT_EQ(test::Importieren(fall.datei, fall.format, "NOCHMAL").ergebnis.karten, 5);
    }
}

TEST(Rundreise, VonTellicoGespeicherteSammlungKommtSoZurueckWieTellicoSieHinterliess) {
    // tellico-gespeichert.tc: the export of the cards above, opened in Tellico 3.4 and saved
    // there under a new name. Tellico drops empty values and the blanks at a value's ends, sets
    // an ISBN's check digit right and writes its hyphens; everything else comes back.
    test::Arbeitsverzeichnis verzeichnis;
    const test::Importlauf lauf =
        test::Importieren(test::Testdaten("tellico-gespeichert.tc"), Format::Tellico, "T");
    ASSERT_TRUE(lauf.ergebnis.geschrieben) << ::testing::PrintToString(lauf.bericht);
    std::vector<Kartenfelder> erwartet = erwarteteKarten();
    // The empty card has no value left: it is not taken. The card without MatchCode gets the
    // one the save proposes.
    erwartet.erase(erwartet.begin(), erwartet.begin() + 2);
    Kartenfelder ohneMatchCode =
        test::AlsUtf8(0, {{"Titel", "Ohne MatchCode"}, {"Autor", "Anonym"}});
    ohneMatchCode["MatchCode"] = "Ohne MatchCode";
    erwartet.insert(erwartet.begin() + 2, ohneMatchCode);
    erwartet[0]["ISBN"] = "978-3-351-03117-6";
    erwartet[1]["ISBN"] = "1-11111-111-1";
    erwartet[3]["Untertitel"] = "zwei  Leer zeichen";
    erwartet[3]["Bemerkung"] = "einzelnes LF\nund CR\rund Tab\tEnde";
    EXPECT_EQ(test::KartenLesen("T"), erwartet);
    EXPECT_NE(std::find(lauf.bericht.begin(), lauf.bericht.end(),
                        "Eintrag 2 (id 2, Zeile 68) nicht übernommen: der Eintrag enthält keine "
                        "Angaben."),
              lauf.bericht.end())
        << ::testing::PrintToString(lauf.bericht);
}

}  // namespace
}  // namespace folian::austausch
