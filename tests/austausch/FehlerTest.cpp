// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input: malformed XML, a truncated zip archive, a BibTeX entry whose braces never close, a
// line with a missing column, a file in another character set, a broken JSON line. Each gives a
// German message that names the line or the entry; nothing is written unless the readable
// entries are to be kept, and then exactly those are.

#include <gtest/gtest.h>

#include <filesystem>

#include "austausch/Ausfuhr.h"
#include "austausch/Formatfehler.h"
#include "tests/austausch/Austauschhilfe.h"
#include "tests/austausch/Grenzkarten.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"

namespace folian::austausch {
namespace {

struct Fall {
    const char* name;
    Format format;
    std::string inhalt;
    std::string meldung;               // a line of the report holds it
    std::vector<std::string> lesbare;  // the titles of the cards kept with `teilweise`
};

const std::string GoodreadsKopf =
    "Book Id,Title,Author,Author l-f,Additional Authors,ISBN,ISBN13,My Rating,Average "
    "Rating,Publisher,Binding,Number of Pages,Year Published,Original Publication Year,Date "
    "Read,Date Added,Bookshelves,Bookshelves with positions,Exclusive Shelf,My "
    "Review,Spoiler,Private Notes,Read Count,Owned Copies\r\n";

TEST(Fehlerhafteeingabe, NenntDieStelleUndSchreibtNurMitTeilweiseDieLesbarenEintraege) {
    const std::vector<Fall> faelle{
        {"XML, dessen Element falsch geschlossen wird",
         Format::Tellico,
         "<tellico>\n <collection type=\"2\">\n  <entry id=\"1\"><title>Gut</title></entry>\n"
         "  <entry id=\"2\"><title>Schlecht</titel></entry>\n </collection>\n</tellico>\n",
         "Zeile 4: Das Element <title> wird mit </titel> geschlossen.",
         {"Gut"}},
        {"abgeschnittenes XML",
         Format::Gcstar,
         "<collection type=\"GCbooks\">\n<item title=\"Eins\"/>\n<item title=\"Zwei\">\n",
         "Zeile 4: Die Datei endet, bevor das Element <item> geschlossen ist; sie ist wohl "
         "abgeschnitten.",
         {"Eins"}},
        {"BibTeX mit offener Klammer am Ende",
         Format::Bibtex,
         "@book{a, title={Vorne}}\n@book{b, title = {Offen\n",
         "Eintrag 2 (@book{b}, Zeile 2)",
         {"Vorne"}},
        {"Goodreads-Zeile mit fehlender Spalte",
         Format::Goodreads,
         GoodreadsKopf + "1,Ganz,,,,,,,,,,,,,,,,,,,,,,\r\n2,Halb,,,\r\n",
         "Zeile 3: Die Zeile hat 5 Spalten, die Kopfzeile 24.",
         {"Ganz"}},
        {"kaputte JSON-Zeile",
         Format::Jsonl,
         "{\"Titel\": \"Heil\"}\n{\"Titel\": \"Kaputt\"\n",
         "Zeile 2: Die Zeile ist kein gültiges JSON",
         {"Heil"}},
        {"MARC-Datensatz ohne Ende",
         Format::Marc21,
         "00099nam a2200037 i 4500",
         "Datensatz 1 (ab Byte 0) ist abgeschnitten",
         {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        test::Arbeitsverzeichnis verzeichnis;
        test::TextSchreiben("quelle", fall.inhalt);
        const test::Importlauf streng = test::Importieren("quelle", fall.format, "K");
        EXPECT_FALSE(streng.ergebnis.geschrieben);
        for (const char* datei : {"K.KRT", "K.IDX", "K.TAG"}) {
            EXPECT_FALSE(std::filesystem::exists(datei)) << datei;
        }
        const auto gemeldet = [&](const std::vector<std::string>& bericht) {
            return std::any_of(bericht.begin(), bericht.end(), [&](const std::string& z) {
                return z.find(fall.meldung) != std::string::npos;
            });
        };
        EXPECT_TRUE(gemeldet(streng.bericht)) << ::testing::PrintToString(streng.bericht);
        EXPECT_NE(streng.bericht.back().find("wegen der Fehler ist nichts geschrieben"),
                  std::string::npos);

        const test::Importlauf teilweise = test::Importieren("quelle", fall.format, "K", true);
        EXPECT_TRUE(gemeldet(teilweise.bericht));
        EXPECT_EQ(teilweise.ergebnis.geschrieben, true);
        std::vector<std::string> titel;
        if (std::filesystem::exists("K.TAG")) {
            for (const auto& k : test::KartenLesen("K")) {
                titel.push_back(k.count("Titel") ? k.at("Titel") : "");
            }
        }
        EXPECT_EQ(titel, fall.lesbare);
    }
}

TEST(Fehlerhafteeingabe, AbgeschnittenesZipArchivWirdAlsSolchesGemeldet) {
    test::Arbeitsverzeichnis verzeichnis;
    test::GrenzkarteiSchreiben("G");
    Ausfuehren(NamenAusDatendatei("G.KRT"), "ganz.tc", Format::Tellico);
    const test::Bytes ganz = test::DateiLesen("ganz.tc");
    test::DateiSchreiben("halb.tc", test::Bytes(ganz.begin(), ganz.begin() + ganz.size() / 2));
    EXPECT_EQ(FormatErkennen("halb.tc").format, Format::Tellico);
    try {
        test::Importieren("halb.tc", Format::Tellico, "K", true);
        FAIL() << "kein Formatfehler";
    } catch (const Formatfehler& f) {
        EXPECT_NE(std::string(f.what()).find("ist kein vollständiges Zip-Archiv; sie ist wohl "
                                             "abgeschnitten oder beschädigt"),
                  std::string::npos)
            << f.what();
    }
    EXPECT_FALSE(std::filesystem::exists("K.KRT"));
}

TEST(Fehlerhafteeingabe, AndereKodierungNenntDieZeileOderWirdErkannt) {
    test::Arbeitsverzeichnis verzeichnis;
    // Windows-1252 where the format says UTF-8: "Müller" as the single byte 0xFC.
    test::TextSchreiben(
        "latin.csv",
        GoodreadsKopf + "1,Gut,,,,,,,,,,,,,,,,,,,,,,\r\n2,M\xFCller,,,,,,,,,,,,,,,,,,,,,,\r\n");
    test::Importlauf lauf;
    {
        austausch::Verlustbericht bericht(
            [&](std::string_view zeile) { lauf.bericht.emplace_back(zeile); });
        Einfuhrauftrag auftrag;
        auftrag.quelle = "latin.csv";
        auftrag.format = Format::Goodreads;
        auftrag.lesen.kodierung = Textkodierung::Utf8;
        auftrag.ziel = NamenAusDatendatei("K.KRT");
        lauf.ergebnis = Einfuehren(auftrag, bericht);
    }
    EXPECT_FALSE(lauf.ergebnis.geschrieben);
    EXPECT_EQ(lauf.bericht.at(0),
              "Zeile 3: Die Spalte \"Title\" ist kein gültiges UTF-8; ist die Datei in einer "
              "anderen Kodierung (Windows-1252) gespeichert?");
    // Recognised, the file is read as Windows-1252, and the report says so.
    const test::Importlauf erkannt = test::Importieren("latin.csv", Format::Goodreads, "K");
    EXPECT_TRUE(erkannt.ergebnis.geschrieben);
    EXPECT_EQ(erkannt.bericht.at(0),
              "Hinweis: Die Datei ist kein gültiges UTF-8; sie wird als Windows-1252 gelesen.");
    EXPECT_EQ(test::KartenLesen("K").at(1).at("Titel"), "Müller");
}

TEST(Fehlerhafteeingabe, DateiOhneDiePflichtspalteWirdAbgelehnt) {
    test::Arbeitsverzeichnis verzeichnis;
    test::TextSchreiben("ohne.csv", "Book Id,Author,Exclusive Shelf\r\n1,A,read\r\n");
    EXPECT_THROW(
        {
            try {
                test::Importieren("ohne.csv", Format::Goodreads, "K", true);
            } catch (const Formatfehler& f) {
                EXPECT_NE(std::string(f.what()).find("fehlt die Spalte \"Title\", die der "
                                                     "Goodreads-Export (CSV) immer hat"),
                          std::string::npos)
                    << f.what();
                throw;
            }
        },
        Formatfehler);
}

}  // namespace
}  // namespace folian::austausch
