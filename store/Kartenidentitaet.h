// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What identifies a card of a card file, so that a program that has shown or read a card can
// find that same card again before it writes into it, while another program may have changed
// the card file in between.
//
// Neither the MatchCode nor the place in the index identifies a card: equal MatchCodes are
// allowed, and another program's additions and deletions shift the places. What does is the
// number of its data record in the data file that held it then, together with the record's
// bytes as this program last read or wrote them:
// - While the data file is still the same file (device and inode), the card is the entry that
//   names that record, provided the record still holds a card of that MatchCode. Its other
//   fields may have been changed meanwhile (another program marked it or corrected a field); it
//   is still the same card.
// - A data file that has been replaced since (a compaction renumbers the records, an erased card
//   file created anew) says nothing through its record numbers; there the card is the one whose
//   record holds exactly the bytes last read or written, found through the entries of its
//   MatchCode. When no card or more than one card holds them, the card is not known any more.

#include <cstdint>
#include <optional>

#include "store/Dateisystem.h"
#include "store/Saetze.h"
#include "store/TKartei.h"

namespace folian {

struct Kartenidentitaet {
    std::int32_t datennummer = -1;
    std::optional<Dateisystem::Dateikennung> datendatei;
    TKarte karte;
};

// The identity of the card in `Karte` whose index entry `IndexEintrag` holds, as KarteLesen and
// KarteSchreiben leave them.
Kartenidentitaet IdentitaetDerKarte(const TKartei& kartei);

// Finds the card `gesucht` in the card file; the caller holds the card file's lock. It is looked
// for at `Position` first, then through the whole index. When it is found, `Position` is its
// place now, `IndexEintrag` and `Karte` hold its entry and its record as stored now, `TagWert` is
// read afresh, and the result is true. False when the card file holds it no more (or holds more
// than one card that could be it); then nothing may be written for it. File errors are thrown.
bool KarteWiederfinden(TKartei& kartei, const Kartenidentitaet& gesucht);

}  // namespace folian
