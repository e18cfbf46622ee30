// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// New cards and new card files made from existing cards, and a new MatchCode for a card.
//
// These functions do the file work only. The caller (the card window) applies the no-file guard,
// asks for the MatchCode or the file name, refuses a new name with a dot where its command does,
// shows the hourglass and the messages, and calls `KarteAnzeigen` afterwards. File errors are
// thrown as `DateiFehler`.
//
// Adding a card to the open card file goes through `TKartei::KarteHinzufuegen`. The exports
// write complete new card files in the card-file format and leave the open card file, its
// buffers `Karte` and `Position` as they are: their index and tag are put in place by the
// crash-safe replacement (Indexersetzung.h), so an export that a crash interrupted has no tag
// file; one that fails is removed again.
//
// A card file that has been named but holds no card yet has no files on disk; the caller tests
// `TKartei::TagdateiVorhanden()` first and shows its own message. Without that test the duplicate
// and the MatchCode change meet the missing tag file as the file error "Datei nicht gefunden"
// before anything is written.

#include <string>
#include <string_view>

#include "store/Dateinamen.h"
#include "store/TKartei.h"

namespace folian {

inline constexpr std::string_view KopieZusatz = " (Kopie)";

// The MatchCode proposed for a duplicate: `Karte`'s MatchCode followed by " (Kopie)"; it may be
// longer than 50 characters.
std::string DuplikatVorschlag(const TKartei& kartei);

// Adds a copy of `Karte` (mark word and remark included) under `matchCode`, cut to its first 50
// characters, through `KarteHinzufuegen`; `Position` becomes the copy's index position. False,
// with nothing changed, for an empty `matchCode`.
bool KarteDuplizieren(TKartei& kartei, std::string_view matchCode);

enum class Exportergebnis {
    Exportiert,
    ZielVorhanden,  // refused: the target data file exists; nothing was written
};

// Writes `Karte` into the new card file `ziel` as its only card: record 0, one index entry with
// `Karte`'s own MatchCode and the record number 0, tag value 0. An existing target data file is
// refused (replacing it would lose its cards), the open card file's included.
Exportergebnis AktuelleKarteExportieren(TKartei& kartei, const Kartendateien& ziel);

// Writes every card whose mark word is exactly 1 into the new card file `ziel`, in the open card
// file's index order with the record numbers 0, 1, 2 ...; the tag value is their number less 1
// (-1 and empty files when no card is marked). An existing target data file is refused. Leaves
// `Karte` and `IndexEintrag` holding the last card read.
Exportergebnis MarkierteKartenExportieren(TKartei& kartei, const Kartendateien& ziel);

enum class Aenderungsergebnis {
    Geaendert,      // the card at `Position` has the new MatchCode; `Position` is 0
    KeinMatchCode,  // refused: the new MatchCode is empty; nothing changed
    KeineKarte,     // refused: the index is empty (`TagWert` -1); nothing changed
};

// Gives the card at `Position` the MatchCode `neu` (cut to 50 characters): reads the card with
// `KarteLesen`, writes its record with the new MatchCode at `NaechsteDatennummer`, and replaces
// the index once, crash-safely, by one without the card's old entry and with the new entry at
// `EinfuegePosition` of the new MatchCode. The tag value stays; the card's old record stays in
// the data file, unreferenced. Writes the lists "vemo.idx" (the index with both entries) and
// "vemo.id_" (the new index) in the working directory.
Aenderungsergebnis MatchCodeAendern(TKartei& kartei, std::string_view neu);

}  // namespace folian
