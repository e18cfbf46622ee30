// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field table of Tellico's book collections (collection type 2; bibliographies, type 5,
// read the same way): the field names of its default book fields and their place on a card,
// and the fields of our own that the export adds for what Tellico has no field for. Read, a
// field the table does not name becomes a line of the remark under the title the file gives it
// (or the German one below for Tellico's default fields); images are left out.
//
// The export writes each card field into the field marked `schreiben` for it; it adds the
// fields "folian_…" to the collection, so that the file read back gives the same cards, and
// lent cards also as Tellico's loans (borrowers), so that Tellico shows them as lent.

#include <array>
#include <string_view>

#include "austausch/Quellsatz.h"

namespace folian::austausch {

enum class Tellicoart : std::uint8_t {
    Text,    // a line or a choice
    Absatz,  // a paragraph (comments, plot): HTML, <br/> a line break
    Liste,   // may hold several values (authors, genres): joined with "; "
    Ja,      // a check box: "true" when ticked
    Bild,    // an image: left out
};

struct Tellicofeld {
    std::string_view name;
    Ziel ziel;
    std::string_view bezeichnung;  // German, for the remark and the report
    Tellicoart art = Tellicoart::Text;
    bool schreiben = false;
    bool ersatz = false;  // taken only when the fields above left its card field empty
};

inline constexpr std::array<Tellicofeld, 41> Tellicofelder{{
    {"folian_matchcode", Nach(Feld::MatchCode), "MatchCode", Tellicoart::Text, true},
    {"title", Nach(Feld::Titel), "Titel", Tellicoart::Text, true},
    {"subtitle", Nach(Feld::Untertitel), "Untertitel", Tellicoart::Text, true},
    {"author", Nach(Feld::Autor), "Autor", Tellicoart::Liste, true},
    {"publisher", Nach(Feld::Verlag), "Verlag", Tellicoart::Text, true},
    {"series", Nach(Feld::Reihe), "Reihe", Tellicoart::Text, true},
    {"genre", Nach(Feld::Sachgebiet), "Genre", Tellicoart::Liste, true},
    {"keyword", Nach(Feld::Sachgebiet), "Schlagwort", Tellicoart::Liste},
    {"series_num", Nach(Feld::Band), "Band", Tellicoart::Text, true},
    {"isbn", Nach(Feld::ISBN), "ISBN", Tellicoart::Text, true},
    {"pub_year", Nach(Feld::Jahr), "Erscheinungsjahr", Tellicoart::Text, true},
    {"edition", Nach(Feld::Auflage), "Auflage", Tellicoart::Text, true},
    {"pages", Nach(Feld::Seiten), "Seiten", Tellicoart::Text, true},
    {"pur_price", Nach(Feld::Preis), "Kaufpreis", Tellicoart::Text, true},
    {"folian_standort", Nach(Feld::Standort), "Standort", Tellicoart::Text, true},
    {"location", Nach(Feld::Standort), "Standort", Tellicoart::Text, false, true},
    {"folian_gelvon", Nach(Feld::Gelvon), "Geliehen von", Tellicoart::Text, true},
    {"folian_rueck", Nach(Feld::Rueck), "Rückgabetermin", Tellicoart::Text, true},
    {"folian_verlan", Nach(Feld::Verlan), "Verliehen an", Tellicoart::Text, true},
    {"folian_verlam", Nach(Feld::Verlam), "Verliehen am", Tellicoart::Text, true},
    {"folian_markiert", Markierung, "Markiert", Tellicoart::Ja, true},
    {"comments", Nach(Feld::Bemerkung), "Kommentare", Tellicoart::Absatz, true},
    {"editor", Zusatzzeile, "Herausgeber", Tellicoart::Liste},
    {"translator", Zusatzzeile, "Übersetzer", Tellicoart::Liste},
    {"binding", Zusatzzeile, "Einband"},
    {"language", Zusatzzeile, "Sprache", Tellicoart::Liste},
    {"pur_date", Zusatzzeile, "Kaufdatum"},
    {"cr_year", Zusatzzeile, "Copyright", Tellicoart::Liste},
    {"condition", Zusatzzeile, "Zustand"},
    {"signed", Zusatzzeile, "Signiert", Tellicoart::Ja},
    {"read", Zusatzzeile, "Gelesen", Tellicoart::Ja},
    {"gift", Zusatzzeile, "Geschenk", Tellicoart::Ja},
    {"rating", Zusatzzeile, "Bewertung"},
    {"url", Zusatzzeile, "URL"},
    {"plot", Zusatzzeile, "Inhalt", Tellicoart::Absatz},
    {"loaned", Verzicht, "Verliehen", Tellicoart::Ja},
    {"lccn", Verzicht, "LCCN"},
    {"cover", Verzicht, "Umschlagbild", Tellicoart::Bild},
    {"id", Verzicht, "ID"},
    {"cdate", Verzicht, "Angelegt"},
    {"mdate", Verzicht, "Geändert"},
}};

}  // namespace folian::austausch
