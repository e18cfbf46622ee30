// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the lookup of an ISBN looks, in this order, each source switched on or off in the
// settings file (group "Nachschlagen", Einstellungen.h):
//
//   KartenBenutzen    true   the user's other card files:
//   Karteien          ()     card files and folders (a folder: every card file in it)
//   KatalogBenutzen   true   the local catalogue built by `kartei katalog`:
//   Katalog           $XDG_DATA_HOME/folian/katalog.sqlite
//   Online            false  the online services below, never without this switch:
//   DnbBenutzen       true   the German National Library's SRU interface (MARC21-xml)
//   DnbAdresse        https://services.dnb.de/sru/dnb
//   OpenLibraryBenutzen true Open Library's ISBN API
//   OpenLibraryAdresse  https://openlibrary.org
//   Zeitlimit         10     seconds a service may take to answer
//
// The addresses can point to an institution's mirror (or, in tests, to a server on this machine).

#include <QString>
#include <QStringList>

class QSettings;

namespace folian {

struct Nachschlageeinstellungen {
    bool kartenBenutzen = true;
    QStringList karteien;
    bool katalogBenutzen = true;
    QString katalog;  // empty: KatalogStandardpfad()
    bool online = false;
    bool dnbBenutzen = true;
    QString dnbAdresse;
    bool openLibraryBenutzen = true;
    QString openLibraryAdresse;
    int zeitlimitSekunden = 10;

    // The catalogue's file: `katalog`, else the default.
    QString Katalogdatei() const;
};

inline constexpr const char* DnbStandardadresse = "https://services.dnb.de/sru/dnb";
inline constexpr const char* OpenLibraryStandardadresse = "https://openlibrary.org";

// $XDG_DATA_HOME/folian/katalog.sqlite (~/.local/share/folian/katalog.sqlite).
QString KatalogStandardpfad();

// From the program's settings file; missing keys take the defaults above.
Nachschlageeinstellungen NachschlageeinstellungenLesen();
Nachschlageeinstellungen NachschlageeinstellungenLesen(QSettings& einstellungen);
void NachschlageeinstellungenSchreiben(const Nachschlageeinstellungen& e);
void NachschlageeinstellungenSchreiben(const Nachschlageeinstellungen& e, QSettings& einstellungen);

}  // namespace folian
