// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of the about box: a card-index box with cards standing in it, 33 × 33 pixels,
// drawn with QPainter.

#include <QPixmap>

namespace folian {

inline constexpr int KarteikastenbildGroesse = 33;

// The picture for a screen of the given device pixel ratio (its logical size is 33 × 33).
QPixmap Karteikastenbild(qreal pixelverhaeltnis = 1.0);

}  // namespace folian
