// SPDX-License-Identifier: GPL-3.0-or-later
// Showing the current card, emptying the form, taking the form into a card, the new-card state
// and the save of a new or changed card with the MatchCode dialog.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "store/Einarbeitung.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/TKartei.h"
#include "window/AngezeigteKarte.h"
#include "window/Kartenwache.h"
#include "window/Meldungen.h"
#include "window/Sicherungsfragen.h"
#include "window/TBtnBottomDlg.h"
#include "window/TForm1.h"

namespace folian {

namespace {

// The card fields that have an edit, in record order.
constexpr std::array<Feld, 17> Formularfelder{
    Feld::Titel,    Feld::Untertitel, Feld::Autor, Feld::Verlag,  Feld::Reihe,  Feld::Sachgebiet,
    Feld::Band,     Feld::ISBN,       Feld::Jahr,  Feld::Auflage, Feld::Seiten, Feld::Preis,
    Feld::Standort, Feld::Gelvon,     Feld::Rueck, Feld::Verlan,  Feld::Verlam,
};

}  // namespace

QString MatchCodeVorschlag(const QString& titel, const QString& untertitel) {
    if (untertitel.isEmpty()) {
        return titel;
    }
    if (titel.isEmpty()) {
        return untertitel;
    }
    return titel + QStringLiteral(", ") + untertitel;
}

void TForm1::KarteAnzeigen() {
    // Tag, entry and record from one moment of the card file: no writer between the reads, and
    // an interrupted replacement resolved before them.
    std::optional<Lesesperre> sperre;
    if (!kartei_.Datendatei.empty()) {
        sperre.emplace(kartei_.Dateien());
    }
    kartei_.TagLesen();
    if (kartei_.TagWert < -1) {
        // No card file has a tag value below that of an empty index: say what is wrong instead
        // of showing an empty card file.
        BeschaedigteKarteiAblehnen(kartei_.Dateien());
    }
    if (kartei_.TagWert < kartei_.Position) {
        kartei_.Position -= 1;
        return;
    }
    if (kartei_.Position < 0) {
        if (kartei_.TagWert < 0) {
            // An empty index (every card deleted): there is no card to read or show.
            FormularLeeren();
            Label21->setText(QStringLiteral("0/0"));
            return;
        }
        // The place before the first card, left from a time when the index was empty.
        kartei_.Position = 0;
    }
    FormularLeeren();
    // The position first: when the card cannot be read, the status still names the place whose
    // card the empty form stands for, not the card shown before.
    Label21->setText(QStringLiteral("%1/%2")
                         .arg(static_cast<qint64>(kartei_.Position) + 1)
                         .arg(static_cast<qint64>(kartei_.TagWert) + 1));
    kartei_.KarteLesen(kartei_.Position);
    const TKarte& karte = kartei_.Karte;
    AngezeigteKarte = karte;
    AngezeigteIdentitaet = IdentitaetDerKarte(kartei_);
    CheckBox1->setChecked(karte.Markiert() == 1);
    Label14->setText(ZuQString(karte.Text(Feld::MatchCode)));
    for (const Feld feld : Formularfelder) {
        Eingabe(feld)->setText(ZuQString(karte.Text(feld)));
    }
}

bool TForm1::FormularWieAngezeigt() const {
    if (!AngezeigteIdentitaet) {
        return false;
    }
    for (const Feld feld : Formularfelder) {
        if (Eingabe(feld)->text() != ZuQString(AngezeigteKarte.Text(feld))) {
            return false;
        }
    }
    return CheckBox1->isChecked() == (AngezeigteKarte.Markiert() == 1);
}

void TForm1::FormularLeeren() {
    AngezeigteIdentitaet.reset();
    // Nothing typed is left to save; what fills the form next is a stored card or a new one.
    SicherungFreigeben(false);
    CheckBox1->setChecked(false);
    Label14->clear();
    for (QLineEdit* edit : edits_) {
        edit->clear();
    }
}

bool TForm1::FormularUebernehmen(TKarte& karte) {
    std::vector<std::pair<Feld, std::string>> texte;
    for (const Feld feld : Formularfelder) {
        auto text = AusQString(Eingabe(feld)->text());
        if (!text) {
            ui_.Hinweis(QStringLiteral("Das Feld \"%1\" enthält ein Zeichen, das eine Karte nicht "
                                       "aufnehmen kann. Die Karte wird nicht gesichert.")
                            .arg(beschriftung(feld)));
            return false;
        }
        texte.emplace_back(feld, std::move(*text));
    }
    for (const auto& [feld, text] : texte) {
        karte.TextSetzen(feld, text);
    }
    karte.MarkiertSetzen(CheckBox1->isChecked() ? 1 : 0);
    return true;
}

QString TForm1::MatchCodeErfragen(const QString& vorschlag) {
    auto& dialog = Fenster().BtnBottomDlg;
    dialog.Edit1->setText(vorschlag);
    ui_.ZeigeModal(dialog);
    return dialog.Edit1->text();
}

bool TForm1::NeuerDatensatz() const {
    return Label21->text() == QString::fromUtf8(Meldung::NeuerDatensatz);
}

void TForm1::SicherungFreigeben(bool freigeben) {
    if (freigeben) {
        endeGeklaert_ = false;
    }
    BitBtn[2]->setEnabled(freigeben);
    Editierungsichern1->setEnabled(freigeben);
}

bool TForm1::SicherungFreigegeben() const {
    return BitBtn[2]->isEnabled() && Editierungsichern1->isEnabled();
}

void TForm1::KarteSichern(Sicherungsvariante variante) {
    if (KeineDatei()) {
        return;
    }
    std::optional<Sanduhr> sanduhr;
    if (variante == Sicherungsvariante::Menue) {
        sanduhr.emplace(ui_);
    }
    if (NeuerDatensatz()) {
        // The questions about the typed card come before its MatchCode is asked for; an answer
        // that stores nothing leaves the typed card in the form.
        TKarte formular;
        if (!FormularUebernehmen(formular) || !IsbnBestaetigt(*this, {}) ||
            !DubletteBestaetigt(*this, formular, Dublettenanlass::Sichern)) {
            return;
        }
        const QString matchCode = MatchCodeErfragen(
            MatchCodeVorschlag(Eingabe(Feld::Titel)->text(), Eingabe(Feld::Untertitel)->text()));
        const auto bytes = AusQString(matchCode);
        if (matchCode.isEmpty() || !bytes) {
            // Without a MatchCode nothing is stored; from the menu and the tool button alike the
            // typed card stays in the form, to be saved once a MatchCode is given.
            ui_.Hinweis(QString::fromUtf8(Meldung::KeinMatchCode));
            return;
        }
        TKarte& karte = kartei_.Karte;
        karte.TextSetzen(Feld::MatchCode, *bytes);
        if (!FormularUebernehmen(karte)) {
            return;
        }
        karte.TextSetzen(Feld::Bemerkung, {});
        if (!kartei_.TagdateiVorhanden()) {
            kartei_.ErsteKarteAnlegen();
            KarteAnzeigen();
        } else {
            if (variante == Sicherungsvariante::Knopf) {
                sanduhr.emplace(ui_);
            }
            // A damaged card file takes no new card: `KarteHinzufuegen` refuses it before
            // anything is written, and the typed card stays in the form.
            kartei_.KarteHinzufuegen();
            KarteAnzeigen();
        }
    } else {
        // The form is checked before the lock is taken, so that no message box is open while
        // this program holds it.
        TKarte formular;
        if (!FormularUebernehmen(formular) ||
            !IsbnBestaetigt(*this, AngezeigteKarte.Text(Feld::ISBN))) {
            return;
        }
        // From reading the card to writing it back the card file is locked, so that another
        // program's change cannot come in between; when another program holds the lock, the
        // save gives up before it reads anything, and the form keeps what was typed.
        std::optional<Kartensperre> sperre;
        {
            const Sanduhr warten(ui_);
            sperre.emplace(kartei_.Datendatei);
        }
        std::optional<QString> einwand;
        if (IndexLeer(kartei_)) {
            // The empty form of an emptied index stands for no stored card.
            einwand = QString::fromUtf8(KeineKarteMeldung);
        } else {
            einwand = AngezeigteKarteLesen(*this, "Die Karte wird nicht gesichert.");
        }
        if (einwand) {
            sperre.reset();
            sanduhr.reset();
            ui_.Hinweis(*einwand);
            return;
        }
        formular = kartei_.Karte;
        if (!FormularUebernehmen(formular)) {
            return;
        }
        FormularEinarbeiten(AngezeigteKarte, formular, kartei_.Karte);
        kartei_.KarteSchreiben();
        AngezeigteKarteGeschrieben(*this);
    }
    sanduhr.reset();
    ui_.NormalerCursor();
    SicherungFreigeben(false);
}

void TForm1::BitBtn3Click() {
    KarteSichern(Sicherungsvariante::Knopf);
}

void TForm1::Editierungsichern1Click() {
    KarteSichern(Sicherungsvariante::Menue);
}

void TForm1::neueKarte() {
    if (kartei_.Datendatei.empty()) {
        ui_.Hinweis(QString::fromUtf8(Meldung::KeinDateiname));
        return;
    }
    if (!UngesicherteEingabeKlaeren()) {
        return;
    }
    FormularLeeren();
    Label21->setText(QString::fromUtf8(Meldung::NeuerDatensatz));
    SicherungFreigeben(true);
    // Typing goes straight into the first field of the new card.
    Eingabe(Feld::Titel)->setFocus(Qt::OtherFocusReason);
}

void TForm1::Neueinfgen1Click() {
    neueKarte();
}

void TForm1::BitBtn5Click() {
    neueKarte();
}

}  // namespace folian
