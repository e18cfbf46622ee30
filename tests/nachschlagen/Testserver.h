// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the online lookup: it answers each path
// (with its query) by a response the test gives, written after the services' documented
// formats, and can answer late, redirect or close the connection without an answer. It runs
// in the test's thread and serves while the lookup waits in its own event loop. It never
// reaches the network: it only listens on the loopback address.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

namespace folian::test {

struct Testantwort {
    int status = 200;
    QByteArray inhalt;
    QByteArray art = "application/json";
    QByteArray umleitung;  // a Location for a 302
    int verzoegerungMs = 0;
    bool schliessen = false;  // close the connection without answering
};

// The usual answers.
inline Testantwort Inhalt(int status, const QByteArray& inhalt,
                          const QByteArray& art = "application/json") {
    Testantwort a;
    a.status = status;
    a.inhalt = inhalt;
    a.art = art;
    return a;
}
inline Testantwort Umleitung(const QByteArray& wohin) {
    Testantwort a = Inhalt(302, {}, "text/html");
    a.umleitung = wohin;
    return a;
}
inline Testantwort Spaet(const QByteArray& inhalt, int ms) {
    Testantwort a = Inhalt(200, inhalt);
    a.verzoegerungMs = ms;
    return a;
}
inline Testantwort OhneAntwort() {
    Testantwort a;
    a.schliessen = true;
    return a;
}

class Testserver : public QObject {
    Q_OBJECT
  public:
    Testserver();
    ~Testserver() override;

    // "http://127.0.0.1:PORT"
    QString Adresse() const;
    // The answer for requests whose path (and query) begins with `pfad`; the longest match wins.
    void Antwort(const QString& pfad, const Testantwort& antwort);
    // The paths requested so far, with their queries.
    const QStringList& Anfragen() const { return anfragen_; }

  private:
    void bedienen(QTcpSocket* verbindung);

    QTcpServer* server_;
    QMap<QString, Testantwort> antworten_;
    QStringList anfragen_;
};

// A port on 127.0.0.1 on which nothing listens (a connection is refused).
quint16 FreierPort();

}  // namespace folian::test
