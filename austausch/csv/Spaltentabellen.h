// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The column tables of the delimited formats: which column goes where on a card, one table per
// format, in the order of priority (a column marked `ersatz` is taken only when the columns
// above it left its card field empty; the remark's lines follow the table's order). Columns a
// table does not name become lines of the remark under their own name.

#include <array>
#include <cstdint>
#include <string_view>

#include "austausch/Quellsatz.h"

namespace folian::austausch {

enum class Spaltenregel : std::uint8_t {
    Text,
    Isbn,         // ="0345391802" (Goodreads, for spreadsheets) and [1598530127] (LibraryThing)
    Liste,        // "a, b" → "a; b"
    Strichliste,  // "a|b" → "a; b"
    Titel,        // "Titel: Untertitel (Reihe, #3)" → title, subtitle, series and volume
    Jahr,         // the first four digits
    Bewertung,    // 0 means "not rated"
    Regale,       // Goodreads shelves without the reading states read, to-read, currently-reading
    Erscheinung,  // LibraryThing "Verlag (2007), Edition: 1st, Hardcover, 864 pages"
    Sammlung,     // LibraryThing collections without the default "Your library"
};

struct Spaltenzuordnung {
    std::string_view spalte;
    Ziel ziel;
    std::string_view bezeichnung;  // the line of the remark (Zusatz), the report
    Spaltenregel regel = Spaltenregel::Text;
    bool ersatz = false;
};

// The library export of goodreads.com ("goodreads_library_export.csv").
inline constexpr std::array<Spaltenzuordnung, 24> GoodreadsSpalten{{
    {"Title", Nach(Feld::Titel), "Titel", Spaltenregel::Titel},
    {"Author l-f", Nach(Feld::Autor), "Autor"},
    {"Author", Nach(Feld::Autor), "Autor", Spaltenregel::Text, true},
    {"Additional Authors", Nach(Feld::Autor), "Weitere Autoren", Spaltenregel::Liste},
    {"ISBN13", Nach(Feld::ISBN), "ISBN", Spaltenregel::Isbn},
    {"ISBN", Nach(Feld::ISBN), "ISBN", Spaltenregel::Isbn, true},
    {"Publisher", Nach(Feld::Verlag), "Verlag"},
    {"Year Published", Nach(Feld::Jahr), "Jahr", Spaltenregel::Jahr},
    {"Original Publication Year", Nach(Feld::Jahr), "Jahr", Spaltenregel::Jahr, true},
    {"Number of Pages", Nach(Feld::Seiten), "Seiten"},
    {"Bookshelves", Nach(Feld::Sachgebiet), "Regale", Spaltenregel::Regale},
    {"Private Notes", Nach(Feld::Bemerkung), "Notizen"},
    {"My Rating", Zusatzzeile, "Bewertung", Spaltenregel::Bewertung},
    {"Exclusive Shelf", Zusatzzeile, "Lesestand"},
    {"Date Read", Zusatzzeile, "Gelesen am"},
    {"Binding", Zusatzzeile, "Einband"},
    {"My Review", Zusatzzeile, "Rezension"},
    {"Book Id", Verzicht, "Book Id"},
    {"Average Rating", Verzicht, "Average Rating"},
    {"Date Added", Verzicht, "Date Added"},
    {"Bookshelves with positions", Verzicht, "Bookshelves with positions"},
    {"Spoiler", Verzicht, "Spoiler"},
    {"Read Count", Verzicht, "Read Count"},
    {"Owned Copies", Verzicht, "Owned Copies"},
}};

// The export of librarything.com (tab-delimited, or CSV).
inline constexpr std::array<Spaltenzuordnung, 49> LibraryThingSpalten{{
    {"Title", Nach(Feld::Titel), "Titel", Spaltenregel::Titel},
    {"Primary Author", Nach(Feld::Autor), "Autor"},
    {"Secondary Author", Nach(Feld::Autor), "Weitere Autoren", Spaltenregel::Strichliste},
    {"ISBN", Nach(Feld::ISBN), "ISBN", Spaltenregel::Isbn},
    {"Publication", Nach(Feld::Verlag), "Verlag", Spaltenregel::Erscheinung},
    {"Date", Nach(Feld::Jahr), "Jahr", Spaltenregel::Jahr},
    {"Page Count", Nach(Feld::Seiten), "Seiten"},
    {"Tags", Nach(Feld::Sachgebiet), "Schlagwörter", Spaltenregel::Liste},
    {"Other Call Number", Nach(Feld::Standort), "Signatur"},
    {"Lending Patron", Nach(Feld::Verlan), "Verliehen an"},
    {"Lending Start", Nach(Feld::Verlam), "Verliehen am"},
    {"Lending End", Nach(Feld::Rueck), "Rückgabe"},
    {"Comment", Nach(Feld::Bemerkung), "Kommentar"},
    {"Private Comment", Nach(Feld::Bemerkung), "Privater Kommentar"},
    {"Rating", Zusatzzeile, "Bewertung", Spaltenregel::Bewertung},
    {"Collections", Zusatzzeile, "Sammlung", Spaltenregel::Sammlung},
    {"Date Read", Zusatzzeile, "Gelesen am"},
    {"Acquired", Zusatzzeile, "Erworben"},
    {"From Where", Zusatzzeile, "Bezugsquelle"},
    {"Media", Zusatzzeile, "Medium"},
    {"Languages", Zusatzzeile, "Sprache"},
    {"Review", Zusatzzeile, "Rezension"},
    {"Book Id", Verzicht, "Book Id"},
    {"Sort Character", Verzicht, "Sort Character"},
    {"Primary Author Role", Verzicht, "Primary Author Role"},
    {"Secondary Author Roles", Verzicht, "Secondary Author Roles"},
    {"Summary", Verzicht, "Summary"},
    {"Physical Description", Verzicht, "Physical Description"},
    {"Weight", Verzicht, "Weight"},
    {"Height", Verzicht, "Height"},
    {"Thickness", Verzicht, "Thickness"},
    {"Length", Verzicht, "Length"},
    {"Dimensions", Verzicht, "Dimensions"},
    {"LCCN", Verzicht, "LCCN"},
    {"Date Started", Verzicht, "Date Started"},
    {"Barcode", Verzicht, "Barcode"},
    {"BCID", Verzicht, "BCID"},
    {"Original Languages", Verzicht, "Original Languages"},
    {"LC Classification", Verzicht, "LC Classification"},
    {"ISBNs", Verzicht, "ISBNs"},
    {"Subjects", Verzicht, "Subjects"},
    {"Dewey Decimal", Verzicht, "Dewey Decimal"},
    {"Dewey Wording", Verzicht, "Dewey Wording"},
    {"Copies", Verzicht, "Copies"},
    {"Source", Verzicht, "Source"},
    {"Entry Date", Verzicht, "Entry Date"},
    {"OCLC", Verzicht, "OCLC"},
    {"Work id", Verzicht, "Work id"},
    {"Lending Status", Verzicht, "Lending Status"},
}};

// CSV in UTF-8 as the export writes it: the card window's captions, then the mark and the
// remark. Read back, it gives the same cards.
inline constexpr std::array<Spaltenzuordnung, 20> CsvUtf8Spalten{{
    {"MatchCode", Nach(Feld::MatchCode), "MatchCode"},
    {"Titel", Nach(Feld::Titel), "Titel"},
    {"Untertitel", Nach(Feld::Untertitel), "Untertitel"},
    {"Autor(en)", Nach(Feld::Autor), "Autor(en)"},
    {"Verlag", Nach(Feld::Verlag), "Verlag"},
    {"Reihe", Nach(Feld::Reihe), "Reihe"},
    {"Sachgebiet", Nach(Feld::Sachgebiet), "Sachgebiet"},
    {"Band", Nach(Feld::Band), "Band"},
    {"ISBN", Nach(Feld::ISBN), "ISBN"},
    {"Jahr", Nach(Feld::Jahr), "Jahr"},
    {"Auflage", Nach(Feld::Auflage), "Auflage"},
    {"Seiten", Nach(Feld::Seiten), "Seiten"},
    {"Preis", Nach(Feld::Preis), "Preis"},
    {"Standort", Nach(Feld::Standort), "Standort"},
    {"Geliehen von", Nach(Feld::Gelvon), "Geliehen von"},
    {"Rückgabetermin", Nach(Feld::Rueck), "Rückgabetermin"},
    {"Verliehen an", Nach(Feld::Verlan), "Verliehen an"},
    {"Verliehen am", Nach(Feld::Verlam), "Verliehen am"},
    {"Markiert", Markierung, "Markiert"},
    {"Bemerkung", Nach(Feld::Bemerkung), "Bemerkung"},
}};

}  // namespace folian::austausch
