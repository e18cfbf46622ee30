// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Spaltensaetze.h"

#include <stdexcept>
#include <string>

namespace folian {

namespace {

// The order matters: SpaltensatzZu picks an entry by its place and never compares `nummer`. Within
// an entry, name i heads field i and the last text repeats the names, so a changed column needs
// all three changed.
constexpr std::array<Spaltensatz, SpaltensatzAnzahl> Saetze{{
    {1,
     {Feld::MatchCode, Feld::Titel, Feld::Untertitel},
     {"MatchCode", "Titel", "Untertitel"},
     "MatchCode, Titel, Untertitel"},
    {2,
     {Feld::Titel, Feld::Untertitel, Feld::Autor},
     {"Titel", "Untertitel", "Autor"},
     "Titel, Untertitel, Autor"},
    {3,
     {Feld::Titel, Feld::Autor, Feld::Sachgebiet},
     {"Titel", "Autor", "Sachgebiet"},
     "Titel, Autor, Sachgebiet"},
    {4,
     {Feld::Titel, Feld::Verlag, Feld::Sachgebiet},
     {"Titel", "Verlag", "Sachgebiet"},
     "Titel, Verlag, Sachgebiet"},
    {5,
     {Feld::Titel, Feld::Autor, Feld::Verlag},
     {"Titel", "Autor", "Verlag"},
     "Titel, Autor, Verlag"},
}};

}  // namespace

const Spaltensatz& SpaltensatzZu(int spaltenwahl) {
    // Checked before the subtraction below, since 0 would turn into a huge unsigned index.
    if (spaltenwahl < 1 || spaltenwahl > SpaltensatzAnzahl) {
        throw std::invalid_argument("Spaltenwahl " + std::to_string(spaltenwahl) +
                                    " liegt nicht zwischen 1 und 5");
    }
    // Choice 3 gives entry 2: Titel, Autor, Sachgebiet. The reference stays valid throughout the
    // program.
    return Saetze[static_cast<std::size_t>(spaltenwahl - 1)];
}

}  // namespace folian
