#include "Dateiinfo.h"

#include "Kartenzugriff.h"
#include "Satzdatei.h"

namespace folian {

Dateiinfo DateiinfoErmitteln(TKartei& kartei) {
    kartei.TagLesen();
    kartei.IndexgroessePruefen();

    Dateiinfo info;
    info.Datensaetze = static_cast<std::int64_t>(kartei.TagWert) + 1;
    {
        Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        for (std::int64_t i = 0; i < info.Datensaetze; ++i) {
            index.Lesen(i, kartei.IndexEintrag2.Bytes());
            SpaeterenSatzVormerken(index, daten, i);
            daten.Lesen(kartei.IndexEintrag2.Datennummer(), kartei.Karte2.Bytes());
            if (kartei.Karte2.Markiert() == 1) {
                ++info.Markierte;
            }
        }
    }
    info.Label5 = kartei.Datendatei;
    info.Label6 = std::to_string(info.Datensaetze);
    info.Label7 = std::to_string(info.Markierte);
    info.Label8 = std::string(HoechstzahlText);
    return info;
}

}  // namespace folian
