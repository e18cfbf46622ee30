// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Dnb.h"

namespace folian {

std::optional<Fund> DnbAntwortLesen(const QByteArray& antwort, const std::string& isbn13,
                                    QString& fehler) {
    // The reader of SRU answers and the MARC field table come with the exchange formats.
    (void)antwort;
    (void)isbn13;
    fehler = QStringLiteral("Antworten im Format MARC21-xml lassen sich noch nicht lesen.");
    return std::nullopt;
}

}  // namespace folian
