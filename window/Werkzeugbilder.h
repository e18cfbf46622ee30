// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the ten tool buttons, drawn by the program itself.

#include <QIcon>

namespace folian {

// The picture of BitBtn<nummer> (1 to 10): new file, open, save, search, new card, delete
// card, first, previous, next and last card.
QIcon Werkzeugbild(int nummer);

}  // namespace folian
