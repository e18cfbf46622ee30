// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/MarkierteKarte.h"

#include <algorithm>

#include "search/Kartendaten.h"
#include "store/Kartenzugriff.h"
#include "store/Satzdatei.h"

namespace folian {

namespace {

// Walks from `Position` + `schritt` in steps of `schritt` while the position lies in 0 … t.
// A `Position` behind the end of an index that has shrunk meanwhile counts as one behind its
// last entry, so that no entry behind the end is read.
std::optional<std::int32_t> suchen(TKartei& kartei, int schritt) {
    kartei.TagLesen();
    const std::int64_t t = kartei.TagWert;
    Kartendaten daten(kartei.Datendatei, Oeffnungsart::Lesen);
    Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    const std::int64_t von = std::min<std::int64_t>(kartei.Position, t + 1);
    for (std::int64_t i = von + schritt; i >= 0 && i <= t; i += schritt) {
        const auto p = static_cast<std::int32_t>(i);
        EintragLesen(index, p, kartei.IndexEintrag);
        daten.Lesen(p, kartei.IndexEintrag, kartei.Karte);
        if (kartei.Karte.Markiert() == 1) {
            kartei.Position = p;
            return kartei.Position;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> NaechsteMarkierte(TKartei& kartei) {
    return suchen(kartei, +1);
}

std::optional<std::int32_t> VorherigeMarkierte(TKartei& kartei) {
    return suchen(kartei, -1);
}

}  // namespace folian
