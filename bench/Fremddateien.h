// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files of other programs for the benchmark of the import, written directly (not by the
// program's writers): Goodreads and LibraryThing exports, a GCstar collection and MARC 21 in
// ISO 2709 and MARCXML, each with `anzahl` records of varied length, umlauts and now and then a
// character outside Windows-1252, as collections have them.

#include <cstdint>
#include <string>

namespace folian::bench {

void GoodreadsSchreiben(const std::string& datei, std::int64_t anzahl);
void LibraryThingSchreiben(const std::string& datei, std::int64_t anzahl);
void GcstarSchreiben(const std::string& datei, std::int64_t anzahl);
void MarcSchreiben(const std::string& iso, const std::string& xml, std::int64_t anzahl);

}  // namespace folian::bench
