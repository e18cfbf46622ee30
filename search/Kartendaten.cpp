// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Kartendaten.h"

#include "store/Kartenzugriff.h"

namespace folian {

Kartendaten::Kartendaten(const std::string& datendatei, Oeffnungsart art)
    : datei_(datendatei, TKarte::Groesse, art), anzahl_(datei_.Anzahl()) {}

void Kartendaten::Lesen(std::int32_t position, const TIndexEintrag& eintrag, TKarte& ziel) {
    const std::int32_t d = eintrag.Datennummer();
    if (d < 0 || static_cast<std::int64_t>(d) >= anzahl_) {
        // Looks at the file as it is now and reports the record outside it.
        KartensatzLesen(datei_, position, eintrag, ziel);
        return;
    }
    datei_.Lesen(d, ziel.Bytes());
}

void Kartendaten::Schreiben(const TIndexEintrag& eintrag, const TKarte& karte) {
    datei_.Schreiben(eintrag.Datennummer(), karte.Bytes());
}

void Kartendaten::Abschliessen() {
    datei_.Synchronisieren();
    datei_.Schliessen();
}

}  // namespace folian
