// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Card files for the benchmark, written byte for byte: field lengths as a collection's cards
// have them (varied, many fields empty, one card in a hundred full), subjects, publishers,
// shelves and authors that repeat, years and prices as typed, umlauts, about a third of
// the cards marked, record numbers shuffled against the index positions and a few unreferenced
// records of removed cards.

#include <cstdint>
#include <string>

#include "store/Dateinamen.h"

namespace folian::bench {

Kartendateien TestkarteiSchreiben(const std::string& basis, std::int32_t karten,
                                  std::uint32_t startwert = 1);

}  // namespace folian::bench
