// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows-1252 code page, the character set of every text in a card file and in the
// program's text files. All 256 bytes map to a Unicode character and back: the five bytes that
// Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// characters of the same number, so that they survive a round trip.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folian {

char32_t ZeichenAusByte(std::uint8_t byte);
// The byte for a Unicode character, none when Windows-1252 cannot hold it.
std::optional<std::uint8_t> ByteAusZeichen(char32_t zeichen);

// The character set of a text file outside the card files (an import source, an export file).
enum class Kodierung { Utf8, Windows1252 };

// Windows-1252 bytes to UTF-8.
std::string Cp1252NachUtf8(std::string_view text);
// The same, appended to `ziel` (which keeps its memory from line to line).
void Cp1252NachUtf8Anhaengen(std::string_view text, std::string& ziel);

struct Umwandlung {
    std::string text;                     // Windows-1252 bytes, complete when `unzulaessig` is none
    std::optional<char32_t> unzulaessig;  // the first character Windows-1252 cannot hold
    bool ungueltigesUtf8 = false;         // the input was no valid UTF-8
    bool Ok() const { return !unzulaessig && !ungueltigesUtf8; }
};

// UTF-8 to Windows-1252 bytes; stops at the first character that cannot be held.
Umwandlung Utf8NachCp1252(std::string_view utf8);

// Whether `text` is valid UTF-8 holding at least one character above U+007F.
bool IstUtf8MitSonderzeichen(std::string_view text);

// A character as UTF-8 (for messages about it).
std::string ZeichenAlsUtf8(char32_t zeichen);

// A character for a message that must show which one it is, also when the terminal cannot draw
// it: in double quotes, with its code point ("\"é\" (U+00E9)", "\"😀\" (U+1F600)").
std::string ZeichenMitCodepunkt(char32_t zeichen);

}  // namespace folian
