// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card store: the one state that every command shares (which card file is in memory, which
// card is current, the tag value and the record buffers) and the operations that read a card,
// find the next free record number and the insert position of a MatchCode, add a card, create
// the first card of a card file and write a card back in place.
//
// No file stays open between operations; every operation opens what it needs and closes it
// again. Every replacement of the index and the tag file is crash-safe (Indexersetzung.h).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/Dateinamen.h"
#include "store/Kartenzugriff.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"

namespace folian {

class TKartei {
  public:
    std::string Datendatei;  // empty: no card file in memory
    std::string Indexdatei;
    std::string Tagdatei;
    std::int32_t Position = 0;
    std::int32_t TagWert = 0;
    TKarte Karte;
    TIndexEintrag IndexEintrag;
    TKarte Karte2;
    TIndexEintrag IndexEintrag2;

    // Sets the three names (does not touch the disk).
    void DateienSetzen(const Kartendateien& namen);
    Kartendateien Dateien() const { return {Datendatei, Indexdatei, Tagdatei}; }

    // Reads the tag file's value into `TagWert`; the tag file must exist, and a value below -1
    // is refused as damage (TagdateiLesen).
    void TagLesen();
    // Reads index entry p into `IndexEintrag` and its record into `Karte`. An entry or a record
    // outside its file is "Lesen nach Dateiende (EOF)"; for the record the explanation names the
    // card and the number of records.
    void KarteLesen(std::int32_t p);
    // One above the highest record number in the index; 0 without a tag file.
    std::int32_t NaechsteDatennummer();
    // The index position in front of the first entry whose MatchCode is greater than `key`;
    // 0 without an index file.
    std::int32_t EinfuegePosition(std::string_view key);
    // Rewrites the index with the new entry (m, n) at position p and the tag with `TagWert` + 1,
    // crash-safely; the list "vemo.idx" is written in the working directory beside it. The new
    // entry has zero bytes behind its MatchCode. Refuses (Fehlercode::KarteiBeschaedigt, nothing
    // written) an index whose size disagrees with the tag value, a position outside 0 to
    // `TagWert` + 1, and an entry, the new one included, that points outside the data file.
    void IndexEinfuegen(std::int32_t p, std::string_view m, std::int32_t n);
    // Adds `Karte` as a new card to a card file whose tag file exists; `Position` becomes its
    // index position. When it fails before the new index stands, the data file is as it was
    // (cut back, or a removed card's record written back). Before the record is written it reads
    // the tag file ("Datei nicht gefunden" when it is missing) and refuses
    // (Fehlercode::KarteiBeschaedigt) a card file in which `KarteiPruefen` finds damage (a tag
    // value that disagrees with the index size, record numbers outside the data file, an index out
    // of MatchCode order ...), since the next free record number or the insert position could then
    // be wrong.
    void KarteHinzufuegen();
    // Creates the three files with `Karte` as the only card; `Position` becomes 0. Refuses
    // (Fehlercode::KarteiBeschaedigt, nothing written) when index and data file still hold cards.
    void ErsteKarteAnlegen();
    // Writes `Karte` over the data record of the card at `Position`.
    void KarteSchreiben();

    // Whether the card file has its tag file (after completing an interrupted replacement). A
    // card file that has been named but holds no card yet has none: the cheap test before a
    // command that needs cards on disk.
    bool TagdateiVorhanden();
    // Completes or undoes a replacement of index and tag that was interrupted by a crash.
    void Vervollstaendigen();
    // Refuses to rewrite a card file whose index size disagrees with `TagWert` (read first).
    void IndexgroessePruefen() const;

  private:
    // What one pass over the index entries 0 to `TagWert` tells: the range of their record
    // numbers and where `key` enters (in front of the first greater entry; `TagWert` + 1 when
    // none is greater). Without `bisZumEnde` the pass stops at that entry. `IndexEintrag` holds
    // the last entry read.
    struct Indexdurchsicht {
        Datennummernbereich nummern;
        std::int32_t einfuegePosition = 0;
    };
    Indexdurchsicht indexDurchsehen(std::optional<std::string_view> key, bool bisZumEnde);
    // For a card file noted sound with the range `vermerkt`: the range and the insert position
    // of `key` found by halving, once the files agree with what the note is trusted for: the
    // data file holds the greatest noted record, the record a new card gets lies behind its end
    // or is named by no entry, and the entries around the insert position stand in order with
    // numbers inside the range. None when they do not: then the whole card file is checked.
    std::optional<Indexdurchsicht> vermerktDurchsehen(const Datennummernbereich& vermerkt,
                                                      std::string_view key);
    // The insert position of `key` in an index known to be in order, found by halving.
    std::int32_t einfuegestelle(Satzdatei& index, std::string_view key);
    std::int32_t naechsteNummer(const Datennummernbereich& bereich) const;
    // The rewrite of `IndexEinfuegen` once the lock is held, the replacement completed, the tag
    // read and the index's size checked.
    // `vorDemAbschluss` runs when the new index is written, before it is flushed and put in
    // the old one's place; `ersetzt` tells, also when it fails, whether it took that place.
    void indexErsetzen(std::int32_t p, const std::string& matchCode, std::int32_t n,
                       const std::function<void()>& vorDemAbschluss = {}, bool* ersetzt = nullptr);
};

}  // namespace folian
