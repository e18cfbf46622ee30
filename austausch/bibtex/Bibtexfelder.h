// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field table of BibTeX: which field of an entry goes where on a card (read), and which
// field the export writes for each card field. Field names are compared without regard to
// case. Fields the table does not name become lines of the remark under their name; the entry
// type, when it is not "book", becomes the line "Art". A field marked `ersatz` is taken only
// when the fields above it left its card field empty.
//
// The export writes an entry "@book" for each card with the key made of the first author's
// surname, the year and the first word of the title (see BibtexSchluessel), the card fields in
// the order of this table, and the fields without a BibTeX counterpart under names of their own
// ("folian-…"), so that reading the file back gives the same cards.

#include <array>
#include <string_view>

#include "austausch/Quellsatz.h"

namespace folian::austausch {

enum class Bibtexregel : std::uint8_t {
    Text,
    Namen,  // "A and B" → "A; B" (and back)
    Jahr,   // the first four digits ("2001-05-02" of biblatex's date)
};

struct Bibtexfeld {
    std::string_view name;  // lower case
    Ziel ziel;
    std::string_view bezeichnung;
    Bibtexregel regel = Bibtexregel::Text;
    bool ersatz = false;
    bool schreiben = false;  // the export writes the card field under this name
};

inline constexpr std::array<Bibtexfeld, 41> Bibtexfelder{{
    {"folian-matchcode", Nach(Feld::MatchCode), "MatchCode", Bibtexregel::Text, false, true},
    {"author", Nach(Feld::Autor), "Autor", Bibtexregel::Namen, false, true},
    {"editor", Nach(Feld::Autor), "Herausgeber", Bibtexregel::Namen, true},
    {"title", Nach(Feld::Titel), "Titel", Bibtexregel::Text, false, true},
    {"subtitle", Nach(Feld::Untertitel), "Untertitel", Bibtexregel::Text, false, true},
    {"publisher", Nach(Feld::Verlag), "Verlag", Bibtexregel::Text, false, true},
    {"series", Nach(Feld::Reihe), "Reihe", Bibtexregel::Text, false, true},
    {"keywords", Nach(Feld::Sachgebiet), "Schlagwörter", Bibtexregel::Text, false, true},
    {"volume", Nach(Feld::Band), "Band", Bibtexregel::Text, false, true},
    {"number", Nach(Feld::Band), "Nummer", Bibtexregel::Text, true},
    {"isbn", Nach(Feld::ISBN), "ISBN", Bibtexregel::Text, false, true},
    {"year", Nach(Feld::Jahr), "Jahr", Bibtexregel::Text, false, true},
    {"date", Nach(Feld::Jahr), "Datum", Bibtexregel::Jahr, true},
    {"edition", Nach(Feld::Auflage), "Auflage", Bibtexregel::Text, false, true},
    {"pages", Nach(Feld::Seiten), "Seiten", Bibtexregel::Text, false, true},
    {"pagetotal", Nach(Feld::Seiten), "Seiten", Bibtexregel::Text, true},
    {"price", Nach(Feld::Preis), "Preis", Bibtexregel::Text, false, true},
    {"folian-standort", Nach(Feld::Standort), "Standort", Bibtexregel::Text, false, true},
    {"folian-geliehen-von", Nach(Feld::Gelvon), "Geliehen von", Bibtexregel::Text, false, true},
    {"folian-rueckgabe", Nach(Feld::Rueck), "Rückgabetermin", Bibtexregel::Text, false, true},
    {"folian-verliehen-an", Nach(Feld::Verlan), "Verliehen an", Bibtexregel::Text, false, true},
    {"folian-verliehen-am", Nach(Feld::Verlam), "Verliehen am", Bibtexregel::Text, false, true},
    {"folian-markiert", Markierung, "Markiert", Bibtexregel::Text, false, true},
    {"note", Nach(Feld::Bemerkung), "Notiz", Bibtexregel::Text, false, true},
    {"address", Zusatzzeile, "Ort"},
    {"location", Zusatzzeile, "Ort"},
    {"journal", Zusatzzeile, "Zeitschrift"},
    {"booktitle", Zusatzzeile, "In"},
    {"chapter", Zusatzzeile, "Kapitel"},
    {"school", Zusatzzeile, "Hochschule"},
    {"institution", Zusatzzeile, "Institution"},
    {"organization", Zusatzzeile, "Organisation"},
    {"howpublished", Zusatzzeile, "Veröffentlicht"},
    {"month", Zusatzzeile, "Monat"},
    {"language", Zusatzzeile, "Sprache"},
    {"annote", Zusatzzeile, "Anmerkung"},
    {"url", Zusatzzeile, "URL"},
    {"doi", Zusatzzeile, "DOI"},
    {"abstract", Verzicht, "abstract"},
    {"file", Verzicht, "file"},
    {"crossref", Verzicht, "crossref"},
}};

}  // namespace folian::austausch
