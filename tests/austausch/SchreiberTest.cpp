// SPDX-License-Identifier: GPL-3.0-or-later
// The writers, byte for byte: the export of the cards in Grenzkarten.h in each format against
// the file it must give (daten/grenzkarten.*, read through before it was taken as the
// reference; the Tellico collection is what Tellico 3.4 opens and saves, see RundreiseTest).

#include <gtest/gtest.h>

#include "austausch/Ausfuhr.h"
#include "austausch/tellico/Zip.h"
#include "tests/austausch/Austauschhilfe.h"
#include "tests/austausch/Grenzkarten.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"

namespace folian::austausch {
namespace {

std::string mitgliedLesen(const std::string& archiv, const std::string& mitglied) {
    Zipquelle quelle(archiv, mitglied);
    std::string text;
    char puffer[4096];
    for (std::size_t n; (n = quelle.Lesen(puffer, sizeof puffer)) > 0;) {
        text.append(puffer, n);
    }
    return text;
}

TEST(Schreiber, JedesFormatSchreibtGenauDieseBytes) {
    const std::vector<std::pair<Format, std::string>> faelle{
        {Format::Bibtex, "grenzkarten.bib"},
        {Format::CsvUtf8, "grenzkarten.csv"},
        {Format::Jsonl, "grenzkarten.jsonl"},
        {Format::Tellico, "grenzkarten-tellico.xml"},
    };
    for (const auto& [format, erwartet] : faelle) {
        SCOPED_TRACE(erwartet);
        test::Arbeitsverzeichnis verzeichnis;
        test::GrenzkarteiSchreiben("GRENZ");
        ASSERT_EQ(Ausfuehren(NamenAusDatendatei("GRENZ.KRT"), "aus", format), 5);
        const test::Bytes soll = test::DateiLesen(test::Testdaten(erwartet));
        const std::string ist = format == Format::Tellico ? mitgliedLesen("aus", "tellico.xml")
                                                          : test::TextLesen("aus");
        EXPECT_EQ(ist, std::string(soll.begin(), soll.end()));
    }
}

TEST(Schreiber, ZielEntstehtErstVollstaendigUndUnbekanntesFormatWirdAbgelehnt) {
    test::Arbeitsverzeichnis verzeichnis;
    test::GrenzkarteiSchreiben("GRENZ");
    test::TextSchreiben("alt.bib", "alt");
    Ausfuhrbegleitung begleitung;
    begleitung.abbrechen = [] { return true; };
    // Cancelled before the end: the old file stays (five cards are too few to be asked; the
    // check for the cancel comes every 256 cards), so ask at once with a card file of 600.
    std::vector<test::Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (int i = 0; i < 600; ++i) {
        const std::string m = "K" + std::to_string(1000 + i);
        saetze.push_back(test::Kartensatz(0, {{"MatchCode", m}}));
        index.emplace_back(m, i);
    }
    test::KarteiSchreiben("GROSS", saetze, index, 599);
    EXPECT_EQ(Ausfuehren(NamenAusDatendatei("GROSS.KRT"), "alt.bib", Format::Bibtex, begleitung),
              -1);
    EXPECT_EQ(test::TextLesen("alt.bib"), "alt");
    EXPECT_ANY_THROW(Ausfuehren(NamenAusDatendatei("GRENZ.KRT"), "x", Format::Goodreads));
}

}  // namespace
}  // namespace folian::austausch
