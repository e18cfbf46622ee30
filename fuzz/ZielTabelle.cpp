// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a delimited text file imported into a new card file, as `kartei import
// --teilweise` does it, in the format the first byte chooses: Goodreads, LibraryThing, CSV in
// UTF-8 or the card file's own ASCII export (the promises: fuzz/Austauschziel.h).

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
    constexpr austausch::Format Formate[] = {austausch::Format::Goodreads,
                                             austausch::Format::LibraryThing,
                                             austausch::Format::CsvUtf8, austausch::Format::Ascii};
    fuzz::AustauschPruefen(Formate[daten[0] % 4], daten + 1, anzahl - 1);
    return 0;
}
