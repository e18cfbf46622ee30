// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Open Library's ISBN API: GET {Adresse}/isbn/{ISBN}.json answers (after a redirect) with the
// edition as JSON; its authors are keys ("/authors/OL23919A") whose names come from
// GET {Adresse}{Schlüssel}.json. 404: Open Library does not know the ISBN.
//
// The edition's fields: title → Titel, subtitle → Untertitel, the authors' names (joined by
// "; ") → Autor, publishers[0] → Verlag, series[0] → Reihe, subjects (joined by ", ") →
// Sachgebiet, publish_date (its year) → Jahr, edition_name → Auflage, number_of_pages → Seiten.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "nachschlagen/Fund.h"

namespace folian {

// The edition's texts; the authors' keys in `autorenschluessel`. None (and `fehler` set) for
// an answer that is not an edition record.
std::optional<Fund> OpenLibraryEdition(const QByteArray& json, QStringList& autorenschluessel,
                                       QString& fehler);
// The name in an author record, empty when there is none.
QString OpenLibraryAutorname(const QByteArray& json);

// The four digits of a year in a date as Open Library writes it ("March 4, 1992", "1992").
QString JahrAusDatum(const QString& datum);

}  // namespace folian
