// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the exchange tests share: the cards of a card file in index order as field texts, the
// run of an import with its report lines, and files written from text.

#include <map>
#include <string>
#include <vector>

#include "austausch/Einfuhr.h"
#include "store/Dateinamen.h"

namespace folian::test {

// A card as the tests compare it: every field's text (UTF-8, empty fields left out) and the
// mark under "Markiert" ("1" or "0").
using Kartenfelder = std::map<std::string, std::string>;

// The cards of the card file "<basis>.KRT" in index order.
std::vector<Kartenfelder> KartenLesen(const std::string& basis);

// The same for cards given as Windows-1252 fields (Grenzkarten.h) in MatchCode order.
Kartenfelder AlsUtf8(std::uint16_t markiert, const std::map<std::string, std::string>& cp1252);

struct Importlauf {
    austausch::Einfuhrergebnis ergebnis;
    std::vector<std::string> bericht;  // the report's lines
};

// Imports `quelle` into the new card file "<basis>.KRT" (or adds to it).
Importlauf Importieren(
    const std::string& quelle, austausch::Format format, const std::string& basis,
    bool teilweise = false, bool hinzufuegen = false,
    austausch::Dublettenwahl dubletten = austausch::Dublettenwahl::Ueberspringen);

// The directory of the test files, and the source's daten/ directory.
std::string Testdaten(const std::string& name);

void TextSchreiben(const std::string& name, const std::string& text);

}  // namespace folian::test
