// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text lists "vemo.idx" and "vemo.id_": two lines per index entry, in index order, the
// MatchCode and then the data number in decimal.

#include <cstdint>
#include <string_view>

#include "store/Saetze.h"
#include "store/Textdatei.h"

namespace folian {

inline constexpr std::string_view IndexlistenName = "vemo.idx";
inline constexpr std::string_view AenderungslistenName = "vemo.id_";

void ListeneintragSchreiben(Textschreiber& liste, std::string_view matchCode,
                            std::int32_t datennummer);

// Reads the next entry's two lines into `eintrag`: the MatchCode line with at most 50
// characters kept, the number line (up to 255 characters) converted to 32 bits, 0 when it is no
// number. False when the text ended before the entry.
bool ListeneintragLesen(Zeilenleser& liste, TIndexEintrag& eintrag);

}  // namespace folian
