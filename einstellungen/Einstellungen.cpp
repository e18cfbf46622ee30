// SPDX-License-Identifier: GPL-3.0-or-later
#include "einstellungen/Einstellungen.h"

namespace folian {

std::unique_ptr<QSettings> EinstellungenOeffnen() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("folian"), QStringLiteral("folian"));
}

QString Einstellungsdatei() {
    return EinstellungenOeffnen()->fileName();
}

}  // namespace folian
