// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Utf8Zeichen.h"

#include "store/Windows1252.h"

namespace folian {

namespace {

// Counts and cuts UTF-8 without decoding it: a byte of the form 10xxxxxx continues a character,
// any other starts one. The storability test instead converts the whole text and reads the result.
bool istFolgebyte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8Zeichenzahl(std::string_view utf8) {
    std::size_t zahl = 0;
    for (const char c : utf8) {
        if (!istFolgebyte(c)) {
            ++zahl;
        }
    }
    return zahl;
}

std::string_view Utf8Anfang(std::string_view utf8, std::size_t maxZeichen) {
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!istFolgebyte(utf8[i])) {
            // Tested before counting, so the cut falls in front of the next lead byte: "aäb" with
            // maxZeichen 2 stops at i = 3 and keeps all of "ä".
            if (zeichen == maxZeichen) {
                return utf8.substr(0, i);
            }
            ++zeichen;
        }
    }
    return utf8;
}

std::optional<char32_t> NichtSpeicherbaresZeichen(std::string_view utf8) {
    const Umwandlung u = Utf8NachCp1252(utf8);
    if (u.ungueltigesUtf8) {
        return U'\uFFFD';
    }
    return u.unzulaessig;
}

std::string NichtSpeicherbarMeldung(char32_t zeichen) {
    return "Das Zeichen \u201E" + ZeichenAlsUtf8(zeichen) +
           "\u201C kann in einer Karte nicht gespeichert werden.";
}

}  // namespace folian
