// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five column sets of the card list and of the printed lists, numbered 1 to 5 as the list
// window keeps its choice (`Spaltenwahl`).

#include <array>
#include <string_view>

#include "store/Feld.h"

namespace folian {

struct Spaltensatz {
    int nummer;                             // 1 to 5
    std::array<Feld, 3> felder;             // columns 0, 1 and 2
    std::array<std::string_view, 3> namen;  // the header texts of the columns
    std::string_view kopfzeile;             // the printed list's header line
};

inline constexpr int SpaltensatzAnzahl = 5;

// The set of number `spaltenwahl`; throws std::invalid_argument outside 1 to 5.
const Spaltensatz& SpaltensatzZu(int spaltenwahl);

}  // namespace folian
