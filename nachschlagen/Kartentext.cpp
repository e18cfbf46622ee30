// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Kartentext.h"

#include <QStringList>

#include "austausch/Umschrift.h"
#include "store/Windows1252.h"

namespace folian {

Kartentext FuerKartenfeld(Feld feld, const QString& text) {
    Kartentext k;
    QStringList hinweise;
    // The transliteration of the exchange formats (ł → l), composed first.
    austausch::Umschrift umschrift;
    austausch::Umschreiben(text.simplified().toStdString(), umschrift);
    if (!umschrift.ersetzt.empty()) {
        hinweise << QString::fromStdString(austausch::ErsetzungenBeschreiben(umschrift.ersetzt));
    }
    QString fertig = QString::fromStdString(Cp1252NachUtf8(umschrift.text));
    const auto maximum = static_cast<qsizetype>(Beschreibung(feld).maximum);
    if (fertig.size() > maximum) {
        hinweise << QStringLiteral("auf %1 Zeichen gekürzt").arg(maximum);
        fertig.truncate(maximum);
    }
    k.text = fertig;
    k.hinweis = hinweise.join(QStringLiteral("; "));
    return k;
}

}  // namespace folian
