// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmark of the local catalogue: a MARC 21 file (ISO 2709) of generated records, as the
// data sets of a national library hold them (ISBN, author, title and subtitle, publisher and
// year, pages, series, subjects), taken into a new catalogue by `KatalogDateiAufnehmen`
// (records per second, with the file's reading, the MARC field table and SQLite), then lookups
// of ISBNs that the catalogue holds and does not hold (median, 99th percentile, worst).

#include <cstdint>
#include <string>

namespace folian::bench {

void KatalogMessen(std::int64_t saetze, const std::string& verzeichnis, bool behalten);

}  // namespace folian::bench
