// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lookup of an ISBN: the sources in the order of the settings (Nachschlageeinstellungen.h),
// the user's other card files, the local catalogue, and only when the user switched them on, the
// online services; the first source that knows the book gives its fields. A source that fails
// (a damaged card file, no connection, a service's error) is told in a German line and the
// next source is asked.
//
// Online requests wait in an event loop of their own (Netzabfrage.h): the caller's window stays
// responsive, its cancel button ends the lookup. Needs a QCoreApplication for them.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "nachschlagen/Fund.h"
#include "nachschlagen/Nachschlageeinstellungen.h"

namespace folian {

class Abbruchsignal;

struct Nachschlageauftrag {
    std::string isbn13;  // 13 digits (Isbn13, Isbn.h)
    Nachschlageeinstellungen einstellungen;
    QString offeneKartei;  // the data file open in the window: not searched
    const Abbruchsignal* abbruch = nullptr;
    // Told before each source is asked ("Katalog", "Open Library"), for a progress display.
    std::function<void(const QString&)> schritt;
};

struct Nachschlageergebnis {
    std::optional<Fund> fund;
    QStringList gefragt;    // the sources asked, in order
    QStringList meldungen;  // what went wrong on the way
    bool abgebrochen = false;
};

Nachschlageergebnis IsbnNachschlagen(const Nachschlageauftrag& auftrag);

}  // namespace folian
