// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Oberflaeche.h"

namespace folian {

void Oberflaeche::SanduhrEin() {
    if (sanduhrTiefe_++ == 0) {
        CursorZeigen(true);
    }
}

void Oberflaeche::SanduhrAus() {
    if (sanduhrTiefe_ > 0 && --sanduhrTiefe_ == 0) {
        CursorZeigen(false);
    }
}

void Oberflaeche::NormalerCursor() {
    sanduhrTiefe_ = 0;
    CursorZeigen(false);
}

}  // namespace folian
