// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/austausch/Marc21Bauer.h"

#include <cstdio>

namespace folian::test {

namespace {
std::string ziffern(std::size_t wert, int stellen) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*zu", stellen, wert);
    return text;
}
}  // namespace

std::string Iso2709Satz(const std::vector<Marc21Testfeld>& felder, bool unicode) {
    std::string verzeichnis;
    std::string daten;
    for (const Marc21Testfeld& f : felder) {
        std::string inhalt = f.inhalt;
        if (f.tag.rfind("00", 0) != 0) {
            for (char& c : inhalt) {
                if (c == '$') {
                    c = '\x1F';
                }
            }
        }
        inhalt += '\x1E';
        verzeichnis += f.tag + ziffern(inhalt.size(), 4) + ziffern(daten.size(), 5);
        daten += inhalt;
    }
    verzeichnis += '\x1E';
    const std::size_t basis = 24 + verzeichnis.size();
    const std::size_t laenge = basis + daten.size() + 1;
    std::string leader =
        ziffern(laenge, 5) + "nam " + (unicode ? "a" : " ") + "22" + ziffern(basis, 5) + " i 4500";
    return leader + verzeichnis + daten + '\x1D';
}

}  // namespace folian::test
