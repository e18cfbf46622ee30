// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one step from a record of a foreign file to a card, shared by every format's import and
// by the lookup in catalogues: the values go to their fields (several values of a field joined
// with "; ", of the remark with line breaks), text is converted to Windows-1252 with the
// characters it cannot hold transliterated, text longer than its field is cut, and values
// without a field of their own become lines "Bezeichnung: Wert" in the remark while it has room.
// Every loss is named in `Kartenbefund::verluste`, one German line each.
//
// The MatchCode comes from the record when it carries one (`matchCodeVorhanden`: also when it
// is empty); otherwise it is made as the save of
// a new card proposes it, from title and subtitle ("Titel, Untertitel", the title alone when
// there is no subtitle), and from the author or the ISBN when there is no title.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "austausch/Quellsatz.h"
#include "austausch/Umschrift.h"
#include "store/Saetze.h"

namespace folian::austausch {

struct Kartenbefund {
    TKarte karte;                               // a fresh record: zero bytes behind every text
    std::vector<std::string> verluste;          // what the card could not hold (German, UTF-8)
    int gekuerzt = 0;                           // texts cut to their field
    int umschrieben = 0;                        // texts with transliterated characters
    int inBemerkung = 0;                        // values that went into the remark as lines
    int nichtUebernommen = 0;                   // values dropped: the remark had no room
    std::vector<const Quellwert*> weggelassen;  // values left out on purpose (summary only)
    bool leer = false;                          // the record gave no text at all
};

class Kartenbildung {
  public:
    // Builds the card of `satz` into `befund` (set anew; its memory is reused). `satz` must
    // outlive the use of `befund.weggelassen`.
    void Bilden(const Quellsatz& satz, Kartenbefund& befund);

  private:
    void feldSetzen(Feld feld, std::string_view utf8, Kartenbefund& befund);

    std::vector<std::string> texte_;  // per field, UTF-8, joined
    std::vector<const Quellwert*> zusaetze_;
    Umschrift umschrift_;
    std::string bemerkung_;
    std::string zeile_;
};

// The part of a text that was cut, for the report: at most 40 characters with "…".
std::string Weggefallen(std::string_view cp1252);

}  // namespace folian::austausch
