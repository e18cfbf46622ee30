// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a grey picture for the barcode reader. The first two bytes give its width and
// height (1 to 64 each), the rest its grey values (missing ones white). An ISBN read is a valid
// ISBN-13 of a book, anything else is refused with a message.

#include <cstdint>
#include <vector>

#include "fuzz/Fuzzhilfe.h"
#include "nachschlagen/Strichcode.h"
#include "search/Isbn.h"

using namespace folian;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    if (anzahl < 2) {
        return 0;
    }
    const int breite = daten[0] % 64 + 1;
    const int hoehe = daten[1] % 64 + 1;
    std::vector<std::uint8_t> grau(static_cast<std::size_t>(breite * hoehe), 255);
    for (std::size_t i = 2; i < anzahl && i - 2 < grau.size(); ++i) {
        grau[i - 2] = daten[i];
    }
    const Strichcodebefund b = StrichcodeLesen(grau.data(), breite, hoehe, breite);
    if (b.art == Strichcodebefund::Art::Isbn) {
        if (Isbn13(b.isbn13) != b.isbn13) {
            fuzz::Verletzt("ein Strichcode ergibt eine ungültige ISBN");
        }
    } else if (StrichcodeMeldung(b).empty()) {
        fuzz::Verletzt("eine Ablehnung ohne Meldung");
    }
    return 0;
}
