// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the cards of a card file in index order under the card file's shared lock (Lesesperre,
// Indexersetzung.h): an interrupted replacement is completed or rolled back first, and no writer
// changes the card file while it is read.
//
// The index and the data file stay open for the reader's lifetime, so a whole-file pass reads
// each file front to back once instead of opening both for every card.

#include <cstdint>
#include <optional>

#include "store/Dateinamen.h"
#include "store/Indexersetzung.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"

namespace folian::cli {

class Kartenleser {
  public:
    // Reads the tag file and refuses (`DateiFehler`) a card file whose index size disagrees
    // with it.
    explicit Kartenleser(const Kartendateien& dateien);

    // The number of cards (tag value + 1).
    std::int64_t Anzahl() const { return anzahl_; }

    // Refuses (`DateiFehler`) a card file in which one of the index entries from `von` to
    // `bis` - 1 points outside the data file, before anything is shown.
    void VerweisePruefen(std::int64_t von, std::int64_t bis);

    // The index entry and the card at index position p (from 0).
    const TIndexEintrag& Eintrag(std::int64_t p);
    const TKarte& Karte(std::int64_t p);

  private:
    Kartendateien dateien_;
    Lesesperre sperre_;  // first taken, last released
    std::int64_t anzahl_ = 0;
    std::optional<Satzdatei> index_;
    std::optional<Satzdatei> daten_;
    TIndexEintrag eintrag_;
    TKarte karte_;
};

}  // namespace folian::cli
