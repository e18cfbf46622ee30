// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compaction of a card file: the data file is written anew without the records that no index
// entry refers to (those of removed cards), so that afterwards the record of the card at index
// position k is record k. Every record keeps its bytes, every index entry its MatchCode bytes and
// its place; only the record numbers change. The tag value stays and the tag file is not
// touched.
//
// The data file and the index are replaced together (Karteiersetzung, Indexersetzung.h): a crash
// at any moment leaves the old card file or the new one once the next use of the card file has
// run `ErsetzungVervollstaendigen`.
//
// The compaction holds the card file's lock from its first step to its last. It first completes
// an interrupted replacement, then refuses a card file in which `KarteiPruefen` finds anything
// (Fehlercode::KarteiBeschaedigt, nothing is changed): rewriting it would spread the damage.

#include <cstdint>

#include "store/Dateinamen.h"

namespace folian {

struct Kompaktierungsergebnis {
    std::int64_t karten = 0;     // cards in the card file (unchanged)
    std::int64_t entfernt = 0;   // records the data file no longer holds
    bool umgeschrieben = false;  // false: it was compact already and was left as it was
};

// Compacts the card file `dateien`. A card file that is compact already (record k belongs to the
// card at position k, and the data file holds nothing else) is not rewritten. None of the three
// files there: "Datei nicht gefunden".
Kompaktierungsergebnis KarteiKompaktieren(const Kartendateien& dateien);

}  // namespace folian
