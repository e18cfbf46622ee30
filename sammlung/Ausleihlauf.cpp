// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Ausleihlauf.h"

#include <vector>

#include "output/Indexdurchlauf.h"
#include "store/Dateilauf.h"
#include "store/Indexersetzung.h"
#include "store/Satzdatei.h"

namespace folian {

Ausleihuebersicht AusleiheLesen(const Kartendateien& dateien, const Datum& stichtag,
                                int langeWegWochen) {
    const Lesesperre sperre(dateien);
    const std::int32_t tagWert = TagwertLesen(dateien);
    Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    Dateilauf lauf(index, daten, tagWert);
    if (lauf.Fehlerhaft()) {
        RohenLesefehlerWerfen(index, daten, lauf.Lesbar());
    }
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
