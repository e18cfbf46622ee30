// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Dateidialoge.h"

#include <QStringList>
#include <array>

namespace folian {

namespace {

constexpr std::array<Dateidialogangaben, 5> Tabelle{{
    {"OpenDialog1", "Bücherdatenbanken|*.KRT", false, 5, true, true, false},
    {"SaveDialog1", "Bücherdatenbank|*.KRT", true, 0, false, true, false},
    {"OpenDialog2", "Alle Dateien (*.*)|*.*", false, -1, false, true, false},
    {"SaveDialog2", "ASCII-Datei|*.ASC", true, -1, false, false, true},
    {"KalenderexportDialog", "iCalendar-Datei|*.ics", true, -1, false, true, false},
}};

}  // namespace

const Dateidialogangaben& Angaben(Dateidialog dialog) {
    return Tabelle[static_cast<std::size_t>(dialog)];
}

QString QtNamensfilter(const char* filter) {
    const QStringList teile = QString::fromUtf8(filter).split(QLatin1Char('|'));
    QStringList filter_;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QStringList muster = teile[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& m : muster) {
            if (m == QLatin1String("*.*")) {
                m = QStringLiteral("*");
            }
        }
        filter_ << teile[i] + QStringLiteral(" (") + muster.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filter_.join(QStringLiteral(";;"));
}

}  // namespace folian
