// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Windows1252.h"

#include <array>
#include <cstdio>

namespace folian {

namespace {

// 0x80 to 0x9F; the unassigned bytes keep their own number (C1 controls).
constexpr std::array<char32_t, 32> Bereich80{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  //
};

void utf8Anhaengen(std::string& ziel, char32_t z) {
    if (z < 0x80) {
        ziel.push_back(static_cast<char>(z));
    } else if (z < 0x800) {
        ziel.push_back(static_cast<char>(0xC0 | (z >> 6)));
        ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    } else if (z < 0x10000) {
        ziel.push_back(static_cast<char>(0xE0 | (z >> 12)));
        ziel.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    } else {
        ziel.push_back(static_cast<char>(0xF0 | (z >> 18)));
        ziel.push_back(static_cast<char>(0x80 | ((z >> 12) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    }
}

// Decodes one UTF-8 character at `i`; none for an invalid sequence.
std::optional<char32_t> utf8Lesen(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int folge;
    char32_t z;
    if ((b0 & 0xE0) == 0xC0) {
        folge = 1;
        z = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        folge = 2;
        z = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        folge = 3;
        z = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(folge) >= s.size()) {
        return std::nullopt;
    }
    for (int k = 1; k <= folge; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            return std::nullopt;
        }
        z = (z << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are invalid.
    constexpr char32_t kleinste[] = {0, 0x80, 0x800, 0x10000};
    if (z < kleinste[folge] || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) {
        return std::nullopt;
    }
    i += static_cast<std::size_t>(folge) + 1;
    return z;
}

}  // namespace

char32_t ZeichenAusByte(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return Bereich80[byte - 0x80];
    }
    return byte;
}

std::optional<std::uint8_t> ByteAusZeichen(char32_t zeichen) {
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) {
        return static_cast<std::uint8_t>(zeichen);
    }
    for (std::size_t i = 0; i < Bereich80.size(); ++i) {
        if (Bereich80[i] == zeichen) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string Cp1252NachUtf8(std::string_view text) {
    std::string ziel;
    ziel.reserve(text.size() + text.size() / 4);
    Cp1252NachUtf8Anhaengen(text, ziel);
    return ziel;
}

void Cp1252NachUtf8Anhaengen(std::string_view text, std::string& ziel) {
    for (const char c : text) {
        utf8Anhaengen(ziel, ZeichenAusByte(static_cast<std::uint8_t>(c)));
    }
}

Umwandlung Utf8NachCp1252(std::string_view utf8) {
    Umwandlung u;
    u.text.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto z = utf8Lesen(utf8, i);
        if (!z) {
            u.ungueltigesUtf8 = true;
            return u;
        }
        const auto b = ByteAusZeichen(*z);
        if (!b) {
            u.unzulaessig = *z;
            return u;
        }
        u.text.push_back(static_cast<char>(*b));
    }
    return u;
}

bool IstUtf8MitSonderzeichen(std::string_view text) {
    bool sonderzeichen = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto z = utf8Lesen(text, i);
        if (!z) {
            return false;
        }
        if (*z >= 0x80) {
            sonderzeichen = true;
        }
    }
    return sonderzeichen;
}

std::string ZeichenAlsUtf8(char32_t zeichen) {
    std::string s;
    utf8Anhaengen(s, zeichen);
    return s;
}

std::string ZeichenMitCodepunkt(char32_t zeichen) {
    char codepunkt[16];
    std::snprintf(codepunkt, sizeof codepunkt, "U+%04X", static_cast<unsigned>(zeichen));
    return "\"" + ZeichenAlsUtf8(zeichen) + "\" (" + codepunkt + ")";
}

}  // namespace folian
