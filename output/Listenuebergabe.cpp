// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Listenuebergabe.h"

#include <string>

#include "store/DateiFehler.h"
#include "store/Textdatei.h"

namespace folian {

namespace {

constexpr std::size_t ZeileMaximum = 255;

// Built anew from the string_view constant at each call; all three functions below take the name
// from here, so they address the same file.
std::string name() {
    return std::string(ListenuebergabeName);
}

}  // namespace

void AuswahlUebergeben(std::int32_t auswahl) {
    // A choice of -1 is written as "-1" and comes back as a value, so callers must tell it from an
    // empty optional.
    EinzeiligeDateiSchreiben(name(), std::to_string(auswahl));
}

std::optional<std::int32_t> AuswahlAbholen() {
    const std::optional<std::string> zeile = ErsteZeileAbholen(name(), ZeileMaximum);
    if (!zeile) {
        return std::nullopt;
    }
    const auto zahl = ZahlAusText(*zeile);
    if (!zahl) {
        throw DateiFehler(Fehlercode::UngueltigeZahl, name());
    }
    return zahl;
}

void ListenuebergabeLoeschen() {
    LoeschenFallsVorhanden(name());
}

}  // namespace folian
