// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search pass over a card file: walks the index from position 0 to the end in MatchCode
// order and yields the matching cards one at a time, so that the caller can show each hit and
// ask whether to go on.
//
// Use in a search command (after the no-file guard and the search-word dialog):
//
//     Suchlauf lauf(kartei, Suchwort(Suchfeld::Autor, wort));   // reads the tag file
//     while (lauf.NaechsterTreffer()) {                          // sets kartei.Position
//         KarteAnzeigen();
//         if (!weitersuchen) return;                             // the hit stays current
//     }
//     // "no (further) card found"; Position still holds the last hit, or is unchanged
//
// What the pass does to the card store:
//   - the constructor reads the tag file (`TagLesen`); its value is the last position of the run,
//     whatever happens to the card file later;
//   - every position read puts its index entry into `IndexEintrag`; the field searches (all but
//     the two MatchCode searches) also read its record into `Karte`. After a run that found no
//     further hit, both hold the last entry and card read, not the card shown;
//   - at each hit `Position` becomes the hit's position; nothing else changes it.
//
// Files: each call of `NaechsterTreffer` opens the index file (and, for the field searches, the
// data file) under the card file's shared lock (Lesesperre, Indexersetzung.h) and closes them
// again before it returns, so no file stays open and no lock is held while the caller shows the
// hit or asks its question. The MatchCode searches read the index up to the next hit;
// the field searches test every card at the first call, reading the data file front to back
// (Dateilauf.h), and offer the hits from that result in index order, each read anew when it is
// offered. A read error is reported when the run reaches the card it concerns, after the hits
// in front of it.

#include <cstdint>
#include <optional>
#include <vector>

#include "search/Suchtext.h"
#include "store/TKartei.h"

namespace folian {

class Suchlauf {
  public:
    // Reads the tag file; throws `DateiFehler` when it is missing (a card file without cards).
    Suchlauf(TKartei& kartei, Suchwort wort);

    // The position of the next matching card, counted from 0, which also becomes
    // `kartei.Position`; none when no further card matches. After none, every further call is
    // none without touching a file.
    std::optional<std::int32_t> NaechsterTreffer();

  private:
    void trefferErmitteln();
    std::optional<std::int32_t> naechsterImIndex();

    TKartei& kartei_;
    Suchwort wort_;
    std::int32_t letzte_;  // the last index position of this run (the tag value at its start)
    std::int64_t naechste_ = 0;
    bool beendet_ = false;
    // The field searches: which positions match, found in one pass in file order at the first
    // call; positions from `lesbar_` on were not reached (an error stops the pass there).
    bool ermittelt_ = false;
    std::int64_t lesbar_ = 0;
    std::vector<std::uint8_t> treffer_;  // per position; one byte, as parts set them at once
};

// Every hit of one run in order, as a command-line search lists them (`Position` ends at the
// last hit).
std::vector<std::int32_t> AlleTreffer(TKartei& kartei, const Suchwort& wort);

}  // namespace folian
