// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field table of MARC 21: which subfields of which fields go where on a card, shared by the
// import of MARC files and the lookup in catalogues. Every subfield that no row takes, and every
// field that no row names, is counted as left out (the summary of an import names them).
//
//   field  subfields  card field   how the text is cleaned           further occurrences
//   020    a          ISBN         ISBN (qualifier behind it off)    remark "Weitere ISBN"
//   020    c          Preis        text                              left out
//   100    a          Autor        name                              (joined with "; ")
//   110    a          Autor        name
//   111    a          Autor        name
//   700    a          Autor        name
//   710    a          Autor        name
//   245    a          Titel        title (ISBD punctuation off)      left out
//   245    b          Untertitel   title                             left out
//   245    n, p       remark "Teil"                                  (all)
//   250    a          Auflage      text                              left out
//   260    a          remark "Ort"                                   left out
//   260    b          Verlag       text                              left out
//   260    c          Jahr         year (first four digits)          left out
//   264/1  a, b, c    as 260 (only the statement of publication, second indicator 1)
//   300    a          Seiten       text                              left out
//   490    a          Reihe        title                             remark "Weitere Reihe"
//   490    v          Band         text                              left out
//   830    a, v       as 490, when 490 gave none                     left out
//   650    a          Sachgebiet   text, each term once              (joined with "; ")
//   689    a          Sachgebiet   text, each term once
//   500    a          remark "Anmerkung"                             (all)
//   008/07-10         Jahr, when 260/264 gave none
//   245    c          left out (the authors come from 100 and 700)
// A year that is no four digits ("o. J.") goes into the remark as "Erscheinungsjahr".

#include <array>
#include <cstdint>

#include "austausch/Quellsatz.h"

namespace folian::austausch {

enum class Marc21Regel : std::uint8_t {
    Text,   // ISBD punctuation at the end off (" /", " :", " ;", " =", ",")
    Titel,  // as Text, and a final full stop
    Name,   // as Text, and a final full stop unless it ends an initial ("Tolkien, J. R. R.")
    Isbn,   // the number in front of a qualifier ("3-446-12345-6 (Gb.)")
    Jahr,   // the first four digits ("c1999." → "1999")
};

struct Marc21Zuordnung {
    const char* tag;
    char ind2;          // only fields with this second indicator; 0: every field
    const char* codes;  // the subfields taken
    Ziel ziel;
    const char* bezeichnung;
    Marc21Regel regel;
    bool nurEinmal;  // the card field takes the first value only; others go to `weitere`
    Ziel weitere;
    const char* weitereBezeichnung;
};

inline constexpr std::array<Marc21Zuordnung, 25> Marc21Feldtabelle{{
    {"020", 0, "a", Nach(Feld::ISBN), "ISBN", Marc21Regel::Isbn, true, Zusatzzeile, "Weitere ISBN"},
    {"020", 0, "c", Nach(Feld::Preis), "Preis", Marc21Regel::Text, true, Verzicht, ""},
    {"100", 0, "a", Nach(Feld::Autor), "Verfasser", Marc21Regel::Name, false, Verzicht, ""},
    {"110", 0, "a", Nach(Feld::Autor), "Körperschaft", Marc21Regel::Name, false, Verzicht, ""},
    {"111", 0, "a", Nach(Feld::Autor), "Kongress", Marc21Regel::Name, false, Verzicht, ""},
    {"700", 0, "a", Nach(Feld::Autor), "Beteiligte Person", Marc21Regel::Name, false, Verzicht, ""},
    {"710", 0, "a", Nach(Feld::Autor), "Beteiligte Körperschaft", Marc21Regel::Name, false,
     Verzicht, ""},
    {"245", 0, "a", Nach(Feld::Titel), "Titel", Marc21Regel::Titel, true, Verzicht, ""},
    {"245", 0, "b", Nach(Feld::Untertitel), "Untertitel", Marc21Regel::Titel, true, Verzicht, ""},
    {"245", 0, "np", Zusatzzeile, "Teil", Marc21Regel::Titel, false, Verzicht, ""},
    {"250", 0, "a", Nach(Feld::Auflage), "Ausgabe", Marc21Regel::Text, true, Verzicht, ""},
    {"260", 0, "a", Zusatzzeile, "Ort", Marc21Regel::Text, true, Verzicht, ""},
    {"260", 0, "b", Nach(Feld::Verlag), "Verlag", Marc21Regel::Text, true, Verzicht, ""},
    {"260", 0, "c", Nach(Feld::Jahr), "Erscheinungsjahr", Marc21Regel::Jahr, true, Verzicht, ""},
    {"264", '1', "a", Zusatzzeile, "Ort", Marc21Regel::Text, true, Verzicht, ""},
    {"264", '1', "b", Nach(Feld::Verlag), "Verlag", Marc21Regel::Text, true, Verzicht, ""},
    {"264", '1', "c", Nach(Feld::Jahr), "Erscheinungsjahr", Marc21Regel::Jahr, true, Verzicht, ""},
    {"300", 0, "a", Nach(Feld::Seiten), "Umfang", Marc21Regel::Text, true, Verzicht, ""},
    {"490", 0, "a", Nach(Feld::Reihe), "Reihe", Marc21Regel::Titel, true, Zusatzzeile,
     "Weitere Reihe"},
    {"490", 0, "v", Nach(Feld::Band), "Band", Marc21Regel::Text, true, Verzicht, ""},
    {"830", 0, "a", Nach(Feld::Reihe), "Reihe", Marc21Regel::Titel, true, Verzicht, ""},
    {"830", 0, "v", Nach(Feld::Band), "Band", Marc21Regel::Text, true, Verzicht, ""},
    {"650", 0, "a", Nach(Feld::Sachgebiet), "Schlagwort", Marc21Regel::Text, false, Verzicht, ""},
    {"689", 0, "a", Nach(Feld::Sachgebiet), "Schlagwort", Marc21Regel::Text, false, Verzicht, ""},
    {"500", 0, "a", Zusatzzeile, "Anmerkung", Marc21Regel::Text, false, Verzicht, ""},
}};

}  // namespace folian::austausch
