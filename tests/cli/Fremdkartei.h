// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card file as another program could have written it, built byte by byte: record numbers with
// holes (records of removed cards between them) and in an order unlike the index order, bytes
// behind the texts (remnants of longer texts and fill bytes), umlauts, a euro sign, quotation
// marks, backslashes and a remark with line breaks.
//
// Index order (MatchCode, record number): Anna 5, Berta 0, Cäsar 3, Zeppelin 6, Ärger 2. The
// data file has 7 records; 1 and 4 belong to removed cards (1 is marked). Marked: Berta, Ärger.

#include <map>
#include <string>
#include <vector>

#include "tests/testhilfe/Kartenbauer.h"

namespace folian::test {

// The field names in the order in which the tool shows them.
extern const std::vector<std::string> Anzeigefelder;

struct Fremdkarte {
    std::uint16_t markiert;
    std::map<std::string, std::string> utf8;      // the non-empty fields in UTF-8
    std::map<std::string, std::string> maskiert;  // values whose text line differs (escapes)
};
// The five cards in index order.
extern const std::vector<Fremdkarte> Fremdkarten;

Kartendatei FremdkarteiSchreiben(const std::string& basis);

// The "Feld: Wert" lines of a card as expected.
std::string ErwarteteZeilen(const Fremdkarte& karte);

}  // namespace folian::test
