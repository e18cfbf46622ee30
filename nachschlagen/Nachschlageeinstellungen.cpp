// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Nachschlageeinstellungen.h"

#include <QSettings>
#include <QStandardPaths>

#include "einstellungen/Einstellungen.h"

namespace folian {

namespace {
const QString Gruppe = QStringLiteral("Nachschlagen");
}

QString Nachschlageeinstellungen::Katalogdatei() const {
    return katalog.isEmpty() ? KatalogStandardpfad() : katalog;
}

QString KatalogStandardpfad() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/folian/katalog.sqlite");
}

Nachschlageeinstellungen NachschlageeinstellungenLesen(QSettings& s) {
    Nachschlageeinstellungen e;
    s.beginGroup(Gruppe);
    e.kartenBenutzen = s.value(QStringLiteral("KartenBenutzen"), true).toBool();
    e.karteien = s.value(QStringLiteral("Karteien")).toStringList();
    e.katalogBenutzen = s.value(QStringLiteral("KatalogBenutzen"), true).toBool();
    e.katalog = s.value(QStringLiteral("Katalog")).toString();
    e.online = s.value(QStringLiteral("Online"), false).toBool();
    e.dnbBenutzen = s.value(QStringLiteral("DnbBenutzen"), true).toBool();
    e.dnbAdresse =
        s.value(QStringLiteral("DnbAdresse"), QString::fromLatin1(DnbStandardadresse)).toString();
    e.openLibraryBenutzen = s.value(QStringLiteral("OpenLibraryBenutzen"), true).toBool();
    e.openLibraryAdresse = s.value(QStringLiteral("OpenLibraryAdresse"),
                                   QString::fromLatin1(OpenLibraryStandardadresse))
                               .toString();
    bool zahl = false;
    const int sekunden = s.value(QStringLiteral("Zeitlimit"), 10).toInt(&zahl);
    e.zeitlimitSekunden = zahl && sekunden > 0 ? sekunden : 10;
    s.endGroup();
    return e;
}

Nachschlageeinstellungen NachschlageeinstellungenLesen() {
    return NachschlageeinstellungenLesen(*EinstellungenOeffnen());
}

void NachschlageeinstellungenSchreiben(const Nachschlageeinstellungen& e, QSettings& s) {
    s.beginGroup(Gruppe);
    s.setValue(QStringLiteral("KartenBenutzen"), e.kartenBenutzen);
    s.setValue(QStringLiteral("Karteien"), e.karteien);
    s.setValue(QStringLiteral("KatalogBenutzen"), e.katalogBenutzen);
    s.setValue(QStringLiteral("Katalog"), e.katalog);
    s.setValue(QStringLiteral("Online"), e.online);
    s.setValue(QStringLiteral("DnbBenutzen"), e.dnbBenutzen);
    s.setValue(QStringLiteral("DnbAdresse"), e.dnbAdresse);
    s.setValue(QStringLiteral("OpenLibraryBenutzen"), e.openLibraryBenutzen);
    s.setValue(QStringLiteral("OpenLibraryAdresse"), e.openLibraryAdresse);
    s.setValue(QStringLiteral("Zeitlimit"), e.zeitlimitSekunden);
    s.endGroup();
    s.sync();
}

void NachschlageeinstellungenSchreiben(const Nachschlageeinstellungen& e) {
    NachschlageeinstellungenSchreiben(e, *EinstellungenOeffnen());
}

}  // namespace folian
