// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Faltung.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "store/Windows1252.h"

namespace folian {

namespace {

// The folded form of one character: at most two bytes.
struct Gefaltet {
    std::uint8_t laenge = 0;
    std::array<char, 2> zeichen{};
};

// The letters that fold to something other than themselves: each group of characters and what
// every one of them becomes.
struct Gruppe {
    std::u32string_view zeichen;
    std::string_view gefaltet;
};
constexpr std::array<Gruppe, 15> Gruppen{{
    {U"ÀÁÂÃÄÅàáâãäå", "a"},
    {U"Ææ", "ae"},
    {U"Çç", "c"},
    {U"Ðð", "d"},
    {U"ÈÉÊËèéêë", "e"},
    {U"ÌÍÎÏìíîï", "i"},
    {U"Ññ", "n"},
    {U"ÒÓÔÕÖØòóôõöø", "o"},
    {U"Œœ", "oe"},
    {U"Šš", "s"},
    {U"ß", "ss"},
    {U"Þþ", "th"},
    {U"ÙÚÛÜùúûü", "u"},
    {U"ÝýÿŸ", "y"},
    {U"Žž", "z"},
}};

Gefaltet falten(char32_t z, char byte) {
    if (z >= U'A' && z <= U'Z') {
        return {1, {static_cast<char>(z - U'A' + U'a'), 0}};
    }
    for (const Gruppe& g : Gruppen) {
        if (g.zeichen.find(z) != std::u32string_view::npos) {
            return {static_cast<std::uint8_t>(g.gefaltet.size()),
                    {g.gefaltet[0], g.gefaltet.size() > 1 ? g.gefaltet[1] : '\0'}};
        }
    }
    return {1, {byte, 0}};
}

struct Tafel {
    std::array<Gefaltet, 256> eintraege{};
    Tafel() {
        for (unsigned b = 0; b < 256; ++b) {
            eintraege[b] =
                falten(ZeichenAusByte(static_cast<std::uint8_t>(b)), static_cast<char>(b));
        }
    }
};

const Tafel& tafel() {
    static const Tafel t;
    return t;
}

}  // namespace

std::size_t FilterfaltungSchreiben(char* ziel, std::string_view cp1252) {
    static const Tafel& t = tafel();
    char* z = ziel;
    for (const char c : cp1252) {
        const Gefaltet& g = t.eintraege[static_cast<unsigned char>(c)];
        z[0] = g.zeichen[0];
        z[1] = g.zeichen[1];
        z += g.laenge;
    }
    return static_cast<std::size_t>(z - ziel);
}

void FilterfaltungAnhaengen(std::string& ziel, std::string_view cp1252) {
    const std::size_t anfang = ziel.size();
    ziel.resize(anfang + 2 * cp1252.size());
    ziel.resize(anfang + FilterfaltungSchreiben(ziel.data() + anfang, cp1252));
}

}  // namespace folian
