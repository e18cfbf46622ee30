// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Prices as collectors type them into the Preis field, over decades and two currencies:
// "DM 9,00", "9,00 DM", "19,90 €", "EUR 5", "5,-", "12.50", "1.234,56 €", "€ 8", "3,10 Euro".
// A price is an amount with at most two decimals, the currency in front or behind (DM, DEM,
// D-Mark; €, EUR, Euro; case does not matter) or none. The decimal separator is the comma or the
// point; with both, the last one is; a point or comma before exactly three digits and nothing
// else is the thousands separator ("1.234"). "5,-", "5,--" and "5.-" have no cents. Anything
// else ("ca. 20", "20 DM + Porto", "12 sFr", "9,999") is no price and is never guessed.
//
// Amounts are counted in whole cents; DM are converted at the fixed rate of 1.95583 DM per euro.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folian {

enum class Waehrung : std::uint8_t { Euro, DM };

struct Preisangabe {
    std::int64_t cent = 0;             // in the price's own currency
    std::optional<Waehrung> waehrung;  // none: the price names no currency
};

// The price in `text` (Windows-1252, blanks around allowed); none for no price, and for an empty
// field (see IstLeer).
std::optional<Preisangabe> PreisLesen(std::string_view text);

// Whether a field holds nothing but blanks.
bool IstLeer(std::string_view text);

// A sum of prices, kept per currency so that the conversion rounds once.
struct Betrag {
    std::int64_t euroCent = 0;
    std::int64_t dmCent = 0;
    void Dazu(const Preisangabe& p, Waehrung ohneAngabe);
    Betrag& operator+=(const Betrag& b) {
        euroCent += b.euroCent;
        dmCent += b.dmCent;
        return *this;
    }
    // The whole sum in euro cents, the DM at 1.95583 DM per euro, rounded half up.
    std::int64_t InEuroCent() const;
};

// "1.234,56 €": euro cents with thousands points and a decimal comma.
std::string EuroText(std::int64_t cent);
// "1234.56": for machines (JSON).
std::string EuroZahl(std::int64_t cent);

}  // namespace folian
