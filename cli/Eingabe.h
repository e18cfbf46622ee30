// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning the tool's arguments (UTF-8 from the terminal) into what the card store takes.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/Dateinamen.h"
#include "store/Windows1252.h"

namespace folian::cli {

// The three files of a card file named by its data file: the last four characters of the name
// are replaced by ".IDX" and ".TAG". The name must end in a dot and three characters, and that
// ending must not be ".IDX" or ".TAG", whose card file would have the data file as its own index
// or tag file; otherwise `Bedienfehler`. The files are looked up as Windows would, whatever the
// case of their names (Dateinamen.h); `mehrdeutig` says what two candidates of one name give.
Kartendateien KarteiAusArgument(const std::string& datendatei,
                                Mehrdeutig mehrdeutig = Mehrdeutig::Ablehnen);

// A text typed at the terminal as Windows-1252 bytes for a card's field `feldname`. Throws
// `Bedienfehler` naming the field for invalid UTF-8 and for a character that Windows-1252
// cannot hold.
std::string TextFuerKarte(std::string_view utf8, std::string_view feldname);

// The separator character named by an option value: "tab", "komma" or "semikolon"; otherwise
// `Bedienfehler` naming `option`.
char TrennerAusName(const std::string& name, std::string_view option);

// The character set named by an option value: "utf-8" or "windows-1252"; otherwise
// `Bedienfehler` naming `option`.
Kodierung KodierungAusName(const std::string& name, std::string_view option);

// A card position as the user counts it (from 1) in a card file of `anzahl` cards; the result
// counts from 0. Throws `Bedienfehler` for anything but a number from 1 to `anzahl`.
std::int32_t PositionAusArgument(const std::string& text, std::int64_t anzahl);

}  // namespace folian::cli
