// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card file most search and marking tests share, built byte by byte with the test builder.
//
// Eleven cards at index positions 0 … 10 with the MatchCodes "Karte00" … "Karte10" (position 8
// has a MatchCode of exactly 50 bytes that sorts between them). The data records lie in reverse
// order (position p is record 10 − p), so a pass that confuses positions and record numbers
// shows up. Every card has the title "Titel <p>"; the cards that searches are meant to find:
//   1  ISBN "3-16-148410-X"
//   2  Titel "Der Zauberberg"
//   3  Autor "GOETHE", Reihe "Klassiker"
//   4  Bemerkung "Randnotiz", ISBN "3-16-148410-0" (a wrong check digit)
//   5  Titel and Untertitel both "Faust ..."
//   6  Autor "goethe", Sachgebiet "Roman"
//   7  Autor "Äsop" (Windows-1252 byte 0xC4), Band "Band III"
//   9  Untertitel "Zauberberg, zweiter Teil", Verlag "Fischer Verlag", Verlam "1.1.99"
//  10  ISBN "978 3 16 148410 0" (the ISBN-13 of card 1)
// Cards 3 and 6 are marked; all others are not.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/testhilfe/Kartenbauer.h"

namespace folian::test {

inline constexpr int SuchkarteiAnzahl = 11;

// The MatchCode of position p.
std::string SuchkarteiMatchCode(int p);
// The fields of the card at position p (without the mark).
std::map<std::string, std::string> SuchkarteiFelder(int p);
// The mark word of the card at position p as the fixture writes it.
std::uint16_t SuchkarteiMarke(int p);

// Writes the card file "<basis>.KRT/.IDX/.TAG" with the given marks (none: as above); `fuell`
// fills the bytes behind every text, so that a pass that rewrites a text is seen.
Kartendatei SuchkarteiSchreiben(const std::string& basis,
                                const std::vector<std::uint16_t>& marken = {},
                                std::uint8_t fuell = 0x5A);

// The bytes of the data file with the given marks per index position.
Bytes SuchkarteiDaten(const std::vector<std::uint16_t>& marken, std::uint8_t fuell = 0x5A);

// The record number of position p.
inline std::int32_t SuchkarteiDatennummer(int p) {
    return SuchkarteiAnzahl - 1 - p;
}

}  // namespace folian::test
