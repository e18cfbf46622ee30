// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cards that test what an exchange format carries: every field full, umlauts and the euro sign,
// a byte that Windows-1252 leaves unassigned, characters that markup languages give a meaning
// (quotation marks, braces, backslash, ampersand, "--", "``"), the separators of lists ("; ",
// " and "), line breaks of every kind and blanks that text formats fold, an empty MatchCode, an
// empty card, a marked and a lent card. Written by the tests' byte-level builder.

#include <map>
#include <string>
#include <vector>

#include "tests/testhilfe/Kartenbauer.h"

namespace folian::test {

struct Grenzkarte {
    std::uint16_t markiert = 0;
    std::map<std::string, std::string> felder;  // export-header names → Windows-1252 text
};

const std::vector<Grenzkarte>& Grenzkarten();

// The card file "<basis>" of the cards above, in MatchCode order.
Kartendatei GrenzkarteiSchreiben(const std::string& basis);

}  // namespace folian::test
