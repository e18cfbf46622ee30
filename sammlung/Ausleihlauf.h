// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lending overview of a card file read in one pass (the order of the data file, in parts side
// by side), for the windows: the same lists as `kartei ausleihen` gives.

#include "search/Ausleihe.h"
#include "store/Dateinamen.h"

namespace folian {

// Reads the tag file, the index and every card under the shared lock. File errors are
// `DateiFehler`, thrown for the card that a pass in index order would have met them at.
Ausleihuebersicht AusleiheLesen(const Kartendateien& dateien, const Datum& stichtag,
                                int langeWegWochen);

// How many borrowed books are overdue on `stichtag`, in the same pass.
std::int64_t UeberfaelligeZaehlen(const Kartendateien& dateien, const Datum& stichtag);

}  // namespace folian
