// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three record layouts of a card file: the card `TKarte` (1005 bytes), the index entry
// `TIndexEintrag` (55 bytes) and the tag value (4 bytes).
//
// A record keeps its bytes exactly as they are on disk, including the meaningless bytes behind
// each short text; reading a record and writing it back unchanged therefore gives the same bytes.
// Texts are Windows-1252 bytes and are never converted here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "store/Bytefolge.h"
#include "store/Feld.h"

namespace folian {

// A short string inside a record buffer: one length byte, then `maximum` character bytes.
// A length byte above the maximum (a damaged file) is read as the maximum.
inline std::string_view KurzTextLesen(const std::uint8_t* feld, std::size_t maximum) {
    const std::size_t laenge = feld[0] > maximum ? maximum : feld[0];
    return {reinterpret_cast<const char*>(feld + 1), laenge};
}

// Stores `text` cut to `maximum` characters; the bytes behind the new text stay as they were.
inline void KurzTextSchreiben(std::uint8_t* feld, std::size_t maximum, std::string_view text) {
    const std::size_t laenge = text.size() > maximum ? maximum : text.size();
    feld[0] = static_cast<std::uint8_t>(laenge);
    if (laenge > 0) {
        std::memcpy(feld + 1, text.data(), laenge);
    }
}

class TKarte {
  public:
    static constexpr std::size_t Groesse = 1005;

    std::uint16_t Markiert() const { return LeseU16(bytes_.data()); }
    void MarkiertSetzen(std::uint16_t wert) { SchreibeU16(bytes_.data(), wert); }

    std::string_view Text(Feld feld) const {
        const auto& b = Beschreibung(feld);
        return KurzTextLesen(bytes_.data() + b.versatz, b.maximum);
    }
    void TextSetzen(Feld feld, std::string_view text) {
        const auto& b = Beschreibung(feld);
        KurzTextSchreiben(bytes_.data() + b.versatz, b.maximum, text);
    }
    // The length byte as stored, which a damaged file may hold above the field's maximum.
    std::uint8_t Laengenbyte(Feld feld) const { return bytes_[Beschreibung(feld).versatz]; }

    std::span<const std::uint8_t, Groesse> Bytes() const { return bytes_; }
    std::span<std::uint8_t, Groesse> Bytes() { return bytes_; }

  private:
    std::array<std::uint8_t, Groesse> bytes_{};
};

class TIndexEintrag {
  public:
    static constexpr std::size_t Groesse = 55;
    static constexpr std::size_t MatchCodeMaximum = 50;

    std::string_view MatchCode() const { return KurzTextLesen(bytes_.data(), MatchCodeMaximum); }
    void MatchCodeSetzen(std::string_view text) {
        KurzTextSchreiben(bytes_.data(), MatchCodeMaximum, text);
    }
    std::uint8_t Laengenbyte() const { return bytes_[0]; }

    std::int32_t Datennummer() const { return LeseI32(bytes_.data() + 51); }
    void DatennummerSetzen(std::int32_t nummer) { SchreibeI32(bytes_.data() + 51, nummer); }

    std::span<const std::uint8_t, Groesse> Bytes() const { return bytes_; }
    std::span<std::uint8_t, Groesse> Bytes() { return bytes_; }

  private:
    std::array<std::uint8_t, Groesse> bytes_{};
};

// The tag file's one record: the highest valid index position.
constexpr std::size_t TagGroesse = 4;

inline std::array<std::uint8_t, TagGroesse> TagKodieren(std::int32_t tagWert) {
    std::array<std::uint8_t, TagGroesse> b{};
    SchreibeI32(b.data(), tagWert);
    return b;
}

static_assert(sizeof(std::array<std::uint8_t, TKarte::Groesse>) == 1005);
static_assert(sizeof(std::array<std::uint8_t, TIndexEintrag::Groesse>) == 55);
static_assert(TagGroesse == 4);

}  // namespace folian
