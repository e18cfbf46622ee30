// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Druckauftrag.h"

namespace folian {

Druckauftrag::Druckauftrag(Zeilengeraet& geraet, std::string_view auftragsname) : geraet_(geraet) {
    geraet_.Oeffnen(auftragsname);
    offen_ = true;
    try {
        geraet_.SchriftSetzen(DruckSchrift, DruckSchriftPunkte);
    } catch (...) {
        geraet_.Abbrechen();
        throw;
    }
}

Druckauftrag::~Druckauftrag() {
    if (offen_) {
        geraet_.Abbrechen();
    }
}

void Druckauftrag::Schliessen() {
    if (!offen_) {
        return;
    }
    // A failing close has ended the job as far as the device is concerned; it is not thrown
    // away a second time.
    offen_ = false;
    geraet_.Schliessen();
}

}  // namespace folian
