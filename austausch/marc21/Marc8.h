// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// MARC-8, the character set of MARC 21 records whose leader does not say Unicode (many ".mrc"
// files of libraries): ASCII with the extended Latin set ANSEL, whose diacritics stand in front
// of the letter they belong to. Converted to UTF-8 with the marks behind their letters (the card
// composes them, Umschrift.h). The other sets that escape sequences select (Hebrew, Cyrillic,
// Greek, Arabic, CJK) are not converted: their characters become "?" and are counted.

#include <cstddef>
#include <string>
#include <string_view>

namespace folian::austausch {

// Appends `marc8` as UTF-8 to `ziel`; returns the number of characters of a set that is not
// converted.
std::size_t Marc8NachUtf8(std::string_view marc8, std::string& ziel);

}  // namespace folian::austausch
