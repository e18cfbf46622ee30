// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading index entries and card records with the checks that a damaged card file needs: an
// entry that points outside the data file, or an index whose record numbers cannot be extended,
// is reported with an explanation that names the card, before anything is written.

#include <cstdint>
#include <string>

#include "store/Saetze.h"
#include "store/Satzdatei.h"

namespace folian {

// The lowest value a tag file may hold: -1, an index without entries.
inline constexpr std::int32_t KleinsterTagwert = -1;

// Reads the value of the tag file `tagdatei` (it must exist). A value below -1 counts no cards
// at all and is refused here (Fehlercode::KarteiBeschaedigt), the one place where the tag is
// read, so no command takes it for a card count.
std::int32_t TagdateiLesen(const std::string& tagdatei);

// Reads the entry at index position `position`; an entry behind the end of the index is "Lesen
// nach Dateiende (EOF)" with an explanation that names the card and the index's size.
void EintragLesen(Satzdatei& index, std::int32_t position, TIndexEintrag& ziel);

// Reads the record that `eintrag`, the entry at index position `position`, points to. A record
// number outside the data file is "Lesen nach Dateiende (EOF)" with an explanation.
void KartensatzLesen(Satzdatei& daten, std::int32_t position, const TIndexEintrag& eintrag,
                     TKarte& ziel);

// The smallest and the highest record number of the entries 0 to `tagWert`; reads the index
// sequentially through `puffer`, which holds the last entry read afterwards.
struct Datennummernbereich {
    bool leer = true;  // no entry (then both numbers are -1)
    std::int32_t kleinste = -1;
    std::int32_t groesste = -1;
};
Datennummernbereich DatennummernDurchsehen(Satzdatei& index, std::int32_t tagWert,
                                           TIndexEintrag& puffer);

// The number of whole records in the data file `datendatei` ("Datei nicht gefunden" when it is
// missing).
std::int64_t Datensatzanzahl(const std::string& datendatei);

// Refuses (Fehlercode::KarteiBeschaedigt) to write an index holding `eintrag` at index position
// `position` when its record number lies outside a data file of `datensaetze` records.
void VerweisPruefen(const TIndexEintrag& eintrag, std::int32_t position, std::int64_t datensaetze,
                    const std::string& datendatei);

// Refuses (Fehlercode::KarteiBeschaedigt) a card file whose index holds a record number outside
// its data file of `datensaetze` records, since a new record could land on a card's record.
void DatennummernPruefen(const Datennummernbereich& bereich, std::int64_t datensaetze,
                         const std::string& datendatei);

}  // namespace folian
