// SPDX-License-Identifier: GPL-3.0-or-later
#include "einstellungen/Einstellungen.h"

#include <QStandardPaths>

namespace folian {

QString Einstellungsdatei() {
    // Named explicitly: QSettings' own name for a user's INI file would end in ".ini".
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/folian/folian.conf");
}

std::unique_ptr<QSettings> EinstellungenOeffnen() {
    return std::make_unique<QSettings>(Einstellungsdatei(), QSettings::IniFormat);
}

}  // namespace folian
