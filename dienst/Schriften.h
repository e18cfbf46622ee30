// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fonts of the windows, as the installed fonts that come closest:
// - "Arial" is served by Liberation Sans, its metric twin;
// - the window font "System" (a bold proportional sans serif) by Liberation Sans Bold;
// - the dialog font "MS Sans Serif" by Liberation Sans.
// Heights are character heights in pixels.

#include <QFont>

namespace folian {

QFont Arial(int hoehe);
QFont SystemSchrift(int hoehe = 13);
QFont MsSansSerif(int hoehe = 11, bool fett = true);

// The font of menus, message boxes and Qt's own dialogs.
QFont Grundschrift();

}  // namespace folian
