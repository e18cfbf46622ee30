// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field table of JSON lines: one object per line and card, keyed as `kartei zeigen --json`
// keys its cards, in this order. Texts are strings (UTF-8), the mark is the number 1 or 0. Read
// back, the lines give the same cards; keys of other programs become lines of the remark, the
// key "Position" of `zeigen --json` is passed over.

#include <array>
#include <string_view>

#include "austausch/Quellsatz.h"

namespace folian::austausch {

struct Jsonlfeld {
    std::string_view schluessel;
    Ziel ziel;
};

inline constexpr std::array<Jsonlfeld, 21> Jsonlfelder{{
    {"MatchCode", Nach(Feld::MatchCode)},
    {"Titel", Nach(Feld::Titel)},
    {"Untertitel", Nach(Feld::Untertitel)},
    {"Autor", Nach(Feld::Autor)},
    {"Verlag", Nach(Feld::Verlag)},
    {"Reihe", Nach(Feld::Reihe)},
    {"Sachgebiet", Nach(Feld::Sachgebiet)},
    {"Band", Nach(Feld::Band)},
    {"ISBN", Nach(Feld::ISBN)},
    {"Jahr", Nach(Feld::Jahr)},
    {"Auflage", Nach(Feld::Auflage)},
    {"Seiten", Nach(Feld::Seiten)},
    {"Preis", Nach(Feld::Preis)},
    {"Standort", Nach(Feld::Standort)},
    {"Gelvon", Nach(Feld::Gelvon)},
    {"Rueck", Nach(Feld::Rueck)},
    {"Verlan", Nach(Feld::Verlan)},
    {"Verlam", Nach(Feld::Verlam)},
    {"Markiert", Markierung},
    {"Bemerkung", Nach(Feld::Bemerkung)},
    {"Position", Verzicht},
}};

}  // namespace folian::austausch
