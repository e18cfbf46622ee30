// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The searches on the shared card file (Suchkartei.h) with the positions each must find, in
// order: one table for the search pass and for `kartei suche`.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "search/Suchtext.h"

namespace folian::test {

struct Suchfall {
    const char* name;
    Suchfeld feld;
    std::string wort;
    std::vector<std::int32_t> treffer;
};

void PrintTo(const Suchfall& f, std::ostream* os);

const std::vector<Suchfall>& Suchfaelle();

}  // namespace folian::test
