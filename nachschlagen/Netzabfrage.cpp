// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Netzabfrage.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace folian {

void Abbruchsignal::Abbrechen() {
    if (!abgebrochen_) {
        abgebrochen_ = true;
        emit abgebrochen();
    }
}

namespace {

QString fehlertext(QNetworkReply::NetworkError fehler, const QString& dienst) {
    switch (fehler) {
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
            return QStringLiteral(
                       "Keine Verbindung zu %1: Der Rechner ist offenbar nicht mit "
                       "dem Internet verbunden.")
                .arg(dienst);
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("%1 ist nicht erreichbar: Die Verbindung wurde abgelehnt.")
                .arg(dienst);
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("%1 hat die Verbindung vor der Antwort beendet.").arg(dienst);
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral(
                       "Die Verbindung zu %1 ist nicht sicher (Zertifikat ungültig); "
                       "es wurde nichts abgefragt.")
                .arg(dienst);
        default:
            return QStringLiteral("Die Anfrage bei %1 ist fehlgeschlagen (Fehler %2).")
                .arg(dienst)
                .arg(static_cast<int>(fehler));
    }
}

}  // namespace

Netzantwort NetzHolen(QNetworkAccessManager& netz, const QUrl& adresse,
                      std::chrono::milliseconds zeitlimit, const Abbruchsignal* abbruch) {
    Netzantwort antwort;
    const QString dienst = adresse.host().isEmpty() ? adresse.toString() : adresse.host();
    if (abbruch && abbruch->Abgebrochen()) {
        antwort.art = Netzantwort::Art::Abgebrochen;
        return antwort;
    }
    QNetworkRequest anfrage(adresse);
    anfrage.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Folian/2.0"));
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    anfrage.setMaximumRedirectsAllowed(5);
    std::unique_ptr<QNetworkReply> reply(netz.get(anfrage));

    QEventLoop schleife;
    QTimer uhr;
    uhr.setSingleShot(true);
    bool zeitUm = false;
    bool zuGross = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    QObject::connect(&uhr, &QTimer::timeout, &schleife, [&] {
        zeitUm = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &schleife,
                     [&](qint64 erhalten, qint64) {
                         if (erhalten > NetzantwortHoechstens) {
                             zuGross = true;
                             reply->abort();
                         }
                     });
    if (abbruch) {
        QObject::connect(abbruch, &Abbruchsignal::abgebrochen, &schleife, [&] { reply->abort(); });
    }
    uhr.start(zeitlimit);
    if (!reply->isFinished()) {
        schleife.exec();
    }
    uhr.stop();

    antwort.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (abbruch && abbruch->Abgebrochen()) {
        antwort.art = Netzantwort::Art::Abgebrochen;
        return antwort;
    }
    if (zeitUm) {
        antwort.meldung =
            QStringLiteral("%1 hat nicht innerhalb von %2 Sekunden geantwortet.")
                .arg(dienst)
                .arg(std::chrono::duration_cast<std::chrono::seconds>(zeitlimit).count());
        return antwort;
    }
    if (zuGross) {
        antwort.meldung =
            QStringLiteral("Die Antwort von %1 ist zu groß für einen Datensatz.").arg(dienst);
        return antwort;
    }
    if (antwort.status == 404) {
        antwort.art = Netzantwort::Art::NichtGefunden;
        return antwort;
    }
    if (antwort.status >= 400) {
        antwort.meldung =
            QStringLiteral("%1 meldet einen Fehler (HTTP %2).").arg(dienst).arg(antwort.status);
        return antwort;
    }
    if (reply->error() != QNetworkReply::NoError) {
        antwort.meldung = fehlertext(reply->error(), dienst);
        return antwort;
    }
    antwort.inhalt = reply->readAll();
    if (antwort.inhalt.size() > NetzantwortHoechstens) {
        antwort.meldung =
            QStringLiteral("Die Antwort von %1 ist zu groß für einen Datensatz.").arg(dienst);
        antwort.inhalt.clear();
        return antwort;
    }
    antwort.art = Netzantwort::Art::Erhalten;
    return antwort;
}

}  // namespace folian
