// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One pass over every card of a card file that reads it, in the order of the data file and
// side by side on a large card file (Dateilauf.h), under the card file's shared lock. Cards that
// a damaged card file does not let the pass read are left out; the check (kartei pruefen) and
// every command that writes report such damage themselves.

#include <cstdint>
#include <functional>

#include "store/Dateilauf.h"
#include "store/Dateinamen.h"

namespace folian {

// Calls `teileErfahren(teile)` once the number of parts is known (for a result per part), then
// `besuchen(teil, position, karte)` for each card, cards of different parts at the same time.
// Returns false, without calling either, when the card file has no tag file (no card yet).
bool AlleKartenBesuchen(const Kartendateien& dateien,
                        const std::function<void(unsigned)>& teileErfahren,
                        const Dateilauf::Lesebesucher& besuchen);

}  // namespace folian
