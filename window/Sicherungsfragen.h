// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions before a card is stored: about an ISBN that looks mistyped, and about a book
// that the card file already holds (the save of a new card, duplicate and restore ask it).
// Neither refuses: old cards hold anything in the ISBN field, and a collector may own a book
// twice.

#include <string_view>

#include "store/Saetze.h"

namespace folian {

class TForm1;

// Asks, when the ISBN field holds a mistyped ISBN (IsbnFragwuerdig, Isbn.h) other than
// `bisher` (the ISBN as stored; empty for a new card), whether to save anyway. False when the
// user goes back to the field, which then has the focus.
bool IsbnBestaetigt(TForm1& form, std::string_view bisher);

// In the order of the texts of each (Sicherungsfragen.cpp).
enum class Dublettenanlass { Sichern, Duplizieren, Wiederherstellen };

// Asks, when the open card file holds the same book as `karte` (Dubletten.h), whether to store
// it anyway, naming the cards found by position and MatchCode. False: nothing is to be stored.
bool DubletteBestaetigt(TForm1& form, const TKarte& karte, Dublettenanlass anlass);

}  // namespace folian
