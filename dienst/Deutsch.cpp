// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Deutsch.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "dienst/Schriften.h"

namespace folian {

bool DeutscheOberflaecheEinrichten(QApplication& anwendung) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication::setFont(Grundschrift());
    auto* uebersetzung = new QTranslator(&anwendung);
    if (!uebersetzung->load(QStringLiteral("qtbase_de"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzung;
        return false;
    }
    QCoreApplication::installTranslator(uebersetzung);
    return true;
}

}  // namespace folian
