// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print operations. Each takes the three file names of the open card file, reads the card
// file itself through buffers of its own (never the card store's), prints exactly one job on
// `geraet` and writes nothing to the card file.
//
// The order is the same in all of them: the tag file is read first, then the card file is
// opened, and only then the job is started, so that a card file without files starts no job. A
// file error midway throws the job away (`Druckauftrag`) and leaves the files closed.

#include <cstdint>
#include <string_view>

#include "output/Zeilengeraet.h"
#include "store/Dateinamen.h"

namespace folian {

// The card block of the card at index position `position`, with "X " or "- " by its mark.
void DruckeKarte(const Kartendateien& dateien, std::int32_t position, Zeilengeraet& geraet);

// The card block of every card in index order, with "X " or "- " by its mark.
void DruckeAlleKarten(const Kartendateien& dateien, Zeilengeraet& geraet);

// The card block of every marked card in index order, each with "X ".
void DruckeMarkierteKarten(const Kartendateien& dateien, Zeilengeraet& geraet);

// The card list in column set `spaltenwahl` (1 to 5): header line, separator, then one line per
// card (with `nurMarkierte`, per marked card).
void DruckeListe(const Kartendateien& dateien, int spaltenwahl, bool nurMarkierte,
                 Zeilengeraet& geraet);

// The card block, with "X ", of every card whose eighteen text fields (not the remark) contain
// `suchwort` after ASCII case folding. An empty word prints nothing and starts no job.
void DruckeNachSuchwort(const Kartendateien& dateien, std::string_view suchwort,
                        Zeilengeraet& geraet);

}  // namespace folian
