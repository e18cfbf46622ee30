// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a file of the format Jsonl imported into a new card file, as `kartei import
// --teilweise` does it (the promises: fuzz/Austauschziel.h).

#include <cstdint>

#include "fuzz/Austauschziel.h"
#include "fuzz/Fuzzhilfe.h"

using namespace folian;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ArbeitsverzeichnisAnlegen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    fuzz::AustauschPruefen(austausch::Format::Jsonl, daten, anzahl);
    return 0;
}
