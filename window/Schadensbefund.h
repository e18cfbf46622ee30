// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read behind the end of one of the card file's three files ("Lesen nach Dateiende (EOF)")
// means, for a card file that no other program is just rewriting, that its files contradict each
// other: a tag value above the index size, a record number beyond the data file, a truncated
// file. The read itself can only say which record was missing; the check of the card file says
// what is wrong with it. The card window's error wrapper adds that finding to the report.

#include <functional>

namespace folian {

class TKartei;

// Runs `handler`. A file error "Lesen nach Dateiende (EOF)" about one of the files of the card
// file in memory is thrown again with the first problem that the check of the card file finds
// added to its explanation (unchanged when the check finds none). Other errors pass unchanged.
void MitSchadensbefund(const TKartei& kartei, const std::function<void()>& handler);

}  // namespace folian
