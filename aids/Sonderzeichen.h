// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 22 special characters of the special-characters window `TForm2`: for each button its
// number, the character as Windows-1252 byte, as Unicode character and as UTF-8, and its place.
// Button n stands in row (n + 1) div 2, in the left column when n is odd.

#include <array>
#include <cstdint>
#include <string_view>

namespace folian {

struct Sonderzeichen {
    int Knopf;              // n of `Button<n>`, 1 to 22
    std::uint8_t Byte;      // Windows-1252
    char32_t Zeichen;       // Unicode
    std::string_view Utf8;  // the button's caption and the clipboard's text

    constexpr int Zeile() const { return (Knopf + 1) / 2; }          // 1 to 11
    constexpr int Spalte() const { return Knopf % 2 == 1 ? 0 : 1; }  // 0 left, 1 right
    // Pixel place of the button in the window's client area.
    constexpr int Links() const { return Spalte() == 0 ? 8 : 56; }
    constexpr int Oben() const { return (Zeile() - 1) * 40; }
};

inline constexpr int SonderzeichenKnopfBreite = 41;
inline constexpr int SonderzeichenKnopfHoehe = 33;
inline constexpr int SonderzeichenFensterBreite = 104;  // client area
inline constexpr int SonderzeichenFensterHoehe = 438;

extern const std::array<Sonderzeichen, 22> SonderzeichenTabelle;  // by button number

// The character of `Button<knopf>`; knopf must lie in 1 to 22.
const Sonderzeichen& SonderzeichenVonKnopf(int knopf);

inline constexpr std::string_view SonderzeichenTitel = "Sonderzeichen";
inline constexpr std::string_view SonderzeichenKopiertMeldung =
    "Das Sonderzeichen wurde in die Zwischenablage kopiert. Sie k\u00F6nnen es nun einfach "
    "einf\u00FCgen.";

}  // namespace folian
