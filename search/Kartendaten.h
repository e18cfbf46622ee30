// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data file of a pass, open for reading (or for reading and writing) for the pass's
// lifetime. A card's record is read by the number its index entry holds; a number outside the
// data file is reported as the store reports it, naming the card's position. The number of
// records is taken once when the file is opened, not asked of the system for every card.

#include <cstdint>
#include <string>

#include "store/Saetze.h"
#include "store/Satzdatei.h"

namespace folian {

class Kartendaten {
  public:
    Kartendaten(const std::string& datendatei, Oeffnungsart art);

    // Reads the record of `eintrag`, the entry at index position `position`, into `ziel`.
    void Lesen(std::int32_t position, const TIndexEintrag& eintrag, TKarte& ziel);
    // Writes `karte` back as the record of `eintrag`.
    void Schreiben(const TIndexEintrag& eintrag, const TKarte& karte);

    // Flushes what was written and closes the file, reporting a failure.
    void Abschliessen();

  private:
    Satzdatei datei_;
    std::int64_t anzahl_;
};

}  // namespace folian
