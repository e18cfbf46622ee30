// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cards of a card file whose ISBN field holds something that is not a valid ISBN (an empty
// field is fine), found in one pass over the card file (Kartendurchgang.h).

#include <cstdint>
#include <string>
#include <vector>

#include "search/Isbn.h"
#include "store/Dateinamen.h"

namespace folian {

struct FehlerhafteIsbn {
    std::int32_t position;
    std::string matchCode;  // Windows-1252
    std::string isbn;       // the field as stored, Windows-1252
    Isbnbefund befund;
};

// In index order; none for a card file without a tag file.
std::vector<FehlerhafteIsbn> FehlerhafteIsbnsSuchen(const Kartendateien& dateien);

}  // namespace folian
