// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Removing cards and card files, and bringing back the card removed last.
//
// These functions do the file work only. The caller (the card window) applies the no-file guard,
// asks its questions, shows the hourglass and the messages, and calls `KarteAnzeigen` afterwards;
// the results tell it which message to show. File errors are thrown as `DateiFehler`.
//
// Removing a card never changes the data file: a new index without the card's entry replaces the
// old one, together with the lowered tag value, crash-safely beside the index (Indexersetzung.h);
// the card's record stays in the data file, unreferenced. Every function first completes a
// replacement that a crash interrupted, and refuses a card file whose tag value disagrees with
// its index or whose index points outside its data file, before it writes anything.
//
// A card file that has been named but holds no card yet has no files on disk; the caller tests
// `TKartei::TagdateiVorhanden()` first and shows its own message. Without that test the
// functions meet the missing tag file as the file error "Datei nicht gefunden" before anything
// (the undo files included) is touched.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/Dateinamen.h"
#include "store/TKartei.h"

namespace folian {

// The undo files of the single-card deletion in the working directory, one form of each name
// everywhere: the removed card's index entry (one 55-byte record) and its data record (one
// 1005-byte record). Undo files that exist under these names in another case ("wiederh.dft")
// are read, rewritten and erased under the names they have (Namenssuche.h).
inline constexpr std::string_view WiederherstellungsEintragName = "WIEDERH.DFT";
inline constexpr std::string_view WiederherstellungsKartenName = "WIEDERH.DDD";

enum class Loeschergebnis {
    Geloescht,    // the card at `Position` is removed; `Position` is the card before it (or 0)
    LetzteKarte,  // refused: the card file holds one card; the undo files now hold that card
    KeineKarte,   // refused: the index is empty (`TagWert` -1); no undo file was touched
};

// Deletes the card at `Position`: saves its index entry and record as the undo files (created
// anew, flushed), then, unless it is the only card, replaces the index by one without the entry
// and the tag by `TagWert` - 1, and sets `Position` to p - 1 (at least 0). Leaves `Karte` and
// `IndexEintrag` holding the removed card.
Loeschergebnis AktuelleKarteLoeschen(TKartei& kartei);

// Whether both undo files exist.
bool WiederherstellungVorhanden();

// The card that the undo files hold, none when one of them is missing; nothing is changed.
std::optional<TKarte> WiederherstellungsKarte();

// Adds the card of the undo files to the open card file through `KarteHinzufuegen` (at
// `NaechsteDatennummer`, under the record's own MatchCode; `Position` becomes its index position)
// and erases the undo files afterwards. False, with nothing changed, when an undo file is
// missing. When adding fails, the undo files stay for another try.
bool KarteWiederherstellen(TKartei& kartei);

// Deletes every card whose mark word is not 0 (no undo): index and tag are replaced together;
// `Position` becomes 0; the index may be left empty (`TagWert` -1). Returns the number of cards
// deleted.
std::int32_t MarkierteKartenLoeschen(TKartei& kartei);

// Whether `datendatei` is the data file of the card file in memory: the same name byte for byte,
// or another name of the same file.
bool IstOffeneKartei(const TKartei& kartei, const std::string& datendatei);

// Erases the data file, then the index and the tag file of a card file that is not the open one
// (the caller refuses that with `IstOffeneKartei`). The data file must exist ("Datei nicht
// gefunden" otherwise, nothing erased); a missing index or tag file is skipped, as are scratch
// files of an interrupted replacement, which are erased too.
void KarteiLoeschen(const Kartendateien& dateien);

}  // namespace folian
