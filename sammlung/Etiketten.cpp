// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Etiketten.h"

#include <algorithm>

#include "output/Listenzeilen.h"

namespace folian {

namespace {

// A sheet whose labels lie side by side without gaps, centred on the sheet.
Etikettenbogen dicht(std::string_view name, int spalten, int zeilen, double breite, double hoehe) {
    return {name,
            spalten,
            zeilen,
            breite,
            hoehe,
            (A4Breite - spalten * breite) / 2,
            (A4Hoehe - zeilen * hoehe) / 2,
            breite,
            hoehe};
}

}  // namespace

const std::vector<Etikettenbogen>& Etikettenboegen() {
    static const std::vector<Etikettenbogen> boegen{
        dicht("3 \xC3\x97 8 Etiketten, 70 \xC3\x97 36 mm", 3, 8, 70.0, 36.0),
        dicht("3 \xC3\x97 7 Etiketten, 70 \xC3\x97 42,3 mm", 3, 7, 70.0, 42.3),
        dicht("4 \xC3\x97 11 Etiketten, 48,5 \xC3\x97 25,4 mm", 4, 11, 48.5, 25.4),
        dicht("3 \xC3\x97 10 Etiketten, 70 \xC3\x97 29,7 mm", 3, 10, 70.0, 29.7),
        dicht("2 \xC3\x97 8 Etiketten, 105 \xC3\x97 37 mm", 2, 8, 105.0, 37.0),
    };
    return boegen;
}

Etikettlage EtikettLage(const Etikettenbogen& bogen, int anfang, int nummer, double versatzX,
                        double versatzY) {
    const int jeBogen = std::max(1, bogen.JeBogen());
    const int stelle = std::clamp(anfang, 1, jeBogen) - 1 + std::max(0, nummer);
    Etikettlage l;
    l.bogen = stelle / jeBogen;
    const int aufDemBogen = stelle % jeBogen;
    l.zeile = aufDemBogen / bogen.spalten;
    l.spalte = aufDemBogen % bogen.spalten;
    l.x = bogen.links + l.spalte * bogen.schrittX + versatzX;
    l.y = bogen.oben + l.zeile * bogen.schrittY + versatzY;
    return l;
}

std::vector<Etikettinhalt> EtikettenLesen(const Kartendateien& dateien, bool nurMarkierte) {
    const std::vector<Feld> felder{Feld::MatchCode, Feld::Standort, Feld::ISBN};
    const Listenfelder f = ListenfelderLesen(dateien, felder);
    std::vector<Etikettinhalt> etiketten;
    for (std::int64_t z = 0; z < f.Anzahl(); ++z) {
        if (nurMarkierte && !f.markiert[static_cast<std::size_t>(z)]) {
            continue;
        }
        etiketten.push_back(
            {std::string(f.Text(z, 0)), std::string(f.Text(z, 1)), std::string(f.Text(z, 2))});
    }
    return etiketten;
}

}  // namespace folian
