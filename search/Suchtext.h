// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text tests of the searches, the marking by search and the printing by search word:
// ASCII-only case folding, the "contains" test and the fields each search looks at.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "store/Feld.h"
#include "store/Saetze.h"

namespace folian {

// The longest search word: a longer input is cut to its first 255 bytes.
inline constexpr std::size_t SuchwortMaximum = 255;

// A field's text without the blanks in front and behind it.
std::string_view OhneLeerzeichen(std::string_view text);

// Whether two texts are equal with "A" to "Z" taken as "a" to "z" (as the searches fold).
bool GleichOhneGrossschreibung(std::string_view a, std::string_view b);

// Lower case for searching: only "A" to "Z" change; umlauts, "ß" and all other bytes stay.
std::string Falten(std::string_view text);

// Whether the already folded `gefaltetesWort` occurs in `feld` after folding `feld`.
// An empty word is contained everywhere; a word longer than the field never is.
bool EnthaeltGefaltet(std::string_view feld, std::string_view gefaltetesWort);

// The fields a search looks at.
enum class Suchfeld {
    ExakterMatchCode,  // the index entry's MatchCode equals the word (no folding)
    MatchCode,         // the index entry's MatchCode contains the word
    Titel,             // Titel or Untertitel
    Autor,
    Sachgebiet,
    Band,
    Verlag,
    Bemerkung,
    GesamteKarte,  // the eighteen text fields except Bemerkung
    ISBN,          // the same ISBN (10 = 13), or the digits as part of the ISBN field
};

// Whether the search reads the card record or only the index entry.
constexpr bool BrauchtKarte(Suchfeld f) {
    return f != Suchfeld::ExakterMatchCode && f != Suchfeld::MatchCode;
}

// The card's fields that `f` tests (empty for the two index-only searches).
std::span<const Feld> Felder(Suchfeld f);

// A search word prepared once for a whole pass.
class Suchwort {
  public:
    Suchwort(Suchfeld feld, std::string_view wort);

    Suchfeld Bereich() const { return feld_; }
    // The test of one card: `eintrag` for the index-only searches, `karte` for the others.
    bool Trifft(const TIndexEintrag& eintrag, const TKarte& karte) const;

  private:
    bool isbnTrifft(std::string_view isbn) const;

    Suchfeld feld_;
    std::string wort_;  // folded, except for the exact MatchCode search
    // The ISBN search: the word names a whole ISBN (IsbnVergleichsform), else `wort_` holds its
    // digits without spaces and hyphens, looked for among those of the field.
    std::optional<std::string> isbn_;
    bool nurZiffern_ = false;
};

}  // namespace folian
