// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One request to an online service: GET with a time limit, a cancel from outside and a limit
// on the size of the answer; the caller waits for it in an event loop of its own, so a window
// stays responsive and its cancel button can be pressed meanwhile. Needs a QCoreApplication.
//
// Every failure ends in a German message that says what happened: no connection (offline), the
// connection refused, no answer in time, an error of the service, an answer too large.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;

namespace folian {

// The cancel button's signal; one for a whole lookup, shared by its requests.
class Abbruchsignal : public QObject {
    Q_OBJECT
  public:
    bool Abgebrochen() const { return abgebrochen_; }
    void Abbrechen();

  signals:
    void abgebrochen();

  private:
    bool abgebrochen_ = false;
};

struct Netzantwort {
    enum class Art {
        Erhalten,       // a status of 2xx: `inhalt` holds the body
        NichtGefunden,  // 404: the service does not know the book
        Fehler,         // `meldung` says what went wrong
        Abgebrochen,    // the user cancelled
    };
    Art art = Art::Fehler;
    int status = 0;
    QByteArray inhalt;
    QString meldung;
};

// The largest answer taken (a record is a few KiB).
inline constexpr qint64 NetzantwortHoechstens = 4 * 1024 * 1024;

Netzantwort NetzHolen(QNetworkAccessManager& netz, const QUrl& adresse,
                      std::chrono::milliseconds zeitlimit, const Abbruchsignal* abbruch);

}  // namespace folian
