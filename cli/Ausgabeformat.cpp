// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Ausgabeformat.h"

#include <cstdint>

namespace folian::cli {

namespace {

// Rewrites UTF-8 text so that control characters appear as visible escapes, either for a line of
// output or as a JSON string literal. One scanner, zerlegen, classifies the bytes and passes them
// to two callbacks, one for control codes and one for ordinary bytes. The public functions differ
// in these callbacks and in the quotation marks that JsonText adds. Each builds its own result
// string, so no state is shared between calls.
constexpr char Hexziffern[] = "0123456789abcdef";

// Calls `zeichen(code)` for every control character and `text(i, n)` for a run of other bytes.
// The input is UTF-8; C1 control characters are the two-byte sequences C2 80 to C2 9F.
template <typename Steuer, typename Normal>
void zerlegen(std::string_view s, Steuer steuer, Normal normal) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for values
        // below 0x20; the unsigned copy prevents that.
        const auto b = static_cast<std::uint8_t>(s[i]);
        if (b < 0x20 || b == 0x7F) {
            steuer(b);
            ++i;
        } else if (b == 0xC2 && i + 1 < s.size() && static_cast<std::uint8_t>(s[i + 1]) >= 0x80 &&
                   static_cast<std::uint8_t>(s[i + 1]) <= 0x9F) {
            // The second byte alone equals the code point: C2 85 is U+0085 and is reported as
            // 0x85. A C2 at the very end of the text goes to the other branch as an ordinary byte.
            steuer(static_cast<std::uint8_t>(s[i + 1]));
            i += 2;
        } else {
            // Ordinary bytes are passed one at a time, so a multi-byte character reaches the
            // callback in pieces and must be copied in order.
            normal(s[i]);
            ++i;
        }
    }
}

void hexAnhaengen(std::string& aus, std::uint8_t code) {
    // High digit first, always two digits: 0x1B gives "1b" and 0x07 gives "07".
    aus.push_back(Hexziffern[code >> 4]);
    aus.push_back(Hexziffern[code & 0x0F]);
}

void steuerzeichenMaskieren(std::string& aus, std::uint8_t code) {
    switch (code) {
        case '\r':
            aus += "\\r";
            break;
        case '\n':
            aus += "\\n";
            break;
        case '\t':
            aus += "\\t";
            break;
        default:
            aus += "\\x";
            hexAnhaengen(aus, code);
    }
}

}  // namespace

std::string WertMaskieren(std::string_view utf8) {
    std::string aus;
    aus.reserve(utf8.size());
    zerlegen(
        utf8, [&](std::uint8_t code) { steuerzeichenMaskieren(aus, code); },
        [&](char c) {
            // Doubling keeps the text reversible: without it, a backslash followed by n would look
            // the same as a masked line feed.
            if (c == '\\') {
                aus += "\\\\";
            } else {
                aus.push_back(c);
            }
        });
    return aus;
}

std::string ZeileMaskieren(std::string_view utf8) {
    std::string aus;
    aus.reserve(utf8.size());
    zerlegen(
        utf8, [&](std::uint8_t code) { steuerzeichenMaskieren(aus, code); },
        [&](char c) { aus.push_back(c); });
    return aus;
}

std::string JsonText(std::string_view utf8) {
    std::string aus;
    aus.reserve(utf8.size() + 2);
    aus.push_back('"');
    zerlegen(
        utf8,
        [&](std::uint8_t code) {
            switch (code) {
                case '\b':
                    aus += "\\b";
                    break;
                case '\f':
                    aus += "\\f";
                    break;
                case '\n':
                    aus += "\\n";
                    break;
                case '\r':
                    aus += "\\r";
                    break;
                case '\t':
                    aus += "\\t";
                    break;
                default:
                    aus += "\\u00";
                    hexAnhaengen(aus, code);
            }
        },
        [&](char c) {
            // Comparing single bytes is enough, because the bytes of a multi-byte UTF-8 character
            // are all 0x80 or higher and cannot equal a quotation mark or a backslash.
            if (c == '"' || c == '\\') {
                aus.push_back('\\');
            }
            aus.push_back(c);
        });
    aus.push_back('"');
    return aus;
}

}  // namespace folian::cli
