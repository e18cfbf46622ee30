// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counting and cutting UTF-8 text by characters (not bytes), as the edits of the windows count
// them, and the test whether a card can hold a text (its characters are Windows-1252 bytes).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace folian {

// The number of characters of `utf8`. A byte that starts no valid sequence counts as one.
std::size_t Utf8Zeichenzahl(std::string_view utf8);

// The first `maxZeichen` characters of `utf8`; never cuts a character in two.
std::string_view Utf8Anfang(std::string_view utf8, std::size_t maxZeichen);

// The first character of `utf8` that Windows-1252 cannot hold (U+FFFD for invalid UTF-8);
// none when a card can take the whole text.
std::optional<char32_t> NichtSpeicherbaresZeichen(std::string_view utf8);

// The message for such a character (UTF-8).
std::string NichtSpeicherbarMeldung(char32_t zeichen);

}  // namespace folian
