// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remark of a card: reading it for the remark editor and storing what the editor holds.
//
// A stored remark is Windows-1252 text of at most 250 bytes. The editor stores the line breaks
// it adds as CR LF, each counting two; remarks written by other programs or by `kartei` may hold
// a lone LF or a lone CR, which the editor keeps as they are (one byte each). The editor works with
// UTF-8 text whose line breaks are "\n" (a "\r\n", a lone
// "\r" and the Unicode line and paragraph separators U+2028 and U+2029 are taken as line breaks
// too).
//
// Storing reads the card's record afresh and changes only its remark, so that unsaved edits on
// the card window and whatever another operation left in `Karte` never reach the card.

#include <cstddef>
#include <string>
#include <string_view>

#include "store/TKartei.h"
#include "store/Windows1252.h"

namespace folian {

inline constexpr std::size_t BemerkungMaximum = 250;
inline constexpr std::string_view BemerkungTitel = "Bemerkungen";

// Whether there is a stored card at `Position` whose remark can be edited. A card file that has
// been named but holds no card yet has no files, and an emptied index has no entry; asked before
// the editor opens, so that nothing typed is lost. Reads the tag file into `TagWert`.
bool BemerkungMoeglich(TKartei& kartei);
inline constexpr std::string_view KeineKarteFuerBemerkungMeldung =
    "Achtung!\r\rDiese Kartei enth\u00E4lt keine gespeicherte Karte. Eine Bemerkung kann erst "
    "erfasst werden, wenn eine Karte gespeichert ist.";

// Reads the card at `Position` into `Karte` (`KarteLesen`) and returns its remark as stored
// (Windows-1252, CR LF).
std::string BemerkungLesen(TKartei& kartei);

// Reads the index entry at `Position` into `IndexEintrag` and its record into `Karte`, sets the
// remark to `bemerkung` (Windows-1252, CR LF; cut to 250 bytes, never between CR and LF) and
// writes the record back in place, also when the remark is unchanged. The index and the tag file
// stay as they are. Throws DateiFehler.
void BemerkungSpeichern(TKartei& kartei, std::string_view bemerkung);

// Stored remark to editor text: Windows-1252 to UTF-8, every line break to "\n".
std::string BemerkungFuerEditor(std::string_view gespeichert);

// Editor text to stored remark: UTF-8 to Windows-1252, every line break to CR LF. The result's
// `unzulaessig` names the first character that a card cannot hold (the text is then incomplete).
Umwandlung BemerkungAusEditor(std::string_view editortext);

// Editor text to stored remark for a remark that was shown as `gespeichert`: every character
// and line break that the user left as it was keeps its stored bytes (a lone LF or a lone CR
// stays what it was), and only what the user typed is converted as BemerkungAusEditor does
// (a line break typed becomes CR LF). An unchanged text gives `gespeichert` byte for byte.
Umwandlung BemerkungAusEditor(std::string_view editortext, std::string_view gespeichert);

// The number of bytes the editor text takes when stored: one per character, two per line break.
std::size_t BemerkungLaenge(std::string_view editortext);
// The same for the editor text of a remark shown as `gespeichert`: a line break kept from it
// counts as it is stored (a lone LF or CR one, CR LF two), a line break typed counts two.
std::size_t BemerkungLaenge(std::string_view editortext, std::string_view gespeichert);

// The longest beginning of the editor text whose stored form fits into 250 bytes (a line break
// that does not fit whole is left out). Returns the text itself when it fits.
std::string_view BemerkungKuerzen(std::string_view editortext);

}  // namespace folian
