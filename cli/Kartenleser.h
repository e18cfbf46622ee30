// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the cards of a card file in index order under the card file's shared lock (Lesesperre,
// Indexersetzung.h): an interrupted replacement is completed or rolled back first, and no writer
// changes the card file while it is read.
//
// The index and the data file stay open for the reader's lifetime. A pass over all cards reads
// the data file front to back in its own order (Dateilauf.h), not at the random places that the
// index's order would take it to.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

    // Every card once, in the order of the data file, to `sehen(position, karte)`: for work whose
    // result does not depend on the order in which it sees the cards.
    void AlleInDatenfolge(const std::function<void(std::int32_t, const TKarte&)>& sehen);
    // Every card in index order: `aufbereiten(karte, ablage)` appends the bytes that stand for a
    // card to `ablage`, for different cards at the same time on threads of their own, and
    // `ausgeben(bytes)` gets them position by position on the calling thread. `bytesJeKarte`,
    // about what a card's bytes come to, sets how many cards are held at once.
    void AlleAufbereitet(std::size_t bytesJeKarte,
                         const std::function<void(const TKarte&, std::string&)>& aufbereiten,
                         const std::function<void(std::string_view)>& ausgeben);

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
