// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two printed lists of the collection, on the line device as every printout:
// - the shelf list: the cards grouped by Standort, the places in German order ("Regal 2" before
//   "Regal 10", case aside), each card as "Titel, Autor" in German order of its MatchCode; the
//   cards without a Standort last;
// - the insurance inventory: the cards grouped by Sachgebiet with their value (Preis.h), a sum per
//   Sachgebiet and the total value, with the prices that could not be read named.
// Each reads the card file itself (never the card store's buffers) and prints one job.

#include <string>

#include "output/Zeilengeraet.h"
#include "sammlung/Preis.h"
#include "search/Ausleihe.h"
#include "store/Dateinamen.h"

namespace folian {

// `titel` is the card file's name for the heading (UTF-8).
void DruckeRegalliste(const Kartendateien& dateien, const std::string& titel, const Datum& heute,
                      Zeilengeraet& geraet);

void DruckeVersicherungsinventar(const Kartendateien& dateien, const std::string& titel,
                                 const Datum& heute, Waehrung ohneAngabe, Zeilengeraet& geraet);

}  // namespace folian
