// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's settings, remembered across starts: one INI file for the user,
// $XDG_CONFIG_HOME/folian/folian.conf (else ~/.config/folian/folian.conf). Every window and
// command that keeps a setting opens it here, each under a group of its own
// ("Tastatur", "Fenster", "Nachschlagen", ...), so that all of them land in the one file. QtCore
// only: the windows, the lookup and the command-line tool read the same settings.

#include <QSettings>
#include <QString>
#include <memory>

namespace folian {

std::unique_ptr<QSettings> EinstellungenOeffnen();

// The path of the settings file, for messages and tests.
QString Einstellungsdatei();

// The weeks after which a lent-out book counts as long away (group "Ausleihe"), for the lending
// overview and the list's lending column alike.
int LangeWegWochen();
void LangeWegWochenSetzen(int wochen);

}  // namespace folian
