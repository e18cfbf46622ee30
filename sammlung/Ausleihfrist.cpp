// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Ausleihfrist.h"

#include <QString>
#include <algorithm>

#include "einstellungen/Einstellungen.h"
#include "search/Ausleihe.h"

namespace folian {

namespace {
const QString LangeWegSchluessel = QStringLiteral("Ausleihe/LangeWegWochen");
constexpr int WochenHoechstens = 520;
}  // namespace

int LangeWegWochen() {
    bool ok = false;
    const int wochen = EinstellungenOeffnen()->value(LangeWegSchluessel).toInt(&ok);
    return ok && wochen >= 1 ? std::min(wochen, WochenHoechstens) : LangeWegWochenVorgabe;
}

void LangeWegWochenSetzen(int wochen) {
    EinstellungenOeffnen()->setValue(LangeWegSchluessel, std::clamp(wochen, 1, WochenHoechstens));
}

}  // namespace folian
