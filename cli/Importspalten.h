// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the columns of an import file mean, taken from its header line, and how one line of
// the file becomes a card.
//
// The header names the columns with the field names of the export header ("MatchCode",
// "Titel" ... "Verlam") and the two fields the export leaves out, "Markiert" and "Bemerkung";
// any subset, in any order, each name at most once. A column that is no field is a usage error
// unless it is the column named for the MatchCode (`matchCodeSpalte`), which then only
// supplies the MatchCode.
//
// Where the MatchCode comes from: the column `matchCodeSpalte` when it is given (a column
// "MatchCode" beside it is then not used), else the column "MatchCode", else the proposal of
// the save of a new card: Titel, ", ", Untertitel, cut to 50 characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Feld.h"
#include "store/Saetze.h"
#include "store/Windows1252.h"

namespace folian::cli {

struct Importkarte {
    TKarte karte;                       // the card, when `genommen`
    bool genommen = false;              // false: the line cannot be taken
    std::string fehler;                 // why not (German, UTF-8)
    std::vector<std::string> gekuerzt;  // the fields whose text was cut ("Titel auf 80 Zeichen")
    bool ohneMatchCode = false;         // taken with the empty MatchCode of its column
};

class Spaltenplan {
  public:
    // `kopf`: the header's names as the file holds them. Throws `Bedienfehler` for an empty,
    // unknown or repeated name and for a `matchCodeSpalte` (UTF-8) that the header lacks.
    Spaltenplan(const std::vector<std::string>& kopf, Kodierung kodierung,
                const std::optional<std::string>& matchCodeSpalte);

    // Notes about the header for the user (a column that is not used).
    const std::vector<std::string>& Hinweise() const { return hinweise_; }

    // The card of one line: a fresh record (zero bytes behind every text), texts converted to
    // Windows-1252 and cut to their maximum. Refused: a wrong number of columns, a character
    // Windows-1252 cannot hold (or invalid UTF-8) and a "Markiert" other than 1, 0 or empty. An
    // empty MatchCode column gives a card with an empty MatchCode, as the card file allows.
    // Everything of `ergebnis` is set anew; its memory is used again from line to line.
    void Karte(const std::vector<std::string>& felder, Importkarte& ergebnis) const;

  private:
    enum class Art { Textfeld, Markiert, NurMatchCode, Unbenutzt };
    struct Spalte {
        Art art;
        Feld feld;         // for Textfeld
        std::string name;  // UTF-8
    };

    std::string alsUtf8(const std::string& text) const;

    Kodierung kodierung_;
    std::vector<Spalte> spalten_;
    std::optional<std::size_t> matchCodeQuelle_;  // none: the proposal
    std::vector<std::string> hinweise_;
    // The texts of the line at hand and the conversions they need, kept from line to line so
    // that a line costs no new memory.
    mutable std::vector<std::string_view> texte_;
    mutable std::vector<std::string> umgewandelt_;
};

}  // namespace folian::cli
