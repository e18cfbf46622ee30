// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text from outside (a catalogue, a service) made fit for a card field: without line breaks
// and tabs, in Windows-1252 with what it cannot hold transliterated as the exchange formats do
// it (Umschrift.h: composed first, "ł" → "l"), cut to the field's maximum, with a German note
// of every change.

#include <QString>

#include "store/Feld.h"

namespace folian {

struct Kartentext {
    QString text;     // only characters of Windows-1252, at most the field's maximum
    QString hinweis;  // empty when nothing was changed
};

Kartentext FuerKartenfeld(Feld feld, const QString& text);

}  // namespace folian
