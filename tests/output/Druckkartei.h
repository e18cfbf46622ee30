// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small card files for the output tests, written by the byte-level builder, and the three names
// the output operations take.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "store/Dateinamen.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian::test {

inline Kartendateien Namen(const Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

// One card for `KarteiAus`: its mark and fields (MatchCode among them, also used for the index).
struct Testkarte {
    std::uint16_t markiert = 0;
    std::map<std::string, std::string> felder;
};

// A card file whose records lie in the given order and whose index lists them in that order.
inline Kartendateien KarteiAus(const std::string& basis, const std::vector<Testkarte>& karten) {
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (std::size_t i = 0; i < karten.size(); ++i) {
        saetze.push_back(Kartensatz(karten[i].markiert, karten[i].felder, 0x5A));
        const auto mc = karten[i].felder.find("MatchCode");
        index.emplace_back(mc == karten[i].felder.end() ? std::string() : mc->second,
                           static_cast<std::int32_t>(i));
    }
    return Namen(
        KarteiSchreiben(basis, saetze, index, static_cast<std::int32_t>(karten.size()) - 1));
}

// A card whose eighteen exported fields hold their own names ("MatchCode", "Titel", ...) and
// whose remark holds "BEMERKUNG".
inline Testkarte BeschrifteteKarte(std::uint16_t markiert = 0) {
    Testkarte k{markiert, {}};
    for (const auto& lage : Feldlagen) {
        k.felder[lage.name] = std::string(lage.name) == "Bemerkung" ? "BEMERKUNG" : lage.name;
    }
    return k;
}

}  // namespace folian::test
