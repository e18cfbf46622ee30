// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Umschrift.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>

#include "store/Windows1252.h"

namespace folian::austausch {

namespace {

// Letters and signs that have no decomposition, or whose decomposition does not end in a
// character of Windows-1252.
struct Umschreibung {
    char32_t zeichen;
    const char* ersatz;  // ASCII
};
constexpr std::array<Umschreibung, 40> Tabelle{{
    {U'\u0110', "D"},  {U'\u0111', "d"}, {U'\u0126', "H"},  {U'\u0127', "h"}, {U'\u0131', "i"},
    {U'\u013F', "L"},  {U'\u0140', "l"}, {U'\u0141', "L"},  {U'\u0142', "l"}, {U'\u0138', "k"},
    {U'\u0149', "'n"}, {U'\u0166', "T"}, {U'\u0167', "t"},  {U'\u017F', "s"}, {U'\u0180', "b"},
    {U'\u0197', "I"},  {U'\u0268', "i"}, {U'\u01E4', "G"},  {U'\u01E5', "g"}, {U'\u018F', "E"},
    {U'\u0259', "e"},  {U'\u02B9', "'"}, {U'\u02BA', "\""}, {U'\u02BB', "'"}, {U'\u02BC', "'"},
    {U'\u02BF', "'"},  {U'\u02BE', "'"}, {U'\u2010', "-"},  {U'\u2011', "-"}, {U'\u2012', "-"},
    {U'\u2015', "-"},  {U'\u2032', "'"}, {U'\u2033', "\""}, {U'\u2044', "/"}, {U'\u2212', "-"},
    {U'\u2215', "/"},  {U'\u2217', "*"}, {U'\u2236', ":"},  {U'\u00A0', " "}, {U'\u2002', " "},
}};

// Characters that stand for nothing on a card and are left out without a word: the byte-order
// mark and the zero-width characters.
bool unsichtbar(char32_t z) {
    return z == 0xFEFF || z == 0x200B || z == 0x200C || z == 0x200D || z == 0x2060;
}

bool kombinierend(char32_t z) {
    return (z >= 0x0300 && z <= 0x036F) || (z >= 0x1AB0 && z <= 0x1AFF) ||
           (z >= 0x1DC0 && z <= 0x1DFF) || (z >= 0x20D0 && z <= 0x20FF) ||
           (z >= 0xFE20 && z <= 0xFE2F);
}

// A transliteration of `z` into Windows-1252; empty when there is none.
std::string umschreiben(char32_t z) {
    for (const Umschreibung& u : Tabelle) {
        if (u.zeichen == z) {
            return u.ersatz;
        }
    }
    if (z >= 0x2000 && z <= 0x200A) {
        return " ";
    }
    if (z == 0x202F || z == 0x205F || z == 0x3000) {
        return " ";
    }
    // The compatibility decomposition without its combining marks: "ő" → "o", "ﬁ" → "fi",
    // "Ａ" → "A", "⁴" → "4".
    const char32_t quelle[1] = {z};
    const QString zerlegt = QString::fromUcs4(quelle, 1).normalized(QString::NormalizationForm_KD);
    std::string ersatz;
    for (const char32_t t : zerlegt.toUcs4()) {
        if (kombinierend(t)) {
            continue;
        }
        const auto byte = ByteAusZeichen(t);
        if (!byte || t == z) {
            return {};
        }
        ersatz += static_cast<char>(*byte);
    }
    return ersatz;
}

void vermerken(std::vector<Ersetzung>& ersetzt, char32_t zeichen, const std::string& ersatz) {
    const auto gleich = [zeichen](const Ersetzung& e) { return e.zeichen == zeichen; };
    if (std::none_of(ersetzt.begin(), ersetzt.end(), gleich)) {
        ersetzt.push_back({zeichen, ersatz});
    }
}

bool nurAscii(std::string_view text) {
    unsigned char oder = 0;
    for (const char c : text) {
        oder |= static_cast<unsigned char>(c);
    }
    return oder < 0x80;
}

bool hatKombinierende(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        if (kombinierend(Utf8Zeichen(text, i))) {
            return true;
        }
    }
    return false;
}

}  // namespace

