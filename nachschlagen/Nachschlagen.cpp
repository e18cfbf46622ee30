// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Nachschlagen.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>

#include "nachschlagen/Dnb.h"
#include "nachschlagen/Kartenquelle.h"
#include "nachschlagen/Katalog.h"
#include "nachschlagen/Netzabfrage.h"
#include "nachschlagen/OpenLibrary.h"

namespace folian {

namespace {

// The most authors of one book asked for by name.
constexpr int AutorenHoechstens = 5;

QUrl adresseMit(const QString& basis, const QString& pfad) {
    QString b = basis.trimmed();
    while (b.endsWith(QLatin1Char('/'))) {
        b.chop(1);
    }
    return QUrl(b + pfad);
}

const QString Dnb = QStringLiteral("Deutsche Nationalbibliothek");
const QString OpenLibrary = QStringLiteral("Open Library");

// Whether a service's address is http or https with a host; otherwise it is told.
bool adresseGueltig(const QUrl& adresse, const QString& dienst, const QString& eingestellt,
                    Nachschlageergebnis& ergebnis) {
    if (adresse.isValid() && !adresse.host().isEmpty() &&
        (adresse.scheme() == QStringLiteral("http") ||
         adresse.scheme() == QStringLiteral("https"))) {
        return true;
    }
    ergebnis.meldungen << QStringLiteral(
                              "Die Adresse von %1 \"%2\" ist keine http- oder "
                              "https-Adresse.")
                              .arg(dienst, eingestellt);
    return false;
}

// The body of the service's answer; none when it does not know the book, when it failed (told
// in `ergebnis`) or when the user cancelled.
std::optional<QByteArray> abfragen(QNetworkAccessManager& netz, const QUrl& adresse,
                                   const QString& dienst, const Nachschlageauftrag& a,
                                   Nachschlageergebnis& ergebnis) {
    const Netzantwort antwort = NetzHolen(
        netz, adresse, std::chrono::seconds(a.einstellungen.zeitlimitSekunden), a.abbruch);
    switch (antwort.art) {
        case Netzantwort::Art::Erhalten:
            return antwort.inhalt;
        case Netzantwort::Art::Abgebrochen:
            ergebnis.abgebrochen = true;
            return std::nullopt;
        case Netzantwort::Art::NichtGefunden:
            return std::nullopt;
        case Netzantwort::Art::Fehler:
            ergebnis.meldungen << dienst + QStringLiteral(": ") + antwort.meldung;
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Fund> beiDnb(QNetworkAccessManager& netz, const Nachschlageauftrag& a,
                           Nachschlageergebnis& ergebnis) {
    QUrl adresse(a.einstellungen.dnbAdresse.trimmed());
    if (!adresseGueltig(adresse, Dnb, a.einstellungen.dnbAdresse, ergebnis)) {
        return std::nullopt;
    }
    QUrlQuery abfrage;
    abfrage.addQueryItem(QStringLiteral("version"), QStringLiteral("1.1"));
    abfrage.addQueryItem(QStringLiteral("operation"), QStringLiteral("searchRetrieve"));
    abfrage.addQueryItem(QStringLiteral("query"),
                         QStringLiteral("num=") + QString::fromStdString(a.isbn13));
    abfrage.addQueryItem(QStringLiteral("recordSchema"), QStringLiteral("MARC21-xml"));
    abfrage.addQueryItem(QStringLiteral("maximumRecords"), QStringLiteral("10"));
    adresse.setQuery(abfrage);
    const auto inhalt = abfragen(netz, adresse, Dnb, a, ergebnis);
    if (!inhalt) {
        return std::nullopt;
    }
    QString fehler;
    auto fund = DnbAntwortLesen(*inhalt, a.isbn13, fehler);
    if (!fehler.isEmpty()) {
        ergebnis.meldungen << Dnb + QStringLiteral(": ") + fehler;
    }
    if (fund) {
        fund->herkunft = adresse.toString();
    }
    return fund;
}

std::optional<Fund> beiOpenLibrary(QNetworkAccessManager& netz, const Nachschlageauftrag& a,
                                   Nachschlageergebnis& ergebnis) {
    const QString basis = a.einstellungen.openLibraryAdresse;
    const QUrl adresse =
        adresseMit(basis, QStringLiteral("/isbn/%1.json").arg(QString::fromStdString(a.isbn13)));
    if (!adresseGueltig(adresse, OpenLibrary, basis, ergebnis)) {
        return std::nullopt;
    }
    const auto inhalt = abfragen(netz, adresse, OpenLibrary, a, ergebnis);
    if (!inhalt) {
        return std::nullopt;
    }
    QStringList schluessel;
    QString fehler;
    auto fund = OpenLibraryEdition(*inhalt, schluessel, fehler);
    if (!fund) {
        ergebnis.meldungen << fehler;
        return std::nullopt;
    }
    QStringList namen;
    for (int i = 0; i < schluessel.size() && i < AutorenHoechstens; ++i) {
        Nachschlageergebnis autor;
        const auto antwort =
            abfragen(netz, adresseMit(basis, schluessel[i] + QStringLiteral(".json")), OpenLibrary,
                     a, autor);
        if (autor.abgebrochen) {
            ergebnis.abgebrochen = true;
            return std::nullopt;
        }
        const QString name = antwort ? OpenLibraryAutorname(*antwort) : QString();
        if (name.isEmpty()) {
            fund->hinweise << QStringLiteral("Der Name eines Autors war nicht zu erfahren.");
            continue;
        }
        namen << name;
    }
    fund->Setzen(Feld::Autor, namen.join(QStringLiteral("; ")));
    fund->herkunft = adresse.toString();
    return fund;
}

}  // namespace

Nachschlageergebnis IsbnNachschlagen(const Nachschlageauftrag& a) {
    Nachschlageergebnis ergebnis;
    const auto schritt = [&](const QString& quelle) {
        ergebnis.gefragt << quelle;
        if (a.schritt) {
            a.schritt(quelle);
        }
    };
    const Nachschlageeinstellungen& e = a.einstellungen;
    if (e.kartenBenutzen && !e.karteien.isEmpty()) {
        schritt(QStringLiteral("andere Karteien"));
        ergebnis.fund = InKarteienSuchen(e.karteien, a.isbn13, a.offeneKartei, ergebnis.meldungen);
        if (ergebnis.fund) {
            return ergebnis;
        }
    }
    if (e.katalogBenutzen && QFileInfo(e.Katalogdatei()).isFile()) {
        schritt(QStringLiteral("Katalog"));
        try {
            Katalog katalog(e.Katalogdatei(), Katalog::Art::Lesen);
            ergebnis.fund = katalog.NachIsbn(a.isbn13);
            if (ergebnis.fund) {
                return ergebnis;
            }
        } catch (const KatalogFehler& fehler) {
            ergebnis.meldungen << fehler.Meldung();
        }
    }
    if (!e.online || (!e.dnbBenutzen && !e.openLibraryBenutzen)) {
        return ergebnis;
    }
    QNetworkAccessManager netz;
    if (e.dnbBenutzen) {
        schritt(Dnb);
        ergebnis.fund = beiDnb(netz, a, ergebnis);
        if (ergebnis.fund || ergebnis.abgebrochen) {
            return ergebnis;
        }
    }
    if (e.openLibraryBenutzen) {
        schritt(OpenLibrary);
        ergebnis.fund = beiOpenLibrary(netz, a, ergebnis);
    }
    return ergebnis;
}

}  // namespace folian
