// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The export of a card file into a format of other programs (Format.h, those marked
// writable): every card in index order, read under the card file's shared lock, through the
// format's writer. The target takes its name only when it is complete; an earlier file of that
// name stays as it was when the export fails or is cancelled.
//
// What each format cannot carry (the remark's lone CR or LF in BibTeX, control characters in
// Tellico's XML …) is listed in the help; the card file's own bytes behind the texts are never
// exported.

#include <cstdint>
#include <functional>
#include <string>

#include "austausch/Format.h"
#include "store/Dateinamen.h"

namespace folian::austausch {

struct Ausfuhrbegleitung {
    std::function<void(std::int64_t karten, std::int64_t anzahl)> fortschritt;
    std::function<bool()> abbrechen;  // true: stop, write nothing
};

// Writes every card of `kartei` into `ziel` in `format`; returns the number of cards, or -1
// when it was cancelled. Throws DateiFehler (the card file), Meldefehler (the target).
std::int64_t Ausfuehren(const Kartendateien& kartei, const std::string& ziel, Format format,
                        const Ausfuhrbegleitung& begleitung = {});

}  // namespace folian::austausch
