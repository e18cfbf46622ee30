// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Kartentext.h"

#include <QStringList>

#include "store/Windows1252.h"

namespace folian {

Kartentext FuerKartenfeld(Feld feld, const QString& text) {
    Kartentext k;
    QStringList hinweise;
    QString fertig;
    QStringList ausgelassen;
    const QString zusammengesetzt = text.normalized(QString::NormalizationForm_C).simplified();
    for (const char32_t zeichen : zusammengesetzt.toUcs4()) {
        if (!ByteAusZeichen(zeichen)) {
            const QString z = QString::fromUcs4(&zeichen, 1);
            if (!ausgelassen.contains(z)) {
                ausgelassen << z;
            }
            continue;
        }
        fertig += QString::fromUcs4(&zeichen, 1);
    }
    if (!ausgelassen.isEmpty()) {
        hinweise << QStringLiteral("ausgelassen: %1 (auf einer Karte nicht speicherbar)")
                        .arg(ausgelassen.join(QStringLiteral(" ")));
    }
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
