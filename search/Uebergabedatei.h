// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hand-over file "vemo.ueb" in the working directory: one text line (CR LF), written anew by
// every writer. The search-word dialog's OK button leaves the search word in it, the marking
// dialog's OK button the chosen action "1", "2" or "3"; the mark-by-search command takes the
// action back out and erases the file, the marking dialog's Cancel button erases it.
//
// The name is relative and resolved at each use, so it follows the working directory.

#include <optional>
#include <string_view>

#include "search/Markierung.h"

namespace folian {

inline constexpr std::string_view UebergabedateiName = "vemo.ueb";

// `OKBtnClick` of the search-word dialog: the word as typed (Windows-1252, cut to its first 255
// bytes), an empty line for an empty word.
void SuchwortUebergeben(std::string_view wort);

// `OKBtnClick` of the marking dialog: the action of the checked radio button as its number.
void MarkieraktionUebergeben(Markieraktion aktion);

// The mark-by-search command: none when the file does not exist (the marking dialog was
// cancelled). Otherwise reads the first line (at most 255 bytes), erases the file and converts
// the line to a number: leading blanks are skipped; a line that is no valid decimal number, or a
// number outside 16 bits, gives 0, which changes no mark.
std::optional<Markieraktion> MarkieraktionAbholen();

// `CancelBtnClick` of the marking dialog: erases the file if it exists.
void UebergabedateiLoeschen();

}  // namespace folian
