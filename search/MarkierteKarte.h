// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The moves to the next and to the previous marked card (mark word 1), counted from the current
// `Position` in index order. The current card itself is never the result, and a move never
// continues at the other end of the index.
//
// Each move reads the tag file afresh and reads entry and record of every position it passes
// into `IndexEintrag` and `Karte`. When it finds a marked card, `Position` becomes its position
// and the position is returned (the caller then shows it with `KarteAnzeigen`); when it finds
// none, `Position` is unchanged and `Karte` holds the last card read, not the shown one.

#include <cstdint>
#include <optional>

#include "store/TKartei.h"

namespace folian {

std::optional<std::int32_t> NaechsteMarkierte(TKartei& kartei);
std::optional<std::int32_t> VorherigeMarkierte(TKartei& kartei);

}  // namespace folian
