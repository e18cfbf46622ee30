// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Schadensbefund.h"

#include <optional>
#include <string>

#include "store/DateiFehler.h"
#include "store/Kartenpruefung.h"
#include "store/TKartei.h"

namespace folian {

namespace {

bool betrifftKartei(const TKartei& kartei, const DateiFehler& fehler) {
    return !kartei.Datendatei.empty() &&
           (fehler.Datei() == kartei.Datendatei || fehler.Datei() == kartei.Indexdatei ||
            fehler.Datei() == kartei.Tagdatei);
}

// The first problem of the card file, or none (also when it cannot be checked at all).
std::optional<std::string> ersterBefund(const TKartei& kartei) {
    try {
        Pruefergebnis ergebnis = KarteiPruefen(kartei.Dateien(), 1);
        if (!ergebnis.Ok()) {
            return std::move(ergebnis.probleme.front());
        }
    } catch (const DateiFehler&) {
        // A card file that cannot even be checked: the read's own report has to do.
    }
    return std::nullopt;
}

}  // namespace

void MitSchadensbefund(const TKartei& kartei, const std::function<void()>& handler) {
    std::optional<DateiFehler> ergaenzt;
    try {
        handler();
        return;
    } catch (const DateiFehler& fehler) {
        if (fehler.Code() != Fehlercode::LesenNachDateiende || !betrifftKartei(kartei, fehler)) {
            throw;
        }
        const std::optional<std::string> befund = ersterBefund(kartei);
        if (!befund) {
            throw;
        }
        std::string erlaeuterung = fehler.Erlaeuterung();
        if (!erlaeuterung.empty()) {
            erlaeuterung += "\n\n";
        }
        erlaeuterung += "Die Kartei ist beschädigt: " + *befund;
        if (fehler.Erlaeuterung().find("kartei pruefen") == std::string::npos) {
            erlaeuterung += " Bitte prüfen Sie sie mit \"kartei pruefen\".";
        }
        ergaenzt.emplace(fehler.Code(), fehler.Datei(), std::move(erlaeuterung));
    }
    throw *ergaenzt;
}

}  // namespace folian
