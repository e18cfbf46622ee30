// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two forms in which the tool shows cards: text lines "Feld: Wert" and a JSON array.
//
// Both list the fields in this order: the eighteen fields of the export header (MatchCode,
// Titel, Untertitel, Autor, Verlag, Reihe, Sachgebiet, Band, ISBN, Jahr, Auflage, Seiten, Preis,
// Standort, Gelvon, Rueck, Verlan, Verlam), then Markiert and Bemerkung. Texts are converted
// from Windows-1252 to UTF-8; `Markiert` is the stored number.

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "store/Feld.h"
#include "store/Saetze.h"

namespace folian::cli {

struct Ausgabefeld {
    std::string_view name;
    std::optional<Feld> feld;  // none: the mark word `Markiert`
};

inline constexpr std::array<Ausgabefeld, 20> Ausgabefelder{{
    {"MatchCode", Feld::MatchCode},
    {"Titel", Feld::Titel},
    {"Untertitel", Feld::Untertitel},
    {"Autor", Feld::Autor},
    {"Verlag", Feld::Verlag},
    {"Reihe", Feld::Reihe},
    {"Sachgebiet", Feld::Sachgebiet},
    {"Band", Feld::Band},
    {"ISBN", Feld::ISBN},
    {"Jahr", Feld::Jahr},
    {"Auflage", Feld::Auflage},
    {"Seiten", Feld::Seiten},
    {"Preis", Feld::Preis},
    {"Standort", Feld::Standort},
    {"Gelvon", Feld::Gelvon},
    {"Rueck", Feld::Rueck},
    {"Verlan", Feld::Verlan},
    {"Verlam", Feld::Verlam},
    {"Markiert", std::nullopt},
    {"Bemerkung", Feld::Bemerkung},
}};

// One line "Name: Wert" per field, the value escaped by `WertMaskieren` (Ausgabeformat.h), so a
// remark with line breaks stays on its line. No empty line before or after.
void KarteAlsText(std::ostream& aus, const TKarte& karte);
void KarteAlsTextAnhaengen(std::string& ziel, const TKarte& karte);

// A card as one JSON object keyed by the field names, appended to `ziel`. With `position`
// (counted from 1) the object begins with a member "Position" holding it.
void JsonObjektAnhaengen(std::string& ziel, const TKarte& karte,
                         std::optional<std::int64_t> position = std::nullopt);

// A JSON array of cards, one object per line (`JsonObjektAnhaengen`); written as the cards
// come. `Beenden` closes the array; an array that was never given a card is "[]".
class JsonKartenliste {
  public:
    explicit JsonKartenliste(std::ostream& aus) : aus_(aus) {}
    void Karte(const TKarte& karte, std::optional<std::int64_t> position = std::nullopt);
    // An object built by `JsonObjektAnhaengen`.
    void Objekt(std::string_view objekt);
    void Beenden();

  private:
    std::ostream& aus_;
    bool ersteKarte_ = true;
};

}  // namespace folian::cli
