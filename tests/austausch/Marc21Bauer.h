// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds MARC 21 records in the exchange format ISO 2709 byte by byte, after the format's
// description (leader, directory of 12-byte entries, fields ended by 0x1E, the record by 0x1D),
// without the code under test.

#include <string>
#include <utility>
#include <vector>

namespace folian::test {

struct Marc21Testfeld {
    std::string tag;
    std::string inhalt;  // control field: its data; data field: indicators, then "$a…$b…"
};

// One record; `unicode` sets leader position 9 to "a" (else blank: MARC-8). "$" in the data of
// a data field stands for the subfield delimiter 0x1F.
std::string Iso2709Satz(const std::vector<Marc21Testfeld>& felder, bool unicode = true);

}  // namespace folian::test
