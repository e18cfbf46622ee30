// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Kartenleser.h"

#include <string>

#include "store/DateiFehler.h"
#include "store/TKartei.h"

namespace folian::cli {

Kartenleser::Kartenleser(const Kartendateien& dateien) : dateien_(dateien), sperre_(dateien_) {
    // The data file first: a card file that is not there at all is reported by the name given.
    daten_.emplace(dateien_.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    TKartei kartei;
    kartei.DateienSetzen(dateien_);
    kartei.TagLesen();
    kartei.IndexgroessePruefen();
    anzahl_ = static_cast<std::int64_t>(kartei.TagWert) + 1;
    index_.emplace(dateien_.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
}

void Kartenleser::VerweisePruefen(std::int64_t von, std::int64_t bis) {
    const std::int64_t saetze = daten_->Anzahl();
    for (std::int64_t p = von; p < bis; ++p) {
        const std::int32_t d = Eintrag(p).Datennummer();
        if (d < 0 || static_cast<std::int64_t>(d) >= saetze) {
            throw DateiFehler(Fehlercode::LesenNachDateiende, dateien_.Datendatei,
                              "Die Karte an Position " + std::to_string(p + 1) +
                                  " verweist auf Datensatz " + std::to_string(d) +
                                  ", die Datendatei enthält " + std::to_string(saetze) +
                                  " Datensätze. Bitte prüfen Sie die Kartei mit \"kartei "
                                  "pruefen\".");
        }
    }
}

const TIndexEintrag& Kartenleser::Eintrag(std::int64_t p) {
    index_->Lesen(p, eintrag_.Bytes());
    return eintrag_;
}

const TKarte& Kartenleser::Karte(std::int64_t p) {
    daten_->Lesen(Eintrag(p).Datennummer(), karte_.Bytes());
    return karte_;
}

}  // namespace folian::cli
