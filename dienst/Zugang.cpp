// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Zugang.h"

#include <QWidget>

namespace folian {

// Gives controls the texts that assistive tools read, and turns a visible caption into such a
// name. An empty description leaves one set earlier in place.
void Zugang(QWidget& element, const QString& name, const QString& beschreibung) {
    element.setAccessibleName(name);
    if (!beschreibung.isEmpty()) {
        element.setAccessibleDescription(beschreibung);
    }
}

QString ZugangsnameAus(const QString& beschriftung) {
    QString name;
    name.reserve(beschriftung.size());
    for (qsizetype i = 0; i < beschriftung.size(); ++i) {
        const QChar zeichen = beschriftung.at(i);
        if (zeichen == u'&') {
            // "&&" stands for one "&"; a single "&" marks the accelerator.
            if (i + 1 < beschriftung.size() && beschriftung.at(i + 1) == u'&') {
                name += zeichen;
                ++i;
            }
            continue;
        }
        name += zeichen;
    }
    name = name.trimmed();
    // Takes off a whole run of colons and full stops, so "Suchen..." gives "Suchen"; the second
    // trim removes blanks that stood before them, as in "Titel :".
    while (name.endsWith(u':') || name.endsWith(u'.')) {
        name.chop(1);
    }
    return name.trimmed();
}

}  // namespace folian
