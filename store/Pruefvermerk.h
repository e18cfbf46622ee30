// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A note of the card files found sound, so that adding cards one after the other checks the
// whole card file only once: adding a card keeps a sound card file sound, so after a full check
// (or a valid note) and the addition the new state is noted as sound as well. The note holds,
// per card file, what the system tells of its three files (identity, size, times of change);
// any change by anyone to any of them, through any program, gives them a new time of change,
// and the note no longer applies. It is only written once the system's clock for those times
// has moved on beyond them, so that a change right behind it cannot carry the same time.
//
// With the note goes the range of record numbers the index names, so that the next addition
// need not read the whole index for it.
//
// The notes lie in the user's cache folder ($XDG_CACHE_HOME/folian, else ~/.cache/folian), a
// few dozen at most. They only save work: a note that cannot be read or written, or that does
// not fit, means the full check.

#include <optional>

#include "store/Dateinamen.h"
#include "store/Kartenzugriff.h"

namespace folian {

// When the card file stands exactly as noted sound: the range of record numbers its index
// names, noted with it; none otherwise.
std::optional<Datennummernbereich> AlsGesundVermerkt(const Kartendateien& dateien);
// Notes the card file as it stands now as sound, with the range of record numbers its index
// names (the caller holds its exclusive lock and knows both). Waits up to a few milliseconds
// for the clock; does nothing when the file system does not keep times fine enough to tell a
// later change.
void AlsGesundVermerken(const Kartendateien& dateien, const Datennummernbereich& nummern);

}  // namespace folian
