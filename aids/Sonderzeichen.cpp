// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Sonderzeichen.h"

#include <stdexcept>
#include <string>

namespace folian {

// Holds the special characters in button order and looks one up by button number. The lookup goes
// by position alone and does not compare `Knopf`, so the row of button n must stay at index n - 1.
const std::array<Sonderzeichen, 22> SonderzeichenTabelle{{
    {1, 0xC7, U'\u00C7', "\u00C7"},   // Ç
    {2, 0xE9, U'\u00E9', "\u00E9"},   // é
    {3, 0xEE, U'\u00EE', "\u00EE"},   // î
    {4, 0xEC, U'\u00EC', "\u00EC"},   // ì
    {5, 0xC5, U'\u00C5', "\u00C5"},   // Å
    {6, 0xC9, U'\u00C9', "\u00C9"},   // É
    {7, 0xF4, U'\u00F4', "\u00F4"},   // ô
    {8, 0xF2, U'\u00F2', "\u00F2"},   // ò
    {9, 0xFB, U'\u00FB', "\u00FB"},   // û
    {10, 0xF9, U'\u00F9', "\u00F9"},  // ù
    {11, 0xFF, U'\u00FF', "\u00FF"},  // ÿ
    {12, 0xA2, U'\u00A2', "\u00A2"},  // ¢
    {13, 0xA3, U'\u00A3', "\u00A3"},  // £
    {14, 0xA5, U'\u00A5', "\u00A5"},  // ¥
    {15, 0xE1, U'\u00E1', "\u00E1"},  // á
    {16, 0xED, U'\u00ED', "\u00ED"},  // í
    {17, 0xF3, U'\u00F3', "\u00F3"},  // ó
    {18, 0xFA, U'\u00FA', "\u00FA"},  // ú
    {19, 0xE2, U'\u00E2', "\u00E2"},  // â
    {20, 0xE0, U'\u00E0', "\u00E0"},  // à
    {21, 0xE7, U'\u00E7', "\u00E7"},  // ç
    {22, 0xEA, U'\u00EA', "\u00EA"},  // ê
}};

const Sonderzeichen& SonderzeichenVonKnopf(int knopf) {
    // Checked while `knopf` is still signed, since 0 would become a huge index in the cast below.
    if (knopf < 1 || knopf > static_cast<int>(SonderzeichenTabelle.size())) {
        throw std::out_of_range("Sonderzeichen: kein Knopf " + std::to_string(knopf));
    }
    // Button 22 reads index 21, the last row; the reference points into the static table, not to a
    // copy.
    return SonderzeichenTabelle[static_cast<std::size_t>(knopf - 1)];
}

}  // namespace folian
