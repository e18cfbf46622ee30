// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One record of a foreign file (a Tellico entry, a BibTeX entry, a line of a Goodreads export, a
// MARC record) as its reader hands it on: the values it found, each with the name the format
// gives it and where on the card it belongs. `Kartenbildung` (Kartenbildung.h) turns it into a
// card and says what the card could not hold.
//
// Values are UTF-8. A reader adds the values of one card field in the order it wants them on the
// card (several authors one after another); the card joins them with "; ".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/Feld.h"

namespace folian::austausch {

// Where a value of the source belongs.
enum class Zielart : std::uint8_t {
    Kartenfeld,  // one of the card's text fields (`Feld`, the MatchCode and the remark included)
    Markiert,    // the mark: "1", "ja", "true", "x" … mark the card; empty, "0", "nein" do not
    Zusatz,      // no field of its own: a line "Bezeichnung: Wert" in the remark, while room is
    Weglassen,   // deliberately not taken (an average rating of a web site, a duplicate of
                 // another column); counted in the summary, not reported card by card
};

struct Ziel {
    Zielart art = Zielart::Weglassen;
    Feld feld = Feld::Bemerkung;  // for Kartenfeld
};

constexpr Ziel Nach(Feld feld) {
    return {Zielart::Kartenfeld, feld};
}
inline constexpr Ziel Markierung{Zielart::Markiert, Feld::Bemerkung};
inline constexpr Ziel Zusatzzeile{Zielart::Zusatz, Feld::Bemerkung};
inline constexpr Ziel Verzicht{Zielart::Weglassen, Feld::Bemerkung};

struct Quellwert {
    std::string quelle;       // the name in the format ("series_num", "245 $a", "My Rating")
    std::string bezeichnung;  // German name for a line of the remark ("Ort", "Einband")
    std::string wert;         // UTF-8
    Ziel ziel;
};

class Quellsatz {
  public:
    // Where the record stands in its file, for the report: "Zeile 12", "Eintrag 5 (knuth84)".
    std::string stelle;
    // The format carries the MatchCode (the card's own formats): the card takes the record's
    // MatchCode as it is, an empty one too, instead of making one from the title.
    bool matchCodeVorhanden = false;
    // Why the record cannot be read at all (German); empty when it can. Such a record gives no
    // card; the import reports it and, unless the user keeps the good records, writes nothing.
    std::string fehler;

    // Empties the record for the next one; the memory stays for reuse.
    void Leeren();

    // Adds a value as it stands; an empty one is not added. Of a value left out on purpose only
    // its name is kept. Readers of formats whose files carry
    // layout white space trim it themselves (`Getrimmt`); the card's own formats keep every byte.
    void Hinzufuegen(std::string_view quelle, std::string_view wert, Ziel ziel,
                     std::string_view bezeichnung = {});

    // A loss that the reader noticed itself (a character of a set it does not convert, an image
    // that no card holds); the card's report lists it with the others.
    void Verlust(std::string text) { verluste_.push_back(std::move(text)); }
    const std::vector<std::string>& Verluste() const { return verluste_; }

    std::size_t Anzahl() const { return anzahl_; }
    const Quellwert& Wert(std::size_t i) const { return werte_[i]; }
    bool Leer() const { return anzahl_ == 0; }

  private:
    std::vector<Quellwert> werte_;  // the first `anzahl_` are in use
    std::vector<std::string> verluste_;
    std::size_t anzahl_ = 0;
};

// `text` without the white space (blank, tab, CR, LF, no-break space) at both ends.
std::string_view Getrimmt(std::string_view text);

// Whether `text` is nothing but the digits 0 to 9 (and not empty).
bool NurZiffern(std::string_view text);

// The first four digits in a row in `text` (a year: "c1999." → "1999", "25/12/2001" → "2001");
// empty when there are none.
std::string_view VierZiffern(std::string_view text);

}  // namespace folian::austausch
