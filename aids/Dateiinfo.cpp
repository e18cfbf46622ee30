// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Dateiinfo.h"

#include "store/Dateilauf.h"
#include "store/Satzdatei.h"

namespace folian {

Dateiinfo DateiinfoErmitteln(TKartei& kartei) {
    kartei.TagLesen();
    kartei.IndexgroessePruefen();

    Dateiinfo info;
    info.Datensaetze = static_cast<std::int64_t>(kartei.TagWert) + 1;
    {
        Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        // Counted in the order of the data file; the count is the same in any order.
        Dateilauf lauf(index, daten, kartei.TagWert);
        std::vector<Teilzaehler> markierte(lauf.Teile());
        lauf.NebeneinanderBesuchen([&markierte](unsigned teil, std::int32_t, const TKarte& karte) {
            if (karte.Markiert() == 1) {
                ++markierte[teil].n;
            }
        });
        for (const Teilzaehler& m : markierte) {
            info.Markierte += m.n;
        }
        if (lauf.Fehlerhaft()) {
            RohenLesefehlerWerfen(index, daten, lauf.Lesbar());
        }
        // The buffers of the scan hold the last entry and card, as after a pass in index order.
        if (info.Datensaetze > 0) {
            index.Lesen(info.Datensaetze - 1, kartei.IndexEintrag2.Bytes());
            daten.Lesen(kartei.IndexEintrag2.Datennummer(), kartei.Karte2.Bytes());
        }
    }
    info.Label5 = kartei.Datendatei;
    info.Label6 = std::to_string(info.Datensaetze);
    info.Label7 = std::to_string(info.Markierte);
    info.Label8 = std::string(HoechstzahlText);
    return info;
}

}  // namespace folian
