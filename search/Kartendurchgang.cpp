// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Kartendurchgang.h"

#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Kartenzugriff.h"
#include "store/Satzdatei.h"

namespace folian {

bool AlleKartenBesuchen(const Kartendateien& dateien,
                        const std::function<void(unsigned)>& teileErfahren,
                        const Dateilauf::Lesebesucher& besuchen) {
    const Lesesperre sperre(dateien);
    if (!Dateisystem::Existiert(dateien.Tagdatei)) {
        return false;
    }
    const std::int32_t tagWert = TagdateiLesen(dateien.Tagdatei);
    Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    Dateilauf lauf(index, daten, tagWert, Dateilauf::Ausserhalb::Ueberspringen);
    teileErfahren(lauf.Teile());
    lauf.NebeneinanderBesuchen(besuchen);
    return true;
}

}  // namespace folian
