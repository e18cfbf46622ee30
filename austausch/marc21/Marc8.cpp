// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/marc21/Marc8.h"

#include <array>
#include <vector>

#include "austausch/Umschrift.h"

namespace folian::austausch {

namespace {

// ANSEL from 0xA1 to 0xFE: the spacing characters and, from 0xE0, the combining marks. 0: not
// assigned.
constexpr std::array<char32_t, 94> Ansel{{
    // A1 … AF
    0x0141,
    0x00D8,
    0x0110,
    0x00DE,
    0x00C6,
    0x0152,
    0x02B9,
    0x00B7,
    0x266D,
    0x00AE,
    0x00B1,
    0x01A0,
    0x01AF,
    0x02BC,
    0,
    // B0 … BF
    0x02BB,
    0x0142,
    0x00F8,
    0x0111,
    0x00FE,
    0x00E6,
    0x0153,
    0x02BA,
    0x0131,
    0x00A3,
    0x00F0,
    0,
    0x01A1,
    0x01B0,
    0,
    0,
    // C0 … CF
    0x00B0,
    0x2113,
    0x2117,
    0x00A9,
    0x266F,
    0x00BF,
    0x00A1,
    0x00DF,
    0x20AC,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    // D0 … DF
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    // E0 … EF
    0x0309,
    0x0300,
    0x0301,
    0x0302,
    0x0303,
    0x0304,
    0x0306,
    0x0307,
    0x0308,
    0x030C,
    0x030A,
    0xFE20,
    0xFE21,
    0x0315,
    0x030B,
    0x0310,
    // F0 … FE
    0x0327,
    0x0328,
    0x0323,
    0x0324,
    0x0325,
    0x0333,
    0x0332,
    0x0326,
    0x031C,
    0x032E,
    0xFE22,
    0xFE23,
    0,
    0,
    0x0313,
}};

enum class Satz { Ascii, Ansel, Fremd };

}  // namespace

std::size_t Marc8NachUtf8(std::string_view marc8, std::string& ziel) {
    Satz g0 = Satz::Ascii;
    Satz g1 = Satz::Ansel;
    std::size_t fremd = 0;
    std::vector<char32_t> marken;  // combining marks waiting for their letter
    const auto zeichen = [&](char32_t z) {
        Utf8Anhaengen(ziel, z);
        for (const char32_t m : marken) {
            Utf8Anhaengen(ziel, m);
        }
        marken.clear();
    };
    for (std::size_t i = 0; i < marc8.size(); ++i) {
        const auto b = static_cast<unsigned char>(marc8[i]);
        if (b == 0x1B) {
            // Escape sequences: ESC ( F, ESC , F, ESC $ F, ESC $ ( F … for G0, ESC ) F, ESC - F,
            // ESC $ ) F, ESC $ - F for G1; ESC g, b, p select and ESC s leaves the technique
            // sets (Greek symbols, subscripts, superscripts).
            std::size_t j = i + 1;
            if (j >= marc8.size()) {
                break;
            }
            const char art = marc8[j];
            if (art == 's') {
                g0 = Satz::Ascii;
                i = j;
                continue;
            }
            if (art == 'g' || art == 'b' || art == 'p') {
                // Subscript and superscript digits are read as digits; Greek symbols are not
                // converted.
                g0 = art == 'g' ? Satz::Fremd : Satz::Ascii;
                i = j;
                continue;
            }
            bool fuerG1 = false;
            bool mehrbyte = false;
            if (art == '$') {
                mehrbyte = true;
                ++j;
            }
            if (j < marc8.size() && (marc8[j] == '(' || marc8[j] == ',')) {
                ++j;
            } else if (j < marc8.size() && (marc8[j] == ')' || marc8[j] == '-')) {
                fuerG1 = true;
                ++j;
            }
            if (j < marc8.size() && marc8[j] == '!') {
                ++j;  // "!E": the extended Latin set
            }
            if (j >= marc8.size()) {
                break;
            }
            const char ende = marc8[j];
            Satz neu = Satz::Fremd;
            if (!mehrbyte && (ende == 'B' || ende == 's')) {
                neu = Satz::Ascii;
            } else if (!mehrbyte && ende == 'E') {
                neu = Satz::Ansel;
            }
            (fuerG1 ? g1 : g0) = neu;
            i = j;
            continue;
        }
        if (b < 0x80) {
            const Satz satz = b >= 0x21 && b <= 0x7E ? g0 : Satz::Ascii;
            if (satz == Satz::Ascii) {
                zeichen(b);
            } else if (satz == Satz::Ansel) {
                const char32_t z = Ansel[b - 0x21];
                if (z >= 0x0300 && (b - 0x21 + 0xA1) >= 0xE0) {
                    marken.push_back(z);
                } else {
                    zeichen(z != 0 ? z : U'?');
                }
            } else {
                ++fremd;
                zeichen(U'?');
            }
            continue;
        }
        if (b >= 0xA1 && b <= 0xFE && g1 == Satz::Ansel) {
            const char32_t z = Ansel[b - 0xA1];
            if (b >= 0xE0 && z != 0) {
                marken.push_back(z);
            } else if (z != 0) {
                zeichen(z);
            } else {
                ++fremd;
                zeichen(U'?');
            }
            continue;
        }
        ++fremd;
        zeichen(U'?');
    }
    // Marks at the end with no letter behind them stand alone.
    for (const char32_t m : marken) {
        Utf8Anhaengen(ziel, m);
    }
    return fremd;
}

}  // namespace folian::austausch
