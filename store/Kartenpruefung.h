// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks a card file against the four invariants of its format and the sizes of its three files,
// without changing anything.

#include <cstdint>
#include <string>
#include <vector>

#include "store/Dateinamen.h"

namespace folian {

// The version of the rules that `KarteiPruefen` checks. Raised with every rule that a card file
// found sound before may break, so that the notes of card files found sound by an older check
// (Pruefvermerk.h) are not trusted by a stricter one.
inline constexpr int Pruefregelfassung = 1;

struct Pruefergebnis {
    std::vector<std::string> probleme;  // one German line (UTF-8) per problem
    std::int64_t weitereProbleme = 0;   // problems beyond the listed ones
    std::int64_t karten = 0;            // index entries
    std::int64_t markiert = 0;          // cards whose mark word is 1
    std::int64_t datensaetze = 0;       // whole records in the data file
    bool Ok() const { return probleme.empty(); }
};

Pruefergebnis KarteiPruefen(const Kartendateien& dateien, std::size_t maxProbleme = 100);

// Files of the card file that its folder holds more than once, under names that differ only in
// case ("romane.idx" and "ROMANE.IDX"), which Windows would take for one file.
struct Namenspruefung {
    std::vector<std::string> probleme;  // one German line (UTF-8) per file of the card file
    // A name that exists under none of them exactly: which file belongs to the card file cannot
    // be told, so the card file cannot be checked further.
    bool ungeklaert = false;
};
Namenspruefung DoppelteNamenPruefen(const Kartendateien& dateien);

// Refuses (Fehlercode::KarteiBeschaedigt) a card file in which `KarteiPruefen` finds a problem;
// the explanation names the first one. For the passes that rewrite every card in place, which
// must not begin on a card file they cannot finish or would spread its damage.
void BeschaedigteKarteiAblehnen(const Kartendateien& dateien);

}  // namespace folian
