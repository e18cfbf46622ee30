// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved typing is never dropped without a question: every command that replaces or ends the
// form asks first (UngesicherteEingabeKlaeren), and so do the close box, Alt+F4 through the
// window manager, "Beenden" and the end of the desktop session.
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSessionManager>

#include "dienst/Oberflaeche.h"
#include "store/TKartei.h"
#include "window/Meldungen.h"
#include "window/TForm1.h"

namespace folian {

bool TForm1::UngesicherteEingabe() const {
    if (!SicherungFreigegeben()) {
        return false;
    }
    if (!NeuerDatensatz()) {
        return !FormularWieAngezeigt();
    }
    // "Neu einfügen" enables the save before anything is typed: an empty new card holds nothing.
    for (const QLineEdit* edit : edits_) {
        if (!edit->text().isEmpty()) {
            return true;
        }
    }
    return false;
}

QString TForm1::ungesichertFrage() const {
    if (NeuerDatensatz()) {
        return QString::fromUtf8(Meldung::UngesicherteNeueKarte);
    }
    if (AngezeigteIdentitaet && !Label14->text().isEmpty()) {
        return QString::fromUtf8(Meldung::UngesicherteKarte).arg(Label14->text());
    }
    return QString::fromUtf8(Meldung::UngesicherteEingaben);
}

bool TForm1::UngesicherteEingabeKlaeren() {
    if (!UngesicherteEingabe()) {
        return true;
    }
    switch (ui_.SichernFrage(ungesichertFrage())) {
        case Sicherungsantwort::Abbrechen:
            return false;
        case Sicherungsantwort::Verwerfen:
            return true;
        case Sicherungsantwort::Sichern:
            break;
    }
    // The save of F2, MatchCode dialog included. A refused or failed save leaves the save
    // enabled (a file error ends the command in the error wrapper before this line).
    KarteSichern(Sicherungsvariante::Menue);
    return !SicherungFreigegeben();
}

bool TForm1::endeKlaeren() {
    if (!endeGeklaert_) {
        bool weiter = false;
        Befehl([this, &weiter] { weiter = UngesicherteEingabeKlaeren(); });
        endeGeklaert_ = weiter;
    }
    return endeGeklaert_;
}

void TForm1::Beenden1Click() {
    if (UngesicherteEingabe()) {
        // The question about the typing is the question about the end: one box, not two.
        if (!UngesicherteEingabeKlaeren()) {
            return;
        }
    } else if (!ui_.Frage(QString::fromUtf8(Meldung::Beenden))) {
        return;
    }
    endeGeklaert_ = true;
    close();
}

void TForm1::closeEvent(QCloseEvent* ereignis) {
    // The close box and Alt+F4 of the window manager come here without Beenden1Click.
    if (!endeKlaeren()) {
        ereignis->ignore();
        return;
    }
    QMainWindow::closeEvent(ereignis);
}

void TForm1::SitzungEndet(QSessionManager& sitzung) {
    if (!UngesicherteEingabe() || endeGeklaert_) {
        return;
    }
    // Only a session manager that lets the program ask can be asked to wait; otherwise the
    // session ends without a box that nobody would see.
    if (!sitzung.allowsInteraction()) {
        return;
    }
    if (!endeKlaeren()) {
        sitzung.cancel();
    }
    sitzung.release();
}

}  // namespace folian
