// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every format's writer is to the export: it gets the cards in index order and writes
// them into its target; the target takes the file's name only when it is complete (a writer
// destroyed before `Abschliessen` leaves an earlier file of that name as it was).

#include <cstdint>

#include "store/Saetze.h"

namespace folian::austausch {

class Kartenschreiber {
  public:
    virtual ~Kartenschreiber() = default;
    // The card at index position `position` (from 0) of `anzahl`.
    virtual void Karte(const TKarte& karte, std::int64_t position) = 0;
    virtual void Abschliessen() = 0;
};

}  // namespace folian::austausch
