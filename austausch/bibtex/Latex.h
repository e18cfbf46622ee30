// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of BibTeX field values: LaTeX's accents, special letters and signs decoded into
// Unicode ({\"a}, \"{a}, "a, \'e, \c{c}, \v{s}, \ss, \l, \o, --, ``, ~ …), braces and unknown
// commands removed (their arguments stay), white space runs as one blank; and the way back for
// the export: text that reads back as exactly itself.

#include <string>
#include <string_view>

namespace folian::austausch {

// Decodes a field value as BibTeX holds it (UTF-8, braces and backslashes as in the file).
std::string LatexDekodieren(std::string_view wert);

// Encodes UTF-8 text as the value of a field between braces: the characters LaTeX gives a
// meaning escaped, line breaks as \newline, and blanks that BibTeX would fold kept in braces,
// so that LatexDekodieren gives back `text` byte for byte. Non-ASCII stays UTF-8.
std::string LatexKodieren(std::string_view text);

}  // namespace folian::austausch
