// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Taking a MARC 21 file into the catalogue: ISO 2709 (".mrc") or MARCXML (a collection, or an
// SRU answer that carries MARC21-xml records), told apart by the content. One file is one
// transaction: a file with a damaged record, or one that cannot be read to its end (malformed
// XML, cut off), gives nothing to the catalogue unless the caller keeps the good records
// (`teilweise`); other files are not affected.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nachschlagen/Katalog.h"

namespace folian {

struct Katalogdateibericht {
    std::string datei;
    std::int64_t aufgenommen = 0;     // records taken in (committed only when `uebernommen`)
    std::int64_t ersetzt = 0;         // older records of the same ISBN that they replaced
    std::int64_t ohneIsbn = 0;        // records without a valid ISBN, which no lookup finds
    std::int64_t fehlerhaft = 0;      // damaged records
    std::vector<std::string> fehler;  // German: the damaged records (the first 20), a format error
    bool abgebrochen = false;         // the file could not be read to its end
    bool uebernommen = false;         // the transaction was committed
};

// `fortschritt(gelesen, groesse)` is called now and then with the bytes read.
Katalogdateibericht KatalogDateiAufnehmen(
    Katalog& katalog, const std::string& datei, bool teilweise,
    const std::function<void(std::uint64_t, std::uint64_t)>& fortschritt = {});

}  // namespace folian
