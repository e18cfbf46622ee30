// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/nachschlagen/Testserver.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace folian::test {

Testserver::Testserver() : server_(new QTcpServer(this)) {
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* verbindung = server_->nextPendingConnection()) {
            connect(verbindung, &QTcpSocket::readyRead, this,
                    [this, verbindung] { bedienen(verbindung); });
            connect(verbindung, &QTcpSocket::disconnected, verbindung, &QObject::deleteLater);
        }
    });
}

Testserver::~Testserver() = default;

QString Testserver::Adresse() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort());
}

void Testserver::Antwort(const QString& pfad, const Testantwort& antwort) {
    antworten_[pfad] = antwort;
}

void Testserver::bedienen(QTcpSocket* verbindung) {
    QByteArray gelesen = verbindung->property("gelesen").toByteArray() + verbindung->readAll();
    verbindung->setProperty("gelesen", gelesen);
    if (!gelesen.contains("\r\n\r\n") || verbindung->property("beantwortet").toBool()) {
        return;
    }
    verbindung->setProperty("beantwortet", true);
    const QList<QByteArray> zeile = gelesen.left(gelesen.indexOf("\r\n")).split(' ');
    const QString pfad = zeile.size() >= 2 ? QString::fromLatin1(zeile[1]) : QString();
    anfragen_ << pfad;
    QString bester;
    for (auto it = antworten_.cbegin(); it != antworten_.cend(); ++it) {
        if (pfad.startsWith(it.key()) && it.key().size() >= bester.size()) {
            bester = it.key();
        }
    }
    const Testantwort antwort =
        antworten_.contains(bester) ? antworten_.value(bester) : Inhalt(404, "{}");
    if (antwort.schliessen) {
        verbindung->disconnectFromHost();
        return;
    }
    QByteArray text = "HTTP/1.1 " + QByteArray::number(antwort.status) + " X\r\n";
    text += "Content-Type: " + antwort.art + "\r\n";
    if (!antwort.umleitung.isEmpty()) {
        text += "Location: " + antwort.umleitung + "\r\n";
    }
    text += "Content-Length: " + QByteArray::number(antwort.inhalt.size()) + "\r\n";
    text += "Connection: close\r\n\r\n" + antwort.inhalt;
    QTimer::singleShot(antwort.verzoegerungMs, verbindung, [verbindung, text] {
        verbindung->write(text);
        verbindung->disconnectFromHost();
    });
}

quint16 FreierPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace folian::test
