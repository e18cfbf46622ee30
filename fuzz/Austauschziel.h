// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets of the exchange formats share: the input, as a file of the format,
// imported into a new card file (the readable entries kept), with the promises checked:
//   - no crash, no hang, no other exception than Formatfehler, DateiFehler and Meldefehler;
//   - every report line is valid UTF-8;
//   - a card file that the import wrote is sound, and holds as many cards as it says;
//   - an import that wrote nothing left no card file behind.

#include <cstddef>
#include <cstdint>

#include "austausch/Format.h"

namespace folian::fuzz {

void AustauschPruefen(austausch::Format format, const std::uint8_t* daten, std::size_t anzahl);

}  // namespace folian::fuzz
