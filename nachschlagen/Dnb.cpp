// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Dnb.h"

#include <algorithm>

#include "austausch/Bytequelle.h"
#include "austausch/Formatfehler.h"
#include "austausch/marc21/Marc21Leser.h"
#include "nachschlagen/Marcuebernahme.h"

namespace folian {

std::optional<Fund> DnbAntwortLesen(const QByteArray& antwort, const std::string& isbn13,
                                    QString& fehler) {
    austausch::Speicherquelle quelle(std::string_view(antwort.constData(), antwort.size()),
                                     "Antwort der Deutschen Nationalbibliothek");
    std::optional<Fund> erster;
    try {
        austausch::MarcXmlLeser leser(quelle);
        austausch::Marc21Satz satz;
        Marcuebernahme uebernahme;
        Katalogsatz k;
        std::string satzfehler;
        while (leser.Naechster(satz, satzfehler)) {
            if (!satzfehler.empty()) {
                continue;  // a damaged record of the answer; the others may do
            }
            uebernahme.Uebernehmen(satz, {}, k);
            k.fund.quelle = QStringLiteral("Deutsche Nationalbibliothek");
            if (std::find(k.isbn13.begin(), k.isbn13.end(), isbn13) != k.isbn13.end()) {
                return std::move(k.fund);
            }
            if (!erster) {
                erster = std::move(k.fund);
            }
        }
        if (!leser.Diagnosen().empty()) {
            fehler = QStringLiteral("Der Dienst meldet einen Fehler: %1")
                         .arg(QString::fromStdString(leser.Diagnosen().front()));
        }
    } catch (const austausch::Formatfehler& f) {
        fehler =
            QStringLiteral("Die Antwort ist nicht lesbar: %1").arg(QString::fromUtf8(f.what()));
        return std::nullopt;
    }
    return erster;
}

}  // namespace folian
