// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Dateidialoge.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <array>

namespace folian {

namespace {

constexpr std::array<Dateidialogangaben, 11> Tabelle{{
    {"OpenDialog1", "Bücherdatenbanken|*.KRT", false, 5, true, true, false},
    {"SaveDialog1", "Bücherdatenbank|*.KRT", true, 0, false, true, false},
    {"OpenDialog2", "Alle Dateien (*.*)|*.*", false, -1, false, true, false},
    {"SaveDialog2", "ASCII-Datei|*.ASC", true, -1, false, false, true},
    {"ImportQuelle",
     "Sammlungen und Listen|*.tc;*.gcs;*.csv;*.tsv;*.txt;*.bib;*.xml;*.mrc;*.jsonl;*.json;*.ASC|"
     "Alle Dateien (*.*)|*.*",
     false, 44, true, false, false},
    {"ExportTellico", "Tellico-Sammlung|*.tc", true, 45, false, true, false},
    {"ExportBibtex", "BibTeX|*.bib", true, 45, false, true, false},
    {"ExportCsv", "CSV (UTF-8)|*.csv", true, 45, false, true, false},
    {"ExportJsonl", "JSON Lines|*.jsonl", true, 45, false, true, false},
    {"ImportBericht", "Textdatei|*.txt", true, 44, false, true, false},
    {"KalenderexportDialog", "iCalendar-Datei|*.ics", true, -1, false, true, false},
}};

}  // namespace

const Dateidialogangaben& Angaben(Dateidialog dialog) {
    return Tabelle[static_cast<std::size_t>(dialog)];
}

QString Startordner(const QString& karteidatei) {
    if (!karteidatei.isEmpty()) {
        const QFileInfo datei(karteidatei);
        if (datei.absoluteDir().exists()) {
            return datei.absolutePath();
        }
    }
    return Dokumentenordner();
}

QString Dokumentenordner() {
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!dokumente.isEmpty() && QFileInfo(dokumente).isDir()) {
        return dokumente;
    }
    return QDir::homePath();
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
