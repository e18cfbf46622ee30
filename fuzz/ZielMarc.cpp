// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: MARC 21 imported into a new card file, as `kartei import --teilweise` does it:
// ISO 2709 or MARCXML (and SRU responses) as the first byte chooses (the promises:
// fuzz/Austauschziel.h).

#include <cstdint>

#include "fuzz/Austauschziel.h"
#include "fuzz/Fuzzhilfe.h"

using namespace folian;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ArbeitsverzeichnisAnlegen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    if (anzahl == 0) {
        return 0;
    }
    fuzz::AustauschPruefen(
        daten[0] % 2 == 0 ? austausch::Format::Marc21 : austausch::Format::MarcXml, daten + 1,
        anzahl - 1);
    return 0;
}
