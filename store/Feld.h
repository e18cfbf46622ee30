// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text fields of a card with their names, their offsets in the 1005-byte card record and
// their maximum lengths.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace folian {

enum class Feld : std::uint8_t {
    MatchCode,
    Titel,
    Untertitel,
    Autor,
    Verlag,
    Reihe,
    Sachgebiet,
    Band,
    ISBN,
    Jahr,
    Auflage,
    Seiten,
    Preis,
    Standort,
    Gelvon,
    Rueck,
    Verlan,
    Verlam,
    Bemerkung,
};

struct Feldbeschreibung {
    Feld feld;
    std::string_view name;  // the field name of the export header
    std::size_t versatz;    // offset of the length byte in the card record
    std::size_t maximum;    // maximum number of characters
};

// In record order. The record begins with the 2-byte mark word `Markiert` at offset 0.
inline constexpr std::array<Feldbeschreibung, 19> Kartenfelder{{
    {Feld::MatchCode, "MatchCode", 2, 50},
    {Feld::Titel, "Titel", 53, 80},
    {Feld::Untertitel, "Untertitel", 134, 80},
    {Feld::Autor, "Autor", 215, 80},
    {Feld::Verlag, "Verlag", 296, 50},
    {Feld::Reihe, "Reihe", 347, 80},
    {Feld::Sachgebiet, "Sachgebiet", 428, 80},
    {Feld::Band, "Band", 509, 50},
    {Feld::ISBN, "ISBN", 560, 20},
    {Feld::Jahr, "Jahr", 581, 4},
    {Feld::Auflage, "Auflage", 586, 20},
    {Feld::Seiten, "Seiten", 607, 20},
    {Feld::Preis, "Preis", 628, 20},
    {Feld::Standort, "Standort", 649, 20},
    {Feld::Gelvon, "Gelvon", 670, 20},
    {Feld::Rueck, "Rueck", 691, 20},
    {Feld::Verlan, "Verlan", 712, 20},
    {Feld::Verlam, "Verlam", 733, 20},
    {Feld::Bemerkung, "Bemerkung", 754, 250},
}};

constexpr const Feldbeschreibung& Beschreibung(Feld feld) {
    return Kartenfelder[static_cast<std::size_t>(feld)];
}

// The field of the given export-header name ("Titel", "Verlam", ...), if there is one.
std::optional<Feld> FeldAusName(std::string_view name);

static_assert(Kartenfelder.back().versatz + Kartenfelder.back().maximum + 1 == 1005);

}  // namespace folian
