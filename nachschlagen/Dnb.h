// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answer of the German National Library's SRU interface (searchRetrieve with
// recordSchema=MARC21-xml): the records it holds, mapped onto a card's fields by the MARC 21
// field table of the exchange formats. An answer with a diagnostic (the service's error) or
// one that is not an SRU answer gives `fehler`.

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

#include "nachschlagen/Fund.h"

namespace folian {

// The first record of the answer that carries the ISBN `isbn13` (else the first record); none
// when the answer holds no record.
std::optional<Fund> DnbAntwortLesen(const QByteArray& antwort, const std::string& isbn13,
                                    QString& fehler);

}  // namespace folian
