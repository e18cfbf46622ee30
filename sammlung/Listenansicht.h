// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A view of the card list: the rows as the list window shows them, sorted by one of its columns
// in German order (ascending or descending) and filtered by the words the user types. The rows
// themselves stay as the list read them, in index order; the view is an order of their numbers
// (each row's number is its card's index position), nothing is written anywhere.
//
// Sorting makes each text's sort key once and keeps the order it found per column, so that
// sorting by that column again, either way, costs nothing. Filtering: every word of the filter
// must occur in at least one shown column, folded (Faltung.h) on both sides; a filter that
// extends the one before it (the user typed on) searches only the rows that the one before it
// kept. The large steps run in parts side by side.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/Listenzeilen.h"
#include "sammlung/DeutscheOrdnung.h"
#include "sammlung/Listenspalten.h"

namespace folian {

class Listenansicht {
  public:
    // `felder` must hold the fields of `spalten` (BenoetigteFelder) and outlive the view.
    Listenansicht(const Listenfelder& felder, std::vector<Listenspalte> spalten,
                  Ausleihregel regel);

    const std::vector<Listenspalte>& Spalten() const { return spalten_; }
    const Listenfelder& Felder() const { return felder_; }

    // The Windows-1252 text of column `spalte` in row `zeile` (a row of the list, not of the
    // view); a text made for the mark or lending column is kept in `puffer`.
    std::string_view Text(std::int64_t zeile, std::size_t spalte, std::string& puffer) const;

    // Sorts by column `spalte`, or none: index order.
    void Sortieren(std::optional<std::size_t> spalte, bool absteigend);
    std::optional<std::size_t> Sortierspalte() const { return sortierspalte_; }
    bool Absteigend() const { return absteigend_; }

    // Filters by the words of `filterUtf8` (blanks between them); an empty filter shows every
    // row. A word with a character that no card can hold finds nothing.
    void Filtern(std::string_view filterUtf8);
    const std::string& Filter() const { return filter_; }

    // The rows shown, and the row shown at place `stelle` of the view.
    std::int64_t Anzahl() const;
    std::int32_t Zeile(std::int64_t stelle) const;
    // Where row `zeile` is shown; none when the filter hides it.
    std::optional<std::int64_t> Stelle(std::int32_t zeile) const;

    // The memory the view holds beyond the rows (orders, filter results).
    std::size_t Speicher() const;

  private:
    std::vector<std::int32_t> treffer(const std::vector<std::string>& woerter,
                                      const std::vector<std::int32_t>* kandidaten) const;
    void sichtbarBilden();

    const Listenfelder& felder_;
    std::vector<Listenspalte> spalten_;
    Ausleihregel regel_;
    // Per shown column: the place of its field in `felder_` (fields only), and for the lending
    // column the places of the four lending fields.
    std::vector<std::size_t> feldstelle_;
    std::size_t verlan_ = 0, verlam_ = 0, gelvon_ = 0, rueck_ = 0;

    std::map<std::size_t, Deutschfolge> folgen_;  // per column sorted by so far
    std::optional<std::size_t> sortierspalte_;
    bool absteigend_ = false;
    std::vector<std::int32_t> absteigend_folge_;  // the descending order of the sort column

    // The filters typed one after the other, each with its hits (rows in ascending number),
    // each one the one before with more typed; the last is the current one.
    struct Filterstand {
        std::string text;                   // as typed, UTF-8
        std::vector<std::string> woerter;   // folded Windows-1252; empty: every row
        bool unmoeglich = false;            // a word no card can hold
        std::vector<std::int32_t> treffer;  // the rows it keeps
    };
    std::vector<Filterstand> filterkette_;
    std::string filter_;

    // The rows shown in order; empty with `alle_`: every row in the order of the sort.
    std::vector<std::int32_t> sichtbar_;
    bool alle_ = true;
};

}  // namespace folian
