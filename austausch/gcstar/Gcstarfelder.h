// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field table of GCstar's book collections (type "GCbooks"): an item's values stand in its
// attributes, or in child elements (lists as <line><col>…</col></line>). Values the table does
// not name become lines of the remark under their name; pictures are left out.

#include <array>
#include <string_view>

#include "austausch/Quellsatz.h"

namespace folian::austausch {

enum class Gcstarregel : std::uint8_t {
    Text,
    Jahr,      // "25/12/2001" or "2001": the first four digits in a row
    Ja,        // "1" ticked
    Zahl,      // "0" means nothing (rating)
    Ausleihe,  // the borrower: "none" is nobody
};

struct Gcstarfeld {
    std::string_view name;
    Ziel ziel;
    std::string_view bezeichnung;
    Gcstarregel regel = Gcstarregel::Text;
};

inline constexpr std::array<Gcstarfeld, 30> Gcstarfelder{{
    {"title", Nach(Feld::Titel), "Titel"},
    {"authors", Nach(Feld::Autor), "Autoren"},
    {"publisher", Nach(Feld::Verlag), "Verlag"},
    {"serie", Nach(Feld::Reihe), "Reihe"},
    {"genre", Nach(Feld::Sachgebiet), "Genre"},
    {"tags", Nach(Feld::Sachgebiet), "Schlagwörter"},
    {"rank", Nach(Feld::Band), "Band"},
    {"isbn", Nach(Feld::ISBN), "ISBN"},
    {"publication", Nach(Feld::Jahr), "Erscheinungsdatum", Gcstarregel::Jahr},
    {"edition", Nach(Feld::Auflage), "Auflage"},
    {"pages", Nach(Feld::Seiten), "Seiten"},
    {"location", Nach(Feld::Standort), "Standort"},
    {"borrower", Nach(Feld::Verlan), "Verliehen an", Gcstarregel::Ausleihe},
    {"lendDate", Nach(Feld::Verlam), "Verliehen am"},
    {"comments", Nach(Feld::Bemerkung), "Kommentare"},
    {"translator", Zusatzzeile, "Übersetzer"},
    {"language", Zusatzzeile, "Sprache"},
    {"format", Zusatzzeile, "Einband"},
    {"acquisition", Zusatzzeile, "Erworben"},
    {"read", Zusatzzeile, "Gelesen", Gcstarregel::Ja},
    {"rating", Zusatzzeile, "Bewertung", Gcstarregel::Zahl},
    {"web", Zusatzzeile, "URL"},
    {"description", Zusatzzeile, "Beschreibung"},
    {"favourite", Verzicht, "Favorit", Gcstarregel::Ja},
    {"added", Verzicht, "Hinzugefügt"},
    {"borrowings", Verzicht, "Ausleihen"},
    {"cover", Verzicht, "Umschlagbild"},
    {"backpic", Verzicht, "Rückseite"},
    {"id", Verzicht, "ID"},
    {"ratingpress", Verzicht, "Pressebewertung"},
}};

}  // namespace folian::austausch
