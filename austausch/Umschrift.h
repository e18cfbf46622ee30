// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 text for a card: in Windows-1252, the character set of every card, with the characters
// it cannot hold transliterated ("ł" → "l", "ő" → "o", "ﬁ" → "fi", "‐" → "-") and each such
// character named, so that the import can report it. A character without a transliteration
// (Cyrillic, Greek, CJK …) becomes "?" and is named too.
//
// Text in decomposed form (a letter followed by a combining accent, as MARC records and some
// macOS files hold it) is composed first: "e" + U+0301 is "é", which Windows-1252 holds.

#include <string>
#include <string_view>
#include <vector>

namespace folian::austausch {

struct Ersetzung {
    char32_t zeichen;    // the character of the source
    std::string ersatz;  // what the card holds instead (Windows-1252), "?" when nothing fits
    bool operator==(const Ersetzung&) const = default;
};

struct Umschrift {
    std::string text;                // Windows-1252
    std::vector<Ersetzung> ersetzt;  // each replaced character once, in order of appearance
    bool ungueltigesUtf8 = false;    // bytes that are no UTF-8 were found (each became "?")
    bool Verlustfrei() const { return ersetzt.empty() && !ungueltigesUtf8; }
};

// The character of UTF-8 text at `i`, which moves behind it; `KeinZeichen` for a byte that
// begins no valid sequence (overlong, a surrogate, above U+10FFFF, cut off), which is skipped.
inline constexpr char32_t KeinZeichen = 0xFFFFFFFF;
char32_t Utf8Zeichen(std::string_view text, std::size_t& i);

// Appends the character `zeichen` to `ziel` as UTF-8.
void Utf8Anhaengen(std::string& ziel, char32_t zeichen);

// `text` as valid UTF-8: each byte that begins no valid sequence becomes U+FFFD. For messages
// that quote what a damaged file holds.
std::string Utf8Bereinigt(std::string_view text);

// Converts `utf8`; `aus` is set anew (its memory is reused).
void Umschreiben(std::string_view utf8, Umschrift& aus);

// The report's form of the replacements: "„ł“ → „l“, „Я“ → „?“".
std::string ErsetzungenBeschreiben(const std::vector<Ersetzung>& ersetzt);

}  // namespace folian::austausch
