// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The weeks after which a lent-out book counts as long away, a setting of the user (group
// "Ausleihe" of the settings file), for the lending overview, the list's lending column and
// `kartei ausleihen` alike.

namespace folian {

// The weeks set, 1 to 520; without a setting (or with one that is no such number) the default.
int LangeWegWochen();
void LangeWegWochenSetzen(int wochen);

}  // namespace folian
