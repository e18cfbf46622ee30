// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Input that a reader of a foreign format cannot go on with: malformed XML, a truncated zip
// archive, a BibTeX entry whose braces never close, a CSV file without a column the format
// needs. The message (German, UTF-8) names the place: the line, the entry, the record.
// Records read before it stay good; whether they are kept is the caller's choice.

#include <string>

#include "austausch/Umschrift.h"
#include "store/Meldefehler.h"

namespace folian::austausch {

class Formatfehler : public Meldefehler {
  public:
    // What the message quotes of the file is made valid UTF-8 (Utf8Bereinigt).
    explicit Formatfehler(const std::string& meldung) : Meldefehler(Utf8Bereinigt(meldung)) {}
};

}  // namespace folian::austausch
