// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Ausleihlauf.h"

#include <vector>

#include "sammlung/Kartenlauf.h"

namespace folian {

Ausleihuebersicht AusleiheLesen(const Kartendateien& dateien, const Datum& stichtag,
                                int langeWegWochen) {
    Kartenlauf kartenlauf(dateien);
    Dateilauf& lauf = kartenlauf.Lauf();
    std::vector<Ausleihsammler> teile(lauf.Teile(), Ausleihsammler(stichtag, langeWegWochen));
    lauf.NebeneinanderBesuchen([&](unsigned teil, std::int32_t position, const TKarte& karte) {
        if (IstVerliehen(karte) || IstGeliehen(karte)) {
            teile[teil].Karte(position, karte);
        }
    });
    for (std::size_t t = 1; t < teile.size(); ++t) {
        teile[0].Uebernehmen(std::move(teile[t]));
    }
    return teile[0].Ergebnis(false);
}

std::int64_t UeberfaelligeZaehlen(const Kartendateien& dateien, const Datum& stichtag) {
    std::int64_t n = 0;
    for (const Ausleiheintrag& e :
         AusleiheLesen(dateien, stichtag, LangeWegWochenVorgabe).geliehen) {
        n += e.ueberfaellig ? 1 : 0;
    }
    return n;
}

}  // namespace folian
