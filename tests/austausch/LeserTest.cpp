// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of other programs' files, each on a file built after its program's description:
// which card each entry gives (in index order), and what the report says it lost.

#include <gtest/gtest.h>

#include <QString>

#include "austausch/Format.h"
#include "tests/austausch/Austauschhilfe.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"

namespace folian::austausch {
namespace {

using test::Kartenfelder;

class LeserTest : public ::testing::Test {
  protected:
    test::Arbeitsverzeichnis verzeichnis;

    // Imports `datei` and compares the cards; returns the report.
    std::vector<std::string> pruefen(const std::string& datei, Format format,
                                     const std::vector<Kartenfelder>& erwartet) {
        EXPECT_EQ(FormatErkennen(datei).format, format);
        const test::Importlauf lauf = test::Importieren(datei, format, "K", true);
        EXPECT_TRUE(lauf.ergebnis.geschrieben) << ::testing::PrintToString(lauf.bericht);
        EXPECT_EQ(test::KartenLesen("K"), erwartet);
        return lauf.bericht;
    }
};

TEST_F(LeserTest, GoodreadsMitReiheImTitelIsbnAlsFormelUndRegalen) {
    const auto bericht =
        pruefen(test::Testdaten("goodreads_library_export.csv"), Format::Goodreads,
                {
                    {{"MatchCode", "Pan Tadeusz"},
                     {"Titel", "Pan Tadeusz"},
                     {"Autor", "Mickiewicz, Adam"},
                     {"Verlag", "Wydawnictwo Lódz"},
                     {"ISBN", "8373271890"},
                     {"Jahr", "1834"},
                     {"Sachgebiet", "poezja; klasyka"},
                     {"Bemerkung", "Bewertung: 4\r\nLesestand: read\r\nEinband: Paperback"},
                     {"Markiert", "0"}},
                    {{"MatchCode", "Sapiens, A Brief History of Humankind"},
                     {"Titel", "Sapiens"},
                     {"Untertitel", "A Brief History of Humankind"},
                     {"Autor", "Harari, Yuval Noah; John Purcell; Haim Watzman"},
                     {"Verlag", "Harper"},
                     {"ISBN", "9780062316097"},
                     {"Jahr", "2015"},
                     {"Seiten", "443"},
                     {"Bemerkung", "Lesestand: to-read\r\nEinband: Hardcover"},
                     {"Markiert", "0"}},
                    {{"MatchCode", "The Fellowship of the Ring"},
                     {"Titel", "The Fellowship of the Ring"},
                     {"Autor", "Tolkien, J.R.R."},
                     {"Verlag", "Houghton Mifflin Harcourt"},
                     {"Reihe", "The Lord of the Rings"},
                     {"Band", "1"},
                     {"ISBN", "9780618346257"},
                     {"Jahr", "2003"},
                     {"Seiten", "398"},
                     {"Sachgebiet", "fantasy"},
                     {"Bemerkung",
                      "Geschenk von Oma\r\nBewertung: 5\r\nLesestand: read\r\nGelesen am: "
                      "2019/08/02\r\nEinband: Paperback\r\nRezension: Ein Klassiker."},
                     {"Markiert", "0"}},
                });
    EXPECT_EQ(bericht.at(0),
              "Zeile 4 (\u201EPan Tadeusz\u201C): Verlag: \u201E\u0141\u201C \u2192 "
              "\u201EL\u201C, \u201E\u017A\u201C \u2192 \u201Ez\u201C.");
    EXPECT_EQ(bericht.back().rfind("3 Karten importiert: 0 Texte gekürzt, 1 umschrieben, 10 "
                                   "Angaben in der Bemerkung, 0 nicht übernommen",
                                   0),
              0u)
        << bericht.back();
}

TEST_F(LeserTest, LibraryThingAlsUtf16MitByteOrderMark) {
    // The tab-delimited export of LibraryThing, as its older versions wrote it: UTF-16 LE.
    const std::string kopf =
        "Book Id\tTitle\tSort Character\tPrimary Author\tPrimary Author Role\tSecondary "
        "Author\tSecondary Author Roles\tPublication\tDate\tReview\tRating\tComment\tPrivate "
        "Comment\tSummary\tMedia\tPhysical Description\tWeight\tHeight\tThickness\tLength\t"
        "Dimensions\tPage Count\tLCCN\tAcquired\tDate Started\tDate Read\tBarcode\tBCID\tTags\t"
        "Collections\tLanguages\tOriginal Languages\tLC Classification\tISBN\tISBNs\tSubjects\t"
        "Dewey Decimal\tDewey Wording\tOther Call Number\tCopies\tSource\tEntry Date\tFrom "
        "Where\tOCLC\tWork id\tLending Patron\tLending Status\tLending End\tLending Start";
    std::vector<std::string> spalten(49);
    spalten[0] = "123";
    spalten[1] = "On the Road";
    spalten[3] = "Kerouac, Jack";
    spalten[5] = "Charters, Ann|Cassady, Neal";
    spalten[7] = "Library of America (2007), Edition: 1st, Hardcover, 864 pages";
    spalten[8] = "2007";
    spalten[10] = "4.5";
    spalten[12] = "Unterstrichen";
    spalten[14] = "Hardcover";
    spalten[21] = "864";
    spalten[28] = "beat, roadtrip";
    spalten[29] = "Your library";
    spalten[30] = "English";
    spalten[33] = "[1598530127]";
    spalten[38] = "PS 3521";
    spalten[45] = "Jörg Maier";
    spalten[47] = "2024-06-30";
    spalten[48] = "2024-05-01";
    std::string zeile;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        zeile += (i > 0 ? "\t" : "") + spalten[i];
    }
    const QString text = QString::fromUtf8(kopf + "\r\n" + zeile + "\r\n");
    std::string bytes = "\xFF\xFE";
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    test::TextSchreiben("librarything.tsv", bytes);
    const auto bericht = pruefen("librarything.tsv", Format::LibraryThing,
                                 {{{"MatchCode", "On the Road"},
                                   {"Titel", "On the Road"},
                                   {"Autor", "Kerouac, Jack; Charters, Ann; Cassady, Neal"},
                                   {"Verlag", "Library of America"},
                                   {"Auflage", "1st"},
                                   {"ISBN", "1598530127"},
                                   {"Jahr", "2007"},
                                   {"Seiten", "864"},
                                   {"Sachgebiet", "beat; roadtrip"},
                                   {"Standort", "PS 3521"},
                                   {"Verlan", "Jörg Maier"},
                                   {"Verlam", "2024-05-01"},
                                   {"Rueck", "2024-06-30"},
                                   {"Bemerkung",
                                    "Unterstrichen\r\nBewertung: 4.5\r\nMedium: "
                                    "Hardcover\r\nSprache: English"},
                                   {"Markiert", "0"}}});
    EXPECT_EQ(bericht.at(0), "Hinweis: Die Datei ist in UTF-16 kodiert und wird so gelesen.");
}

TEST_F(LeserTest, BibtexMitLatexAkzentenAbkuerzungenUndOffenerKlammer) {
    const auto bericht =
        pruefen(test::Testdaten("beispiel.bib"), Format::Bibtex,
                {
                    {{"MatchCode", "Der Stechlin: Roman aus der Märkischen Schweiz"},
                     {"Titel", "Der Stechlin: Roman aus der Märkischen Schweiz"},
                     {"Autor", "Theodor Fontane; Gotthold Ephraim Lessing"},
                     {"Verlag", "Carl Hanser Verlag München"},
                     {"Reihe", "Werke"},
                     {"Sachgebiet", "Roman, Preußen"},
                     {"Band", "17"},
                     {"ISBN", "978-3-446-19313-8"},
                     {"Jahr", "1898"},
                     {"Auflage", "3."},
                     {"Seiten", "512"},
                     {"Bemerkung",
                      "Mit Nachwort von Walter Müller-Seidel – sehr gut\r\nOrt: München\r\nMonat: "
                      "Oktober"},
                     {"Markiert", "0"}},
                    {{"MatchCode", "Ein Aufsatz"},
                     {"Titel", "Ein Aufsatz"},
                     {"Autor", "Zeitschriften, Autor"},
                     {"Jahr", "2001"},
                     {"Seiten", "12–34"},
                     {"Bemerkung", "Zeitschrift: Zeitschrift für Bücher\r\nArt: article"},
                     {"Markiert", "0"}},
                    {{"MatchCode", "The TeXbook"},
                     {"Titel", "The TeXbook"},
                     {"Autor", "Knuth, Donald E."},
                     {"Verlag", "Addison-Wesley"},
                     {"Jahr", "1984"},
                     {"Bemerkung", "Café, naïve, ça, Škoda, lódz, Straße"},
                     {"Markiert", "0"}},
                });
    EXPECT_EQ(bericht.at(0),
              "Eintrag 2 (@book{knuth84}, Zeile 21) (\u201EThe TeXbook\u201C): Bemerkung: "
              "\u201E\u0142\u201C \u2192 \u201El\u201C, \u201E\u017A\u201C \u2192 "
              "\u201Ez\u201C.");
    EXPECT_EQ(bericht.at(1),
              "Eintrag 3 (@book{kaputt}, Zeile 29): Der Eintrag ist fehlerhaft: im Feld "
              "\"author\" die geschweiften Klammern eines Wertes schließen nicht; ab Zeile 33 "
              "beginnt schon der nächste Eintrag.");
}

TEST_F(LeserTest, GcstarMitAttributenUndListen) {
    pruefen(test::Testdaten("buecher.gcs"), Format::Gcstar,
            {{{"MatchCode", "Die Blechtrommel"},
              {"Titel", "Die Blechtrommel"},
              {"Autor", "Günter Grass"},
              {"Verlag", "dtv"},
              {"Reihe", "dtv Taschenbuch"},
              {"Sachgebiet", "Roman; Nachkriegsliteratur"},
              {"Band", "11821"},
              {"ISBN", "9783423118217"},
              {"Jahr", "1993"},
              {"Auflage", "5. Auflage"},
              {"Seiten", "736"},
              {"Standort", "Regal 2"},
              {"Verlan", "Anna Schmidt"},
              {"Verlam", "02/05/2021"},
              {"Bemerkung",
               "Erste Ausgabe & signiert\r\nSprache: Deutsch\r\nEinband: Taschenbuch\r\nGelesen: "
               "ja\r\nBewertung: 8\r\nBeschreibung: Oskar Matzerath trommelt."},
              {"Markiert", "0"}},
             {{"MatchCode", "Momo"},
              {"Titel", "Momo"},
              {"Autor", "Michael Ende"},
              {"Verlag", "Thienemann"},
              {"Jahr", "1973"},
              {"Seiten", "272"},
              {"Markiert", "0"}}});
}

TEST_F(LeserTest, FremdeTellicoSammlungMitAusleiheHinterDerSammlung) {
    const auto bericht =
        pruefen(test::Testdaten("tellico-fremd.xml"), Format::Tellico,
                {{{"MatchCode", "Buddenbrooks, Verfall einer Familie"},
                  {"Titel", "Buddenbrooks"},
                  {"Untertitel", "Verfall einer Familie"},
                  {"Autor", "Mann, Thomas"},
                  {"Bemerkung", "Übersetzer: Niemand"},
                  {"Markiert", "0"}},
                 {{"MatchCode", "Der Zauberberg"},
                  {"Titel", "Der Zauberberg"},
                  {"Autor", "Mann, Thomas"},
                  {"Verlag", "S. Fischer"},
                  {"Sachgebiet", "Roman; Bildungsroman; Davos"},
                  {"ISBN", "3-10-048186-2"},
                  {"Jahr", "1924"},
                  {"Seiten", "1008"},
                  {"Standort", "Wohnzimmer"},
                  {"Verlan", "Jonas Krüger"},
                  {"Verlam", "12.03.2021"},
                  {"Rueck", "30.04.2021"},
                  {"Bemerkung",
                   "Zwei Bände\r\nSchuber fehlt\r\nRücken & Ecken bestoßen\r\nEinband: "
                   "Hardback\r\nGelesen: ja\r\nRegalbrett: oben links\r\nErstausgabe: ja"},
                  {"Markiert", "0"}}});
    EXPECT_EQ(bericht.at(0),
              "Ohne Feld auf der Karte, nicht übernommen: cdate (1\u00D7), cover (1\u00D7), "
              "loaned (1\u00D7).");
}

TEST_F(LeserTest, ZeigenJsonAlsJsonLinesUndFremdeSchluesselInDieBemerkung) {
    test::TextSchreiben("karten.json",
                        "[\n  {\"Position\": 1, \"MatchCode\": \"A\", \"Titel\": \"Eins\", "
                        "\"Markiert\": 1},\n  {\"MatchCode\": \"\", \"Titel\": \"Zwei\", "
                        "\"Seiten\": 120, \"Farbe\": \"rot\"}\n]\n");
    pruefen("karten.json", Format::Jsonl,
            {{{"Titel", "Zwei"}, {"Seiten", "120"}, {"Bemerkung", "Farbe: rot"}, {"Markiert", "0"}},
             {{"MatchCode", "A"}, {"Titel", "Eins"}, {"Markiert", "1"}}});
}

TEST(Formaterkennung, NachDemInhaltNichtNachDerEndung) {
    using namespace std::string_literals;
    test::Arbeitsverzeichnis verzeichnis;
    const std::vector<std::pair<std::string, std::optional<Format>>> faelle{
        {"MatchCode\tTitel\tAutor\r\nA\tB\tC\r\n", Format::Ascii},
        {"\xEF\xBB\xBFMatchCode,Titel,Autor(en)\r\n", Format::CsvUtf8},
        {"Book Id,Title,Author,Author l-f\r\n", Format::Goodreads},
        {"Book Id\tTitle\tSort Character\tPrimary Author\r\n", Format::LibraryThing},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE tellico>\n<tellico>", Format::Tellico},
        {"<?xml version=\"1.0\"?><collection type=\"GCbooks\" items=\"0\">", Format::Gcstar},
        {"<?xml version=\"1.0\"?><collection type=\"GCfilms\">", std::nullopt},
        {"<collection xmlns=\"http://www.loc.gov/MARC21/slim\"><record>", Format::MarcXml},
        {"<zs:searchRetrieveResponse xmlns:zs=\"http://docs.oasis-open.org/ns/search-ws/"
         "sruResponse\">",
         Format::MarcXml},
        {"00042nam a2200037 i 4500", Format::Marc21},
        {"% Kommentar\n\n@Book{schluessel,\n", Format::Bibtex},
        {"{\"MatchCode\": \"A\"}\n", Format::Jsonl},
        {"PK\x03\x04xxxxxxxxxxxxxxxxxxxxxx\x0B\x00xx"
         "tellico.xml"s,
         Format::Tellico},
        {"PK\x03\x04xxxxxxxxxxxxxxxxxxxxxx\x08\x00xx"
         "bild.png"s,
         std::nullopt},
        {"Irgendwas\tNoch was\r\n", std::nullopt},
    };
    for (const auto& [inhalt, format] : faelle) {
        SCOPED_TRACE(inhalt);
        test::TextSchreiben("probe", inhalt);
        EXPECT_EQ(FormatErkennen("probe").format, format);
    }
}

}  // namespace
}  // namespace folian::austausch
