// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Statistics and value of a card file: how many cards, marked, lent out (and how many long away),
// borrowed (and how many overdue); the value summed from the Preis field (Preis.h) with the
// prices that cannot be read counted and listed; and the cards counted by the texts of fields
// (Sachgebiet, Standort, Verlag, Autor, any other) or by the decade of the Jahr field, each group
// with its cards' value.
//
// One pass over the card file in the order of the data file, in parts side by side (Dateilauf).
// Groups are told apart by their text without blanks around it, case aside; a group is shown as
// the first of its cards in index order spells it. Texts are Windows-1252 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sammlung/Preis.h"
#include "search/Ausleihe.h"
#include "store/Dateinamen.h"
#include "store/Feld.h"

namespace folian {

// What cards are counted by: the text of a field, or the decade of the Jahr field.
struct Gruppierung {
    Feld feld = Feld::Sachgebiet;
    bool jahrzehnt = false;  // by the decade of Jahr (feld is Jahr then)
    bool operator==(const Gruppierung&) const = default;
};

// "Sachgebiet", "Jahrzehnt", ... and back (case does not matter; any field's export name, and
// "Jahrzehnt"); none for an unknown name.
std::string Gruppierungsname(const Gruppierung& g);
std::optional<Gruppierung> GruppierungAusName(std::string_view name);

// Sachgebiet, Standort, Verlag, Autor, Jahrzehnt.
std::vector<Gruppierung> StandardGruppierungen();

struct Statistikgruppe {
    enum class Art : std::uint8_t {
        Text,        // cards whose field holds `text`
        OhneAngabe,  // cards whose field is empty
        KeinJahr,    // by decade: cards whose Jahr is no year of four digits
    };
    Art art = Art::Text;
    std::string text;   // the spelling of the group's first card; for a decade "1980er"
    int jahrzehnt = 0;  // for a decade: its first year
    std::int64_t karten = 0;
    std::int64_t mitPreis = 0;  // cards with a price that could be read
    Betrag wert;
};

struct UnlesbarerPreis {
    std::int32_t position = 0;  // index position, from 0
    std::string matchCode;
    std::string preis;  // as stored
};

struct Statistik {
    Datum stichtag;
    Waehrung ohneAngabe = Waehrung::Euro;  // the currency of prices that name none
    std::int64_t karten = 0;
    std::int64_t markiert = 0;
    std::int64_t verliehen = 0;
    std::int64_t langeWeg = 0;
    std::int64_t geliehen = 0;
    std::int64_t ueberfaellig = 0;
    std::int64_t mitPreis = 0;
    std::int64_t ohnePreis = 0;     // Preis empty
    std::int64_t ohneWaehrung = 0;  // read, but naming no currency
    std::int64_t inDm = 0;          // read as DM
    Betrag wert;
    std::vector<UnlesbarerPreis> unlesbar;  // in index order
    // Per grouping asked for its groups: by decade in the order of the years, otherwise the most
    // cards first, equal counts by the index position of their first card (GruppenDeutschOrdnen:
    // in German order); the cards without a text last.
    std::vector<std::pair<Gruppierung, std::vector<Statistikgruppe>>> gruppen;
};

struct Statistikwahl {
    std::vector<Gruppierung> gruppierungen = StandardGruppierungen();
    Waehrung ohneAngabe = Waehrung::Euro;
    Datum stichtag;
    int langeWegWochen = LangeWegWochenVorgabe;
};

// The statistics of the card file: reads the tag file, the index and every card, under the
// shared lock. File errors are `DateiFehler`, thrown for the card that a pass in index order
// would have met them at; nothing is counted then.
Statistik StatistikErmitteln(const Kartendateien& dateien, const Statistikwahl& wahl);

// Puts the groups of equal counts of every grouping but the decades into German order, as they
// are shown (a step of its own: the groups are fewer than the cards, and a view that sorts them
// otherwise needs it not).
void GruppenDeutschOrdnen(Statistik& statistik);

}  // namespace folian
