// SPDX-License-Identifier: GPL-3.0-or-later
// The card window's size, place and maximised state across starts.
#include <QByteArray>

#include "einstellungen/Einstellungen.h"
#include "window/TForm1.h"

namespace folian {

namespace {

const QString LageSchluessel = QStringLiteral("Fenster/Lage");

}  // namespace

void TForm1::FensterlageLaden() {
    const QByteArray lage = EinstellungenOeffnen()->value(LageSchluessel).toByteArray();
    // Qt keeps a window that would lie off every screen on one, and never makes it smaller than
    // the drawn form.
    if (!lage.isEmpty() && restoreGeometry(lage)) {
        zentriert_ = true;
    }
}

void TForm1::FensterlageSichern() const {
    EinstellungenOeffnen()->setValue(LageSchluessel, saveGeometry());
}

}  // namespace folian
