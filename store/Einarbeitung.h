// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three-way merge of a card that a window has shown, the same card as the user has edited
// it, and the card as it is stored now (another program may have changed it in between: marked
// it, corrected a field). Only what the user has changed replaces the stored card's fields, so
// that the other program's change stays.

#include "store/Saetze.h"

namespace folian {

// Puts the edited card into `gespeichert`, the card as stored now. `formular` is that card with
// the form taken over (the window's 17 form fields and the mark). While the stored card is still
// the one the window read for display (`angezeigt`, byte for byte), `gespeichert` becomes
// `formular`. Otherwise only the fields whose text in `formular` differs from `angezeigt`, and
// the mark when `formular` no longer shows the displayed one (marked or not), replace those of
// `gespeichert`; the MatchCode and the remark are not on the form and stay as stored.
void FormularEinarbeiten(const TKarte& angezeigt, const TKarte& formular, TKarte& gespeichert);

}  // namespace folian
