// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two printed layouts: the card block (one card as a labelled form of twenty lines, after an
// empty line) and the card list line (three fields joined by ", "). Texts are Windows-1252.

#include <string>
#include <string_view>

#include "output/Druckauftrag.h"
#include "output/Spaltensaetze.h"
#include "store/Saetze.h"

namespace folian {

// 103 hyphens, used by both layouts.
inline constexpr std::string_view Trennlinie =
    "---------------------------------------------------------------------------------------"
    "----------------";
static_assert(Trennlinie.size() == 103);

// The mark prefixes of the card block's first line.
inline constexpr std::string_view MarkiertPraefix = "X ";
inline constexpr std::string_view UnmarkiertPraefix = "- ";

// A card counts as marked only when its mark word is exactly 1.
inline bool IstMarkiert(const TKarte& karte) {
    return karte.Markiert() == 1;
}

// Prints the empty line and the twenty lines of the card block; `praefix` leads the MatchCode.
void KartenblockDrucken(Druckauftrag& auftrag, const TKarte& karte, std::string_view praefix);

// The list line of `karte` in column set `satz`.
std::string Listenzeile(const TKarte& karte, const Spaltensatz& satz);

}  // namespace folian
