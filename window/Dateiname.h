// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which names a user may give a new card file in the save dialog.

#include <QLatin1Char>
#include <QString>

namespace folian {

// Whether the name chosen for a new card file is refused: the three extensions are appended to
// it, so its file name (the last part of the path) must hold no dot and must not be empty. Dots
// in the folders of the path ("/home/max.mustermann", "~/.local") are no reason to refuse it.
inline bool NeuerKarteinameAbgelehnt(const QString& pfad) {
    const QString name = pfad.mid(pfad.lastIndexOf(QLatin1Char('/')) + 1);
    return name.isEmpty() || name.contains(QLatin1Char('.'));
}

}  // namespace folian
