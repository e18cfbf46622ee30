// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the card list window: for every card of a card file, in index order, the three
// texts of a column set, read through buffers of the list's own (the card store's are never
// touched). All texts, the MatchCode column too, come from the card record, not from the index.
// The data file is read front to back once; each card's texts go straight to their row.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/Listentexte.h"
#include "output/Spaltensaetze.h"
#include "store/Dateinamen.h"

namespace folian {

// The header texts of column set `spaltenwahl` (1 to 5), in column order.
std::array<std::string_view, 3> Spaltenkoepfe(int spaltenwahl);

struct Listenempfaenger {
    // Called once, before the first row, with the number of rows to expect (tag value + 1,
    // bounded by the entries the index file holds; a shorter index ends in a file error).
    std::function<void(std::int64_t anzahl)> anfang;
    // Called per card with its index position and the three texts (Windows-1252; the views are
    // valid only during the call).
    std::function<void(std::int32_t position, const std::array<std::string_view, 3>& spalten)>
        zeile;
};

// Reads the tag file, then every index entry and its card: the three texts of column set
// `spaltenwahl` of every card, row by row in index order. File errors are `DateiFehler`; a read
// error is thrown for the card that a pass in index order would have met it at.
Listentexte ListentexteLesen(const Kartendateien& dateien, int spaltenwahl);

// The same, each card's three texts handed to `empfaenger` in index order; on a read error the
// cards in front of it are handed over first.
void ListeLesen(const Kartendateien& dateien, int spaltenwahl, const Listenempfaenger& empfaenger);

// The same, collected: one row of three Windows-1252 texts per card in index order.
std::vector<std::array<std::string, 3>> ListeLesen(const Kartendateien& dateien, int spaltenwahl);

// The texts of any fields of every card, row by row in index order, and each card's mark: what
// a list of chosen columns shows. The fields go three by three into texts of the list's kind
// (field i is column i % 3 of group i / 3), so that any number of them is read in one pass.
struct Listenfelder {
    std::vector<Feld> felder;  // in the order asked for
    std::vector<Listentexte> gruppen;
    std::vector<std::uint8_t> markiert;  // per row: 1 when the mark word is 1, else 0
    // The rows in the order their texts lie in memory (the order the data file was read in):
    // a pass over every row in this order reads the texts front to back.
    std::vector<std::int32_t> lesefolge;

    std::int64_t Anzahl() const { return gruppen.empty() ? 0 : gruppen.front().Anzahl(); }
    // The text of field number `feld` (an index into `felder`) in row `zeile`.
    std::string_view Text(std::int64_t zeile, std::size_t feld) const {
        return gruppen[feld / 3].Text(zeile, static_cast<int>(feld % 3));
    }
    // Where `f` is among `felder`; none when it was not read.
    std::optional<std::size_t> Stelle(Feld f) const;
    std::size_t Speicher() const;
};

// Reads the tag file, then every index entry and its card, as ListentexteLesen does: the texts
// of `felder` (at least one) and the marks. File errors as there.
Listenfelder ListenfelderLesen(const Kartendateien& dateien, std::span<const Feld> felder);

}  // namespace folian
