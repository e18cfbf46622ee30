// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Adds many cards to a card file that has cards already (an import into it) in one go: the
// records are appended behind the data file's end, their index entries kept in memory (55 bytes
// each); `Abschliessen` merges them into the index in one pass and replaces index and tag
// through the crash-safe replacement (Indexersetzung.h). The result is what adding the cards
// one by one in their order would give to the index: each card behind every card whose
// MatchCode is less than or equal to its own, cards with equal MatchCodes in their order of
// arrival. Unlike adding one by one, the records go behind the data file's end, so that the
// records of cards removed long ago stay there (kartei entfernte lists them).
//
// All or nothing: until `Abschliessen` has replaced the index nothing refers to the new
// records, and an addition that is abandoned (destroyed before, after an error or a cancel)
// cuts the data file back to its old size, so the card file is byte for byte as it was. A crash
// in between leaves records behind the data file's old end that no entry refers to.
//
// The card file's lock is held for the whole time; the card file is checked before anything is
// written (a damaged one is refused), as every addition does.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "store/Dateinamen.h"
#include "store/Kartensperre.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"

namespace folian {

class Sammelzugang {
  public:
    // Takes the lock, completes an interrupted replacement, reads and checks the card file.
    // The card file must exist (its tag file): "Datei nicht gefunden" otherwise.
    explicit Sammelzugang(Kartendateien dateien);
    ~Sammelzugang();
    Sammelzugang(const Sammelzugang&) = delete;
    Sammelzugang& operator=(const Sammelzugang&) = delete;

    // The number of cards the card file had.
    std::int64_t VorhandeneKarten() const { return static_cast<std::int64_t>(tagWert_) + 1; }

    // Appends `karte` (all 1005 bytes as they are) as a new card.
    void Karte(const TKarte& karte);
    std::int64_t Anzahl() const { return anzahl_; }

    // Writes the records to the disk, then the new index and tag; the cards are then in the
    // card file.
    void Abschliessen();

  private:
    void blockSchreiben();
    void zuruecknehmen() noexcept;

    static constexpr std::size_t EintraegeJeBlock = 1 << 16;
    using Eintragsblock = std::array<TIndexEintrag, EintraegeJeBlock>;
    const TIndexEintrag& eintrag(std::size_t i) const {
        return (*eintraege_[i / EintraegeJeBlock])[i % EintraegeJeBlock];
    }

    Kartendateien dateien_;
    Kartensperre sperre_;  // first taken, last released
    std::int32_t tagWert_ = -1;
    std::int64_t alteBytes_ = 0;  // the data file's size before
    std::int64_t erster_ = 0;     // the record number of the first new card
    std::optional<Satzdatei> daten_;
    std::vector<std::uint8_t> block_;
    std::int64_t blockAnfang_ = 0;
    std::vector<std::unique_ptr<Eintragsblock>> eintraege_;
    std::int64_t anzahl_ = 0;
    bool fertig_ = false;
};

}  // namespace folian
