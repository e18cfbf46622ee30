// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card files the reliability tests start from, built byte by byte: n cards in MatchCode
// order whose records lie scattered in a data file that also holds one removed card's record;
// some cards are marked, some name the author "Theodor Fontane", two share a MatchCode, and the
// bytes behind every text are remnants (0x11). n = 0 is an emptied index (tag value -1) beside a
// data file that still holds records; `KeineDateien` is a card file that has been named but has
// no files yet.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/testhilfe/Kartenbauer.h"

namespace folian::test {

inline constexpr int KeineDateien = -1;

struct Ausgangskartei {
    Bytes krt;
    Bytes idx;
    Bytes tag;
    int karten = 0;             // KeineDateien: none of the three files exists
    std::int32_t position = 0;  // the current card the commands start from
};

Ausgangskartei AusgangskarteiBauen(int karten);

// Writes the files of `a` as "<basis>.KRT/.IDX/.TAG" (or removes them for KeineDateien).
void AusgangskarteiSchreiben(const Ausgangskartei& a, const Kartendatei& k);

// The undo files of a deleted card "Wiederkehr" in the working directory.
void SicherungSchreiben();
Bytes SicherungKarte();
Bytes SicherungEintrag();

// The search word that the mark by search looks for in the whole card.
inline constexpr const char* Suchbegriff = "fontane";

}  // namespace folian::test
