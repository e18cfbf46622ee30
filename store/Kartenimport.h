// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds a new card file from many cards in one pass, with exactly the files that adding the
// cards one by one (`ErsteKarteAnlegen` for the first, `KarteHinzufuegen` for each further one)
// would leave: the data records in the order of arrival with record numbers 0, 1, 2 ..., the
// index sorted by MatchCode with equal MatchCodes in the order of arrival, the tag value
// (number of cards − 1), and for two cards or more the list "vemo.idx" in the working directory
// as the last add writes it (one card: no list is written, as the first card writes none).
// Adding one by one rewrites the whole index for every card; this costs one sort.
//
// The cards are written to the data file as they come (through the block writer,
// Satzschreiber.h); only their index entries (55 bytes each) are kept in memory, in blocks of
// their own, so that the table never needs a second copy of itself while it grows.
//
// Writing order, so that an interrupted import never leaves a card file that looks complete:
// the data file first (created exclusively, flushed), then "vemo.idx", then index and tag
// through the crash-safe replacement (Indexersetzung.h), whose tag file comes last. An import
// that fails or is abandoned (destroyed before `Abschliessen` has finished) removes every file
// of the card file that it created.
//
// The import holds the new card file's lock (Kartensperre.h) from before it looks whether the
// card file exists until its files stand or are removed again, so no other program creates or
// writes the same card file meanwhile.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/Dateinamen.h"
#include "store/Kartensperre.h"
#include "store/Meldefehler.h"
#include "store/Saetze.h"
#include "store/Satzschreiber.h"

namespace folian {

// The refusal of a target of which one of the three files exists already: the import creates
// only a new card file and overwrites nothing. Its message names the file.
class ZielVorhanden : public Meldefehler {
  public:
    explicit ZielVorhanden(const std::string& datei);
};

// Refuses (`ZielVorhanden`) a target of which one of the three files exists already. The data
// file of an interrupted creation (`AngefangeneAnlage`) is no card file yet and is not refused.
void ZielPruefen(const Kartendateien& ziel);

class Kartenimport {
  public:
    // Takes the card file's lock (waiting briefly for another program, then "Die Kartei wird
    // gerade von einem anderen Programm geändert"), completes an interrupted replacement that
    // lies there, refuses an existing card file as `ZielPruefen` does, and creates the data file.
    explicit Kartenimport(Kartendateien ziel);
    ~Kartenimport();
    Kartenimport(const Kartenimport&) = delete;
    Kartenimport& operator=(const Kartenimport&) = delete;

    // Appends `karte` (all 1005 bytes as they are) as the next record.
    void Karte(const TKarte& karte);
    std::int64_t Anzahl() const { return anzahl_; }

    // Writes the list, the index and the tag file; the card file then stands.
    void Abschliessen();

  private:
    void entfernen();
    const TIndexEintrag& eintrag(std::size_t i) const {
        return (*eintraege_[i / EintraegeJeBlock])[i % EintraegeJeBlock];
    }

    static constexpr std::size_t EintraegeJeBlock = 1 << 16;
    using Eintragsblock = std::array<TIndexEintrag, EintraegeJeBlock>;

    Kartendateien ziel_;
    Kartensperre sperre_;  // first taken, last released
    std::optional<Satzschreiber> daten_;
    std::vector<std::unique_ptr<Eintragsblock>> eintraege_;
    std::int64_t anzahl_ = 0;
    bool fertig_ = false;
};

}  // namespace folian
