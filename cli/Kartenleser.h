#pragma once
// Reads the cards of a card file in index order, without changing anything on disk (an
// interrupted replacement of index and tag is left for the next program that writes).
//
// The index and the data file stay open for the reader's lifetime, so a whole-file pass reads
// each file front to back once instead of opening both for every card.

#include <cstdint>
#include <optional>

#include "Dateinamen.h"
#include "Saetze.h"
#include "Satzdatei.h"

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
    std::int64_t anzahl_ = 0;
    std::optional<Satzdatei> index_;
    std::optional<Satzdatei> daten_;
    TIndexEintrag eintrag_;
    TKarte karte_;
};

}  // namespace folian::cli
