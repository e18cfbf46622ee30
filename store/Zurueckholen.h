// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cards removed long ago: removing a card takes only its index entry away, its record stays in
// the data file until the compaction. These functions list such records and add them back as
// cards, in place.
//
// A record counts as a removed card when no index entry refers to it and it holds text: a
// record in which every field is empty (every length byte 0, whatever lies behind them) is left
// out; that covers a record of zero bytes and a stretch of the data file that was never written
// (a hole reads as zero bytes). A removed card whose record number lies above every card's is
// written over by the next card added (it takes the highest record number in the index plus
// one); below that it stays until the compaction.

#include <cstdint>
#include <string>
#include <vector>

#include "store/Dateinamen.h"
#include "store/Saetze.h"

namespace folian {

// Whether no field of the record holds text.
bool SatzOhneText(const TKarte& karte);

struct EntfernteKarte {
    std::int32_t datensatz = 0;
    TKarte karte;  // the record as stored
};

// Every removed card of the card file in the order of the data file. Reads only, under the
// card file's shared lock (Lesesperre, Indexersetzung.h). Refuses (`DateiFehler`) a card file whose
// tag value disagrees with its index size; an index entry that points outside the data file refers
// to no record. Whole records only: a partial record at the end of the data file is no card.
std::vector<EntfernteKarte> EntfernteKartenSuchen(const Kartendateien& dateien);

struct Zurueckholung {
    // One German line (UTF-8) per refused record, in the order of the arguments; when there is
    // any, nothing was changed.
    std::vector<std::string> abgelehnt;
    // The index position of each record's new card (from 0), in the order of the arguments,
    // counted in the index after all of them were added.
    std::vector<std::int32_t> positionen;
};

// Adds the records `datensaetze` back as cards: each keeps its place in the data file (which is
// not written) and gets a new index entry with the record's own MatchCode, at the position it
// sorts to; the tag value rises by their number. Several records are added all together or not
// at all: every one is checked first, then one replacement of index and tag (crash-safe,
// Indexersetzung.h) adds them all. The result equals adding them one after the other in the
// order given, so records with the same MatchCode stand in that order behind the cards that
// carry it already.
//
// Refused, with nothing changed: a number named twice, a record outside the data file, one that
// an index entry refers to, one with an empty MatchCode, one with a length byte above its
// field's maximum. Holds the card file's lock from the first step to the last, first completes
// an interrupted replacement, and refuses (Fehlercode::KarteiBeschaedigt) a card file in which
// `KarteiPruefen` finds a problem. None of the three files there: "Datei nicht gefunden".
Zurueckholung KartenZurueckholen(const Kartendateien& dateien,
                                 const std::vector<std::int64_t>& datensaetze);

}  // namespace folian
