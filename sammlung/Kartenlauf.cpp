// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Kartenlauf.h"

#include "output/Indexdurchlauf.h"

namespace folian {

Kartenlauf::Kartenlauf(const Kartendateien& dateien)
    : sperre_(dateien),
      tagWert_(TagwertLesen(dateien)),
      index_(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen),
      daten_(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen),
      lauf_(index_, daten_, tagWert_) {
    if (lauf_.Fehlerhaft()) {
        KartenlesefehlerWerfen(index_, daten_, static_cast<std::int32_t>(lauf_.Lesbar()));
    }
}

}  // namespace folian
