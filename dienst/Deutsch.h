// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace folian {

// German everywhere, whatever the system's locale: Qt's own German texts (qtbase_de.qm from
// Qt's translations directory) for its dialogs and buttons, German number, date and time
// formats, and the program's basic font. Called once at start, before any window exists.
// Returns false when Qt's German translation could not be loaded.
bool DeutscheOberflaecheEinrichten(QApplication& anwendung);

}  // namespace folian
