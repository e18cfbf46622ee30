// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace folian {

// Moves a window to the middle of the screen it is on.
void BildschirmMitte(QWidget& fenster);

}  // namespace folian
