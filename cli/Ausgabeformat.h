// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How texts are written to the terminal so that one value stays on one line and no control
// character reaches the terminal.

#include <string>
#include <string_view>

namespace folian::cli {

// A value of a "Feld: Wert" line (UTF-8 in, UTF-8 out). A backslash becomes "\\", carriage
// return, line feed and tab become "\r", "\n" and "\t", every other control character (U+0000 to
// U+001F, U+007F and U+0080 to U+009F) becomes "\x" and two hexadecimal digits of its number,
// which is also its Windows-1252 byte. Everything else is written as it is, so the value can be
// read back exactly.
std::string WertMaskieren(std::string_view utf8);

// A JSON string literal with its quotation marks: '"' and '\' are escaped, control characters
// become \b, \f, \n, \r, \t or \u00XX (also U+007F to U+009F); everything else stays UTF-8.
std::string JsonText(std::string_view utf8);

// A message line (UTF-8) with its control characters written as in `WertMaskieren`, a backslash
// left as it is (file names keep their look).
std::string ZeileMaskieren(std::string_view utf8);

}  // namespace folian::cli
