// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text as a filter compares it: lower case, letters without their accents and umlauts (ä as a,
// ö as o, ü as u, é as e), ß as ss, æ as ae, œ as oe, þ as th; every other byte as it is. So
// "muller" finds "Müller", "STRASSE" finds "Straße" and "Straße" finds "Strasse". Texts are
// Windows-1252 bytes, as the cards hold them.

#include <string>
#include <string_view>

namespace folian {

// Writes the folded form of `cp1252` to `ziel`, which has room for twice its bytes; returns the
// bytes written.
std::size_t FilterfaltungSchreiben(char* ziel, std::string_view cp1252);

// Appends the folded form of `cp1252` to `ziel`.
void FilterfaltungAnhaengen(std::string& ziel, std::string_view cp1252);

inline std::string Filterfaltung(std::string_view cp1252) {
    std::string s;
    FilterfaltungAnhaengen(s, cp1252);
    return s;
}

}  // namespace folian
