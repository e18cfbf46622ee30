// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Einstellungen.h"

#include <algorithm>

#include "search/Ausleihe.h"

namespace folian {

std::unique_ptr<QSettings> EinstellungenOeffnen() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("folian"), QStringLiteral("folian"));
}

QString Einstellungsdatei() {
    return EinstellungenOeffnen()->fileName();
}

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
