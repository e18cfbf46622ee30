// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Faltung.h"

#include <array>
#include <cstdint>

#include "store/Windows1252.h"

namespace folian {

namespace {

// The folded form of one character: at most two bytes.
struct Gefaltet {
    std::uint8_t laenge = 0;
    std::array<char, 2> zeichen{};
};

Gefaltet falten(char32_t z) {
    const auto ein = [](char a) { return Gefaltet{1, {a, 0}}; };
    const auto zwei = [](char a, char b) { return Gefaltet{2, {a, b}}; };
    if (z >= U'A' && z <= U'Z') {
        return ein(static_cast<char>(z - U'A' + U'a'));
    }
    switch (z) {
        case U'À':
        case U'Á':
        case U'Â':
        case U'Ã':
        case U'Ä':
        case U'Å':
        case U'à':
        case U'á':
        case U'â':
        case U'ã':
        case U'ä':
        case U'å':
            return ein('a');
        case U'Æ':
        case U'æ':
            return zwei('a', 'e');
        case U'Ç':
        case U'ç':
            return ein('c');
        case U'Ð':
        case U'ð':
            return ein('d');
        case U'È':
        case U'É':
        case U'Ê':
        case U'Ë':
        case U'è':
        case U'é':
        case U'ê':
        case U'ë':
            return ein('e');
        case U'Ì':
        case U'Í':
        case U'Î':
        case U'Ï':
        case U'ì':
        case U'í':
        case U'î':
        case U'ï':
            return ein('i');
        case U'Ñ':
        case U'ñ':
            return ein('n');
        case U'Ò':
        case U'Ó':
        case U'Ô':
        case U'Õ':
        case U'Ö':
        case U'Ø':
        case U'ò':
        case U'ó':
        case U'ô':
        case U'õ':
        case U'ö':
        case U'ø':
            return ein('o');
        case U'Œ':
        case U'œ':
            return zwei('o', 'e');
        case U'Š':
        case U'š':
            return ein('s');
        case U'ß':
            return zwei('s', 's');
        case U'Þ':
        case U'þ':
            return zwei('t', 'h');
        case U'Ù':
        case U'Ú':
        case U'Û':
        case U'Ü':
        case U'ù':
        case U'ú':
        case U'û':
        case U'ü':
            return ein('u');
        case U'Ý':
        case U'ý':
        case U'ÿ':
        case U'Ÿ':
            return ein('y');
        case U'Ž':
        case U'ž':
            return ein('z');
        default:
            return {};
    }
}

struct Tafel {
    std::array<Gefaltet, 256> eintraege{};
    Tafel() {
        for (unsigned b = 0; b < 256; ++b) {
            Gefaltet g = falten(ZeichenAusByte(static_cast<std::uint8_t>(b)));
            if (g.laenge == 0) {
                g = {1, {static_cast<char>(b), 0}};
            }
            eintraege[b] = g;
        }
    }
};

const Tafel& tafel() {
    static const Tafel t;
    return t;
}

}  // namespace

void FilterfaltungAnhaengen(std::string& ziel, std::string_view cp1252) {
    const Tafel& t = tafel();
    const std::size_t anfang = ziel.size();
    ziel.resize(anfang + 2 * cp1252.size());
    char* z = ziel.data() + anfang;
    for (const char c : cp1252) {
        const Gefaltet& g = t.eintraege[static_cast<unsigned char>(c)];
        z[0] = g.zeichen[0];
        z[1] = g.zeichen[1];
        z += g.laenge;
    }
    ziel.resize(static_cast<std::size_t>(z - ziel.data()));
}

}  // namespace folian
