// SPDX-License-Identifier: GPL-3.0-or-later
// kartei import and export with the formats of other programs: the format named or recognised,
// the report on standard error with its counts on the last line, the exit codes of bad input
// (nothing written) and of --teilweise, adding with --hinzufuegen, and the ASCII export left to
// the ASCII import.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

void TextSchreiben(const std::string& name, const std::string& text) {
    DateiSchreiben(name, Bytes(text.begin(), text.end()));
}

class AustauschTest : public KarteiTest {};

TEST_F(AustauschTest, ExportUndImportJedesFormatsDerKommandozeile) {
    EinfacheKartei("K", {"Alpha", "Beta"}, 1);
    for (const char* format : {"tellico", "bibtex", "csv-utf8", "jsonl"}) {
        SCOPED_TRACE(format);
        const std::string ziel = std::string("aus.") + format;
        const Lauf aus = Kartei({"export", "K.KRT", ziel, "--format", format});
        ASSERT_EQ(aus.code, 0) << aus.fehler;
        EXPECT_THAT(aus.aus, StartsWith("2 Karten exportiert ("));
        const std::string neu = std::string("N") + format + ".KRT";
        const Lauf ein = Kartei({"import", ziel, neu});
        ASSERT_EQ(ein.code, 0) << ein.fehler;
        EXPECT_THAT(ein.aus, HasSubstr("(erkannt)"));
        EXPECT_THAT(Zeilen(ein.fehler).back(), StartsWith("2 Karten importiert: 0 Texte gekürzt"));
        EXPECT_EQ(DateiLesen(neu), DateiLesen("K.KRT"));
    }
    const Lauf falsch = Kartei({"export", "K.KRT", "x", "--format", "goodreads"});
    EXPECT_EQ(falsch.code, 2);
    EXPECT_THAT(falsch.fehler, HasSubstr("möglich sind csv-utf8, tellico, bibtex, jsonl"));
}

TEST_F(AustauschTest, UnlesbaresSchreibtNichtsAusserMitTeilweise) {
    TextSchreiben("q.bib", "@book{a, title={Gut}}\n@book{b, title={Schlecht\n");
    const Lauf streng = Kartei({"import", "q.bib", "N.KRT"});
    EXPECT_EQ(streng.code, 2);
    EXPECT_THAT(streng.fehler,
                HasSubstr("Eintrag 2 (@book{b}, Zeile 2): Der Eintrag ist fehlerhaft"));
    EXPECT_THAT(streng.fehler, HasSubstr("wegen der Fehler ist nichts geschrieben"));
    EXPECT_THAT(Zeilen(streng.fehler).back(), HasSubstr("--teilweise"));
    EXPECT_FALSE(DateiExistiert("N.KRT"));

    const Lauf teilweise = Kartei({"import", "q.bib", "N.KRT", "--teilweise"});
    EXPECT_EQ(teilweise.code, 1);
    EXPECT_THAT(Zeilen(teilweise.fehler).back(),
                StartsWith("1 Karte importiert: 0 Texte gekürzt, 0 umschrieben, 0 Angaben in der "
                           "Bemerkung, 0 nicht übernommen, 1 Eintrag unlesbar"));

    TextSchreiben("leer.xml", "<?xml version=\"1.0\"?>\n<andere/>\n");
    const Lauf unbekannt = Kartei({"import", "leer.xml", "M.KRT"});
    EXPECT_EQ(unbekannt.code, 2);
    EXPECT_THAT(unbekannt.fehler, HasSubstr("eine XML-Datei mit dem Wurzelelement <andere>"));
}

TEST_F(AustauschTest, HinzufuegenZurBestehendenKarteiMitDublettenwahl) {
    EinfacheKartei("K", {"Alpha", "Beta"});
    TextSchreiben("neu.jsonl",
                  "{\"MatchCode\": \"Gamma\", \"Titel\": \"Gamma\"}\n"
                  "{\"MatchCode\": \"Beta\"}\n");
    const Lauf ohne = Kartei({"import", "neu.jsonl", "K.KRT"});
    EXPECT_EQ(ohne.code, 2);
    EXPECT_THAT(ohne.fehler, HasSubstr("--hinzufuegen"));

    const Lauf lauf =
        Kartei({"import", "neu.jsonl", "K.KRT", "--hinzufuegen", "--dubletten", "hinzufuegen"});
    ASSERT_EQ(lauf.code, 0) << lauf.fehler;
    const Lauf zeigen = Kartei({"pruefen", "K.KRT"});
    EXPECT_EQ(zeigen.code, 0);
    EXPECT_THAT(zeigen.aus, HasSubstr("4 Karten"));
    EXPECT_EQ(Kartei({"import", "neu.jsonl", "Neu.KRT", "--dubletten", "fragen"}).code, 2);
}

TEST_F(AustauschTest, AsciiExportBleibtBeimAsciiImport) {
    EinfacheKartei("K", {"Alpha", "Beta"});
    ASSERT_EQ(Kartei({"export", "K.KRT", "k.asc", "--trenner", "tab"}).code, 0);
    const Lauf ein = Kartei({"import", "k.asc", "N.KRT"});
    ASSERT_EQ(ein.code, 0) << ein.fehler;
    EXPECT_THAT(ein.aus, StartsWith("Format: Trennzeichen Tabulator (erkannt)"));
}

}  // namespace
}  // namespace folian::test
