// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The refusal of the commands that need a card of the open card file on disk. A card file that
// has been named but holds no card yet has no files; after the marked cards have been deleted
// its index may be empty. In both cases these commands say so before they touch anything.

#include <QString>

#include "dienst/Oberflaeche.h"
#include "store/TKartei.h"
#include "window/TForm1.h"

namespace folian {

inline constexpr const char* KeineKarteMeldung =
    "Achtung!\r\rDie Kartei enthält keine Karte. Bitte legen Sie zuerst eine Karte an.";

// True, after showing the message, when the card file in memory has no files yet.
inline bool KarteiOhneDateien(TForm1& form) {
    if (form.Kartei().TagdateiVorhanden()) {
        return false;
    }
    form.Ui().Hinweis(QString::fromUtf8(KeineKarteMeldung));
    return true;
}

// Whether the card file in memory has files but an empty index (`TagWert` -1, read afresh), so
// that there is no current card. A card file without files is not asked about: there the
// command's first read reports the missing file.
inline bool IndexLeer(TKartei& kartei) {
    if (!kartei.TagdateiVorhanden()) {
        return false;
    }
    kartei.TagLesen();
    return kartei.TagWert < 0;
}

// True, after showing the message, when the card file in memory has files but its index is
// empty; then the commands on the current card have nothing to work on.
inline bool KarteiMitLeeremIndex(TForm1& form) {
    if (!IndexLeer(form.Kartei())) {
        return false;
    }
    form.Ui().Hinweis(QString::fromUtf8(KeineKarteMeldung));
    return true;
}

// True, after showing the message, when the card file in memory has no files yet or its index
// is empty (`TagWert` -1), so that there is no current card.
inline bool KarteiOhneKarte(TForm1& form) {
    return KarteiOhneDateien(form) || KarteiMitLeeremIndex(form);
}

}  // namespace folian
