// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The columns a list of cards can show: any card field, the mark and the lending state. Each
// has a name as settings keep it (the field's export name, "Markierung", "Ausleihe") and a
// header text. The mark column reads "markiert" for a marked card; the lending column says who
// has the book or whose book it is: "verliehen an Otto am 1.2.26", "geliehen von Anna bis
// 15.12.26, überfällig", "verliehen an Otto am 1.2.26, lange weg".

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/Ausleihe.h"
#include "store/Feld.h"

namespace folian {

enum class Spaltenart : std::uint8_t { Feld, Markierung, Ausleihe };

struct Listenspalte {
    Spaltenart art = Spaltenart::Feld;
    Feld feld = Feld::MatchCode;  // for Spaltenart::Feld
    bool operator==(const Listenspalte&) const = default;
};

inline Listenspalte Feldspalte(Feld f) {
    return {Spaltenart::Feld, f};
}
inline constexpr Listenspalte Markierungsspalte{Spaltenart::Markierung, Feld::MatchCode};
inline constexpr Listenspalte Ausleihspalte{Spaltenart::Ausleihe, Feld::MatchCode};

// The name as settings keep it, and back; none for an unknown name.
std::string Spaltenname(const Listenspalte& spalte);
std::optional<Listenspalte> SpalteAusName(std::string_view name);

// The header text ("MatchCode", "Titel", "Geliehen von", "Markierung", ...).
QString Spaltenkopf(const Listenspalte& spalte);

// Every column there is, in the order a choice offers them: the mark, the lending state, then
// the fields in the order of the card record.
std::vector<Listenspalte> AlleListenspalten();

// The card fields the columns need read: their own fields, and for the lending state the four
// lending fields; each field once, in the order first needed.
std::vector<Feld> BenoetigteFelder(const std::vector<Listenspalte>& spalten);

// The rule of the lending column: the day overdue and long away are measured on.
struct Ausleihregel {
    Datum stichtag;
    int langeWegWochen = LangeWegWochenVorgabe;
};

// The lending column's text from the four lending fields (Windows-1252): empty for a card that
// is neither lent out nor borrowed.
std::string Ausleihtext(std::string_view verlan, std::string_view verlam, std::string_view gelvon,
                        std::string_view rueck, const Ausleihregel& regel);

// The mark column's text.
inline constexpr std::string_view MarkiertText = "markiert";

}  // namespace folian
