// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the ten tool buttons, drawn by the program itself in the colours of the
// application's palette at the moment they are painted: lines and arrows in the buttons' text
// colour, paper in the colour of an edit's background. So they read on light, dark and
// high-contrast themes alike, follow a change of theme while the program runs, grey out on a
// disabled button and stay sharp at any scale.

#include <QIcon>

namespace folian {

// The picture of BitBtn<nummer> (1 to 10): new file, open, save, search, new card, delete
// card, first, previous, next and last card.
QIcon Werkzeugbild(int nummer);

}  // namespace folian
