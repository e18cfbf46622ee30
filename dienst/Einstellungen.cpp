// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Einstellungen.h"

namespace folian {

std::unique_ptr<QSettings> EinstellungenOeffnen() {
    // The native format of Linux is an INI file named ".conf" (IniFormat would name it ".ini").
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("folian"), QStringLiteral("folian"));
}

QString Einstellungsdatei() {
    return EinstellungenOeffnen()->fileName();
}

}  // namespace folian
