// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Uebergabedatei.h"

#include <limits>
#include <string>

#include "store/Textdatei.h"

namespace folian {

namespace {

// Passes a single line of text between dialogs and commands through one file. A search word and an
// action share that file, so the later write replaces the earlier one. Fetching an action uses it
// up: a second fetch without a new write gives none.
constexpr std::size_t ZeileMaximum = 255;

std::string name() {
    return std::string(UebergabedateiName);
}

}  // namespace

void SuchwortUebergeben(std::string_view wort) {
    EinzeiligeDateiSchreiben(name(), wort.substr(0, SuchwortMaximum));
}

void MarkieraktionUebergeben(Markieraktion aktion) {
    EinzeiligeDateiSchreiben(name(), std::to_string(aktion));
}

std::optional<Markieraktion> MarkieraktionAbholen() {
    const std::optional<std::string> zeile = ErsteZeileAbholen(name(), ZeileMaximum);
    if (!zeile) {
        return std::nullopt;
    }
    const auto zahl = ZahlAusText(*zeile);
    // Checked before the cast, which would wrap: 65537 would become 1 in 16 bits and pass for a
    // real action.
    if (!zahl || *zahl < std::numeric_limits<Markieraktion>::min() ||
        *zahl > std::numeric_limits<Markieraktion>::max()) {
        return Markieraktion{0};
    }
    return static_cast<Markieraktion>(*zahl);
}

void UebergabedateiLoeschen() {
    LoeschenFallsVorhanden(name());
}

}  // namespace folian
