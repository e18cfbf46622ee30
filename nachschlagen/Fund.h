// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a source of the lookup knows about a book, and how it fills a form: only the empty
// fields, each text made fit for its field (Kartentext.h), with a note of the source and of
// what was cut or left out, so the user sees what came from where before saving.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "store/Feld.h"

namespace folian {

// The card fields of a book that a source gives a form: not the MatchCode, the location, the
// lending fields and the remark, which belong to the user's own copy.
inline constexpr std::array<Feld, 12> Buchfelder{
    Feld::Titel, Feld::Untertitel, Feld::Autor, Feld::Verlag,  Feld::Reihe,  Feld::Sachgebiet,
    Feld::Band,  Feld::ISBN,       Feld::Jahr,  Feld::Auflage, Feld::Seiten, Feld::Preis,
};

struct Fund {
    QString quelle;    // "Kartei", "Katalog", "Deutsche Nationalbibliothek", "Open Library"
    QString herkunft;  // which card file and card, catalogue record or address
    // The texts the source has, in card field order; as long as the source has them.
    std::vector<std::pair<Feld, QString>> felder;
    // What the source's own mapping reported lost (a MARC field without a place, ...).
    QStringList hinweise;

    const QString* Text(Feld feld) const;
    void Setzen(Feld feld, const QString& text);  // an empty text is not kept
};

// One field that the lookup fills.
struct Uebernahme {
    Feld feld;
    QString wert;     // as the field takes it
    QString hinweis;  // what was cut or left out; empty when the text is whole
};

struct Ergaenzung {
    QString quelle;
    QString herkunft;
    std::vector<Uebernahme> uebernahmen;  // only fields that were empty
    std::vector<Feld> behalten;           // fields the source has too, left as typed
};

// The fields of `fund` for the form whose current texts `formular` gives: an empty field takes
// the source's text, a filled one stays.
Ergaenzung ErgaenzungBilden(const Fund& fund, const std::function<QString(Feld)>& formular);

// The name of a field as its label shows it ("Titel", "Autor(en)", "Geliehen von").
QString Feldbezeichnung(Feld feld);

}  // namespace folian
