// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MARC 21 record as a source record for a card, after the field table (Marc21Feldtabelle.h).
// With Kartenbildung (Kartenbildung.h) it gives the card and its losses:
//
//     Quellsatz quelle;  Kartenbildung bildung;  Kartenbefund befund;
//     Marc21Abbilden(satz, quelle);
//     bildung.Bilden(quelle, befund);   // befund.karte, befund.verluste
//
// All three keep their memory from record to record; a loop over a catalogue allocates little.

#include "austausch/Quellsatz.h"
#include "austausch/marc21/Marc21Satz.h"

namespace folian::austausch {

// Fills `quelle` anew from `satz`. Its `stelle` names the record ("Datensatz 12, 001
// 1234567").
void Marc21Abbilden(const Marc21Satz& satz, Quellsatz& quelle);

}  // namespace folian::austausch