char32_t Utf8Zeichen(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    std::size_t folge = 0;
    char32_t wert = 0;
    char32_t kleinster = 0;
    if ((b & 0xE0) == 0xC0) {
        folge = 1, wert = b & 0x1F, kleinster = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        folge = 2, wert = b & 0x0F, kleinster = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        folge = 3, wert = b & 0x07, kleinster = 0x10000;
    } else {
        ++i;
        return KeinZeichen;
    }
    if (i + folge >= text.size()) {
        ++i;
        return KeinZeichen;
    }
    for (std::size_t k = 1; k <= folge; ++k) {
        const auto f = static_cast<unsigned char>(text[i + k]);
        if ((f & 0xC0) != 0x80) {
            ++i;
            return KeinZeichen;
        }
        wert = (wert << 6) | (f & 0x3F);
    }
    if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
        ++i;
        return KeinZeichen;
    }
    i += folge + 1;
    return wert;
}

void Utf8Anhaengen(std::string& ziel, char32_t z) {
    if (z < 0x80) {
        ziel += static_cast<char>(z);
    } else if (z < 0x800) {
        ziel += static_cast<char>(0xC0 | (z >> 6));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        ziel += static_cast<char>(0xE0 | (z >> 12));
        ziel += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        ziel += static_cast<char>(0xF0 | (z >> 18));
        ziel += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        ziel += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (z & 0x3F));
    }
}

std::string Utf8Bereinigt(std::string_view text) {
    // Mostly the text is valid: then it is taken as it is.
    bool gueltig = true;
    for (std::size_t i = 0; i < text.size() && gueltig;) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else {
            gueltig = Utf8Zeichen(text, i) != KeinZeichen;
        }
    }
    if (gueltig) {
        return std::string(text);
    }
    std::string aus;
    aus.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t anfang = i;
        const char32_t z = Utf8Zeichen(text, i);
        if (z == KeinZeichen) {
            Utf8Anhaengen(aus, 0xFFFD);
        } else {
            aus.append(text.substr(anfang, i - anfang));
        }
    }
    return aus;
}

void Umschreiben(std::string_view utf8, Umschrift& aus) {
    aus.ersetzt.clear();
    aus.ungueltigesUtf8 = false;
    if (nurAscii(utf8)) {
        aus.text.assign(utf8);
        return;
    }
    std::string zusammengesetzt;
    if (hatKombinierende(utf8)) {
        zusammengesetzt = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
                              .normalized(QString::NormalizationForm_C)
                              .toStdString();
        utf8 = zusammengesetzt;
    }
    aus.text.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        // A run of ASCII at once.
        std::size_t ascii = i;
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80) {
            ++ascii;
        }
        if (ascii > i) {
            aus.text.append(utf8, i, ascii - i);
            i = ascii;
            continue;
        }
        const char32_t z = Utf8Zeichen(utf8, i);
        if (z == KeinZeichen) {
            aus.ungueltigesUtf8 = true;
            aus.text += '?';
            continue;
        }
        if (const auto byte = ByteAusZeichen(z); byte) {
            aus.text += static_cast<char>(*byte);
            continue;
        }
        if (unsichtbar(z)) {
            continue;
        }
        std::string ersatz = umschreiben(z);
        if (ersatz.empty()) {
            ersatz = "?";
        }
        aus.text += ersatz;
        vermerken(aus.ersetzt, z, ersatz);
    }
}

std::string ErsetzungenBeschreiben(const std::vector<Ersetzung>& ersetzt) {
    std::string text;
    for (const Ersetzung& e : ersetzt) {
        if (!text.empty()) {
            text += ", ";
        }
        text += "\u201E" + ZeichenAlsUtf8(e.zeichen) + "\u201C \u2192 \u201E" +
                Cp1252NachUtf8(e.ersatz) + "\u201C";
    }
    return text;
}

}  // namespace folian::austausch
