// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: an ISBN field as old cards and hand scanners fill it, through the check, the
// conversion between ISBN-10 and ISBN-13, the comparison form, the ISBN search and the unified
// spelling of the duplicate check.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Fuzzhilfe.h"
#include "search/Dubletten.h"
#include "search/Isbn.h"
#include "search/Suchtext.h"
#include "store/Saetze.h"

using namespace folian;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

namespace {

bool nurZiffern(std::string_view s) {
    for (const char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    const std::string_view text(reinterpret_cast<const char*>(daten), anzahl);
    const Isbnbefund befund = IsbnPruefen(text);
    if (befund.zustand == IsbnZustand::Gueltig) {
        const std::string& i = befund.isbn13;
        if (i.size() != 13 || !nurZiffern(i) || Isbn13Pruefziffer(i) != i[12] ||
            (i.compare(0, 3, "978") != 0 && i.compare(0, 3, "979") != 0)) {
            fuzz::Verletzt("eine gültige ISBN ergibt keine gültige ISBN-13");
        }
        // ISBN-10 and ISBN-13 of one book are the same ISBN both ways.
        if (const auto zehn = Isbn10(text)) {
            if (Isbn13(*zehn) != i || IsbnVergleichsform(*zehn) != IsbnVergleichsform(text)) {
                fuzz::Verletzt("ISBN-10 und ISBN-13 sind nicht dieselbe ISBN");
            }
        }
        if (IsbnVergleichsform(text) != i || IsbnFragwuerdig(befund)) {
            fuzz::Verletzt("die Vergleichsform einer gültigen ISBN ist nicht ihre ISBN-13");
        }
    } else if (!IsbnMangel(befund).empty() == (befund.zustand == IsbnZustand::Leer)) {
        fuzz::Verletzt("Mangel und Zustand passen nicht zusammen");
    }
    if (befund.zustand == IsbnZustand::FalschePruefziffer && befund.richtigePruefziffer == 0) {
        fuzz::Verletzt("falsche Prüfziffer ohne die richtige");
    }

    // The search and the duplicate check on a card holding the text, as far as a field holds it.
    TKarte karte;
    karte.TextSetzen(Feld::ISBN, text);
    karte.TextSetzen(Feld::Titel, text);
    const Suchwort wort(Suchfeld::ISBN, text);
    const bool trifft = wort.Trifft(TIndexEintrag{}, karte);
    if (befund.zustand == IsbnZustand::Gueltig && text.size() <= 20 && !trifft) {
        fuzz::Verletzt("eine ISBN findet sich selbst nicht");
    }
    const std::string einheitlich = Vereinheitlicht(text);
    if (einheitlich.size() > 2 * text.size() || Vereinheitlicht(einheitlich) != einheitlich) {
        fuzz::Verletzt("die einheitliche Schreibung ist nicht beständig");
    }
    const Dublettenschluessel s = SchluesselDerKarte(karte);
    if (!s.Leer() && !Vergleichen(s, s)) {
        fuzz::Verletzt("eine Karte ist nicht ihre eigene Dublette");
    }
    return 0;
}
