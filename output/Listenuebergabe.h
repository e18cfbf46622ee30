// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hand-over file "vemo.lis" in the working directory: the list window's OK button leaves
// the chosen index position in it as one decimal line (CR LF); the list command takes it back
// out and erases the file. A list window closed without OK leaves no file, which the list
// command reads as "no choice".
//
// The name is relative and resolved at each use, so it follows the working directory.

#include <cstdint>
#include <optional>
#include <string_view>

namespace folian {

inline constexpr std::string_view ListenuebergabeName = "vemo.lis";

// `CancelBtnClick` of the list window: creates the file anew holding `auswahl` (-1 too).
void AuswahlUebergeben(std::int32_t auswahl);

// The list command after the window has closed: none when the file does not exist. Otherwise
// reads its first line, erases the file and returns the number; a line that is no decimal
// number of 32 bits is "Ungültige numerische Eingabe" (106), after the file has been erased.
std::optional<std::int32_t> AuswahlAbholen();

// Erases a file left over from an earlier run, so that a window closed without OK is not taken
// for a choice. Nothing happens when there is none.
void ListenuebergabeLoeschen();

}  // namespace folian
