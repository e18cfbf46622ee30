// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MARC 21 record as the lookup and the catalogue take it: the card fields of the book (Titel
// to Preis) after the MARC field table of the exchange formats (Marc21Feldtabelle.h, with its
// transliteration and cutting, whose losses become the hints), and every valid ISBN of its
// fields 020 as 13 digits.

#include <QString>

#include "austausch/Kartenbildung.h"
#include "austausch/Quellsatz.h"
#include "austausch/marc21/Marc21Satz.h"
#include "nachschlagen/Katalog.h"

namespace folian {

class Marcuebernahme {
  public:
    // Fills `ziel` anew; `herkunft` names the record ("DNB.mrc, Datensatz 12, 001 1234567").
    void Uebernehmen(const austausch::Marc21Satz& satz, const QString& herkunft, Katalogsatz& ziel);

  private:
    austausch::Quellsatz quelle_;
    austausch::Kartenbildung bildung_;
    austausch::Kartenbefund befund_;
};

}  // namespace folian
