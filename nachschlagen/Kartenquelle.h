// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first source of the lookup: the user's other card files. A card with the same ISBN (10 =
// 13) gives its book's fields (Titel to Preis; not the location, the lending fields, the mark
// or the remark, which belong to the other copy).

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "nachschlagen/Fund.h"

namespace folian {

// The card files that `eintraege` names: a card file by its data file (.KRT), a folder by every
// card file in it (not its subfolders), in the order given, each once.
QStringList KarteienDerListe(const QStringList& eintraege);

// Looks for a card with the ISBN `isbn13` (13 digits) in the card files of `eintraege`, the
// first in list order and within a card file the first in index order. `ausser` (a data file) is
// left out: the open card file is no other card file. A card file that cannot be read is
// skipped, with a German line in `meldungen`.
std::optional<Fund> InKarteienSuchen(const QStringList& eintraege, const std::string& isbn13,
                                     const QString& ausser, QStringList& meldungen);

}  // namespace folian
