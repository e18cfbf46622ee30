// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Hilfedatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef FOLIAN_DATEN_RELATIV
#define FOLIAN_DATEN_RELATIV "../share/folian"
#endif

namespace folian {

QString Datenverzeichnis() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QStringLiteral(FOLIAN_DATEN_RELATIV));
}

QString HilfedateiFinden() {
    // Resolved at the moment of use: the working directory can change while the program runs.
    const QString name = QString::fromLatin1(Hilfedateiname);
    const QFileInfo hier(QDir::current().filePath(name));
    if (hier.isFile()) {
        return hier.absoluteFilePath();
    }
    const QFileInfo installiert(Datenverzeichnis() + QLatin1Char('/') + name);
    if (installiert.isFile()) {
        return installiert.absoluteFilePath();
    }
    return {};
}

QString Hilfeanker(int kontext) {
    return QStringLiteral("kontext%1").arg(kontext);
}

}  // namespace folian
