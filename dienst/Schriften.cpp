// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Schriften.h"

namespace folian {

namespace {

// Builds the fonts from one family, varying only pixel height and weight; the style hint steers Qt
// to another sans serif where that family is missing.
QFont liberationSans(int hoehe, bool fett) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(hoehe);
    f.setBold(fett);
    return f;
}

}  // namespace

QFont Arial(int hoehe) {
    return liberationSans(hoehe, false);
}

QFont SystemSchrift(int hoehe) {
    return liberationSans(hoehe, true);
}

QFont MsSansSerif(int hoehe, bool fett) {
    return liberationSans(hoehe, fett);
}

QFont Grundschrift() {
    return liberationSans(12, false);
}

}  // namespace folian
