// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/OpenLibrary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace folian {

namespace {

QString ersterText(const QJsonValue& wert) {
    if (wert.isString()) {
        return wert.toString();
    }
    const QJsonArray feld = wert.toArray();
    for (const QJsonValue& eintrag : feld) {
        if (eintrag.isString() && !eintrag.toString().trimmed().isEmpty()) {
            return eintrag.toString();
        }
        // Newer records hold {"name": ...} objects in some lists.
        if (eintrag.isObject() && eintrag.toObject().value(QStringLiteral("name")).isString()) {
            return eintrag.toObject().value(QStringLiteral("name")).toString();
        }
    }
    return {};
}

}  // namespace

QString JahrAusDatum(const QString& datum) {
    static const QRegularExpression jahr(QStringLiteral("(?<!\\d)(\\d{4})(?!\\d)"));
    const auto treffer = jahr.match(datum);
    return treffer.hasMatch() ? treffer.captured(1) : QString();
}

std::optional<Fund> OpenLibraryEdition(const QByteArray& json, QStringList& autorenschluessel,
                                       QString& fehler) {
    QJsonParseError lesefehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &lesefehler);
    if (lesefehler.error != QJsonParseError::NoError || !dokument.isObject()) {
        fehler = QStringLiteral("Open Library hat keine lesbare Antwort gegeben.");
        return std::nullopt;
    }
    const QJsonObject e = dokument.object();
    if (!e.value(QStringLiteral("title")).isString()) {
        fehler = QStringLiteral("Die Antwort von Open Library ist kein Datensatz eines Buches.");
        return std::nullopt;
    }
    Fund fund;
    fund.quelle = QStringLiteral("Open Library");
    fund.herkunft = e.value(QStringLiteral("key")).toString();
    fund.Setzen(Feld::Titel, e.value(QStringLiteral("title")).toString());
    fund.Setzen(Feld::Untertitel, e.value(QStringLiteral("subtitle")).toString());
    fund.Setzen(Feld::Verlag, ersterText(e.value(QStringLiteral("publishers"))));
    fund.Setzen(Feld::Reihe, ersterText(e.value(QStringLiteral("series"))));
    QStringList gebiete;
    for (const QJsonValue& gebiet : e.value(QStringLiteral("subjects")).toArray()) {
        if (gebiet.isString()) {
            gebiete << gebiet.toString().trimmed();
        }
    }
    fund.Setzen(Feld::Sachgebiet, gebiete.join(QStringLiteral(", ")));
    fund.Setzen(Feld::Jahr, JahrAusDatum(e.value(QStringLiteral("publish_date")).toString()));
    fund.Setzen(Feld::Auflage, e.value(QStringLiteral("edition_name")).toString());
    const QJsonValue seiten = e.value(QStringLiteral("number_of_pages"));
    if (seiten.isDouble() && seiten.toDouble() > 0) {
        fund.Setzen(Feld::Seiten, QString::number(seiten.toInteger()));
    }
    for (const QJsonValue& autor : e.value(QStringLiteral("authors")).toArray()) {
        const QString schluessel = autor.toObject().value(QStringLiteral("key")).toString();
        // Only keys of author records, so that an answer cannot send a request elsewhere.
        static const QRegularExpression form(QStringLiteral("^/authors/OL\\d+A$"));
        if (form.match(schluessel).hasMatch()) {
            autorenschluessel << schluessel;
        }
    }
    return fund;
}

QString OpenLibraryAutorname(const QByteArray& json) {
    const QJsonDocument dokument = QJsonDocument::fromJson(json);
    const QJsonObject a = dokument.object();
    const QString name = a.value(QStringLiteral("name")).toString();
    return name.isEmpty() ? a.value(QStringLiteral("personal_name")).toString() : name;
}

}  // namespace folian
