// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marking passes: set, clear or invert the mark of every card, of the cards that contain a
// search word, or of the current card.
//
// A card is marked when its mark word `Markiert` equals 1; these passes write only 0 and 1 and
// change no other byte of a record. None of them shows anything: the commands call
// `KarteAnzeigen` afterwards where the window is to show the result.
//
// Store state after a pass: `IndexEintrag` and `Karte` hold the last entry and card read (for
// the current card: the card as written); `Position` is never changed.

#include <cstdint>
#include <functional>

#include "search/Suchtext.h"
#include "store/TKartei.h"

namespace folian {

// What a bulk pass does to every card.
enum class Massenmarkierung {
    AlleAufheben,     // every mark becomes 0
    AlleMarkieren,    // every mark becomes 1
    AlleInvertieren,  // 1 where it was 0, 0 otherwise
};

// Reads every card in index order and writes it back with its new mark, also when the mark does
// not change. Refuses (before writing anything) a card file whose index size disagrees with its
// tag value.
void AlleMarkierungenAendern(TKartei& kartei, Massenmarkierung art);

// The action of a mark by search, as the marking dialog hands it over.
using Markieraktion = std::int16_t;
namespace Markieraktionen {
inline constexpr Markieraktion Markieren = 1;    // "Karte markieren": the mark becomes 1
inline constexpr Markieraktion Invertieren = 2;  // "Karte invertieren": 0 where it was 1, else 1
inline constexpr Markieraktion Entfernen = 3;    // "Markierung entfernen": the mark becomes 0
}  // namespace Markieraktionen

// The mark `aktion` gives a card whose mark is `alt`; any other action leaves it.
std::uint16_t MarkeNachAktion(std::uint16_t alt, Markieraktion aktion);

// Reads every card in index order (entry and record, for every field set) and applies `aktion`
// to each card that `wort` matches; only those records are written, each whole. An action other
// than 1, 2 and 3 changes no mark. Refuses a card file whose index size disagrees with its tag
// value, as above.
void NachSuchwortMarkieren(TKartei& kartei, const Suchwort& wort, Markieraktion aktion);

// The mark or unmark of the current card: `KarteLesen` at `Position`, then
// `fensterUebernehmen(kartei.Karte)` if given, then `Markiert` 1 (or 0), then `KarteSchreiben`.
//
// Marking (`MarkiereKarte1Click`) passes a function that puts the window into the card it gets:
// each of the seventeen field edits into its field through `TKarte::TextSetzen` (which cuts to
// the field's maximum), and the text of the MatchCode label `Label14` into `Feld::MatchCode`. It
// must leave `Bemerkung` alone (the card holds the stored remark) and must not set the mark.
// Unmarking (`Kartenichtmarkieren1Click`) passes none: edits not yet saved are not stored.
// Afterwards the window checks or unchecks `CheckBox1` and shows nothing else anew.
void KarteMarkieren(TKartei& kartei, const std::function<void(TKarte&)>& fensterUebernehmen = {});
void KarteNichtMarkieren(TKartei& kartei);

}  // namespace folian
