// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a card file in index order through buffers of the caller's own: for each index
// position from 0 up to the tag value, the index entry, then the card record it points to.
// The index and the data file stay open for the whole pass (RAII). The index is read front to
// back; the records are fetched a window of positions at a time, reading the data file front to
// back for each window (Dateilauf.h), so memory stays bounded and the data file is not read at
// random places. A read error is reported at the position where a pass reading record by
// record would have met it, after the cards in front of it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/Dateilauf.h"
#include "store/Dateinamen.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"

namespace folian {

// Completes a replacement of index and tag that a crash interrupted, then reads the tag file's
// value (the highest index position; -1 for an empty index). The tag file must exist; a value
// below -1 is damage (TagdateiLesen).
std::int32_t TagwertLesen(const Kartendateien& dateien);

class Indexdurchlauf {
  public:
    // Opens the index file, then the data file; `tagWert` is the highest position to read.
    Indexdurchlauf(const Kartendateien& dateien, std::int32_t tagWert, TIndexEintrag& eintrag,
                   TKarte& karte);

    // Reads the next position's entry into `eintrag` and its record into `karte`; false (and
    // nothing read) behind the last position.
    bool Naechste();
    // The index position of the card read last.
    std::int32_t Position() const { return static_cast<std::int32_t>(naechste_ - 1); }

    // Closes the index file, then the data file.
    void Schliessen();

  private:
    void fensterLaden(std::int64_t von);

    Satzdatei index_;
    Satzdatei daten_;
    std::unique_ptr<Dateilauf> lauf_;  // made at the first card, after the callers' own opens
    std::vector<std::uint8_t> fenster_;
    std::int64_t fensterVon_ = 0;
    std::int64_t fensterBis_ = 0;
    std::int64_t letzte_;
    std::int64_t naechste_ = 0;
    TIndexEintrag& eintrag_;
    TKarte& karte_;
};

}  // namespace folian
