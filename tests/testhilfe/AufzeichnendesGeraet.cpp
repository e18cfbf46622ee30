// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testhilfe/AufzeichnendesGeraet.h"

#include <stdexcept>

namespace folian {

void AufzeichnendesGeraet::Oeffnen(std::string_view auftragsname) {
    if (offen_) {
        throw std::logic_error("Druckauftrag geöffnet, während ein anderer offen ist");
    }
    auftraege_.push_back({});
    auftraege_.back().name = std::string(auftragsname);
    offen_ = true;
}

AufgezeichneterAuftrag& AufzeichnendesGeraet::offener() {
    if (!offen_) {
        throw std::logic_error("kein Druckauftrag geöffnet");
    }
    return auftraege_.back();
}

void AufzeichnendesGeraet::SchriftSetzen(std::string_view familie, int punkte) {
    auto& a = offener();
    a.schrift = std::string(familie);
    a.punkte = punkte;
}

void AufzeichnendesGeraet::Zeile(std::string_view cp1252) {
    offener().zeilen.emplace_back(cp1252);
}

void AufzeichnendesGeraet::Schliessen() {
    offener().geschlossen = true;
    offen_ = false;
}

void AufzeichnendesGeraet::Abbrechen() noexcept {
    if (offen_) {
        auftraege_.back().abgebrochen = true;
        offen_ = false;
    }
}

const AufgezeichneterAuftrag& AufzeichnendesGeraet::Letzter() const {
    if (auftraege_.empty()) {
        throw std::logic_error("kein Druckauftrag aufgezeichnet");
    }
    return auftraege_.back();
}

}  // namespace folian
