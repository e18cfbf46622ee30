// SPDX-License-Identifier: GPL-3.0-or-later
// Filling a card from its ISBN: the lookup (F9, and Enter in the ISBN field, as a hand scanner
// types it), the barcode (Shift+F9) and the settings of the lookup.
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "nachschlagen/Nachschlageeinstellungen.h"
#include "nachschlagen/gui/Nachschlagedialog.h"
#include "nachschlagen/gui/Nachschlageeinstellungsdialog.h"
#include "nachschlagen/gui/Nachschlagefortschritt.h"
#include "nachschlagen/gui/Strichcodedialog.h"
#include "search/Isbn.h"
#include "store/TKartei.h"
#include "window/TForm1.h"

namespace folian {

namespace {

QString nichtGefunden(const QString& isbn, const Nachschlageergebnis& e,
                      const Nachschlageeinstellungen& einstellungen) {
    QString text = QStringLiteral("Zur ISBN %1 wurde nichts gefunden").arg(isbn);
    text += e.gefragt.isEmpty()
                ? QStringLiteral(": Keine Quelle ist eingeschaltet.")
                : QStringLiteral(" (gefragt: %1).").arg(e.gefragt.join(QStringLiteral(", ")));
    for (const QString& m : e.meldungen) {
        text += QStringLiteral("\r\r") + m;
    }
    if (!einstellungen.online) {
        text += QStringLiteral(
            "\r\rOnline-Dienste werden nicht gefragt; einschalten lassen sie "
            "sich unter Einstellungen – Nachschlagen.");
    }
    return text;
}

}  // namespace

void TForm1::nachschlagenVorbereiten() {
    // A hand scanner types the digits of the barcode and Enter into the field with the focus.
    connect(Eingabe(Feld::ISBN), &QLineEdit::returnPressed, this, [this] {
        const auto isbn = AusQString(Eingabe(Feld::ISBN)->text());
        if (isbn && Isbn13(*isbn)) {
            Befehl([this] { Nachschlagen1Click(); });
        }
    });
}

void TForm1::Nachschlagen1Click() {
    if (KeineDatei()) {
        return;
    }
    QLineEdit* feld = Eingabe(Feld::ISBN);
    const auto text = AusQString(feld->text());
    const Isbnbefund befund = IsbnPruefen(text.value_or(std::string()));
    if (befund.zustand != IsbnZustand::Gueltig) {
        ui_.Hinweis(befund.zustand == IsbnZustand::Leer
                        ? QStringLiteral("Zum Nachschlagen geben Sie bitte zuerst die ISBN des "
                                         "Buches in das Feld ISBN ein, oder lesen Sie ihren "
                                         "Strichcode (Umschalt+F9).")
                        : QStringLiteral("Die ISBN \"%1\" lässt sich nicht nachschlagen: %2")
                              .arg(feld->text(), QString::fromStdString(IsbnMangel(befund))));
        feld->setFocus();
        return;
    }
    Nachschlageauftrag auftrag;
    auftrag.isbn13 = befund.isbn13;
    auftrag.einstellungen = NachschlageeinstellungenLesen();
    auftrag.offeneKartei = QFile::decodeName(QByteArray::fromStdString(kartei_.Datendatei));
    Nachschlageergebnis ergebnis;
    {
        Nachschlagefortschritt fortschritt(this);
        ergebnis = fortschritt.Ausfuehren(auftrag);
    }
    if (ergebnis.abgebrochen) {
        Label1->setText(QStringLiteral("Nachschlagen abgebrochen."));
        return;
    }
    if (!ergebnis.fund) {
        ui_.Hinweis(nichtGefunden(feld->text(), ergebnis, auftrag.einstellungen));
        return;
    }
    const Ergaenzung ergaenzung =
        ErgaenzungBilden(*ergebnis.fund, [this](Feld f) { return Eingabe(f)->text(); });
    QStringList meldungen = ergebnis.fund->hinweise;
    meldungen << ergebnis.meldungen;
    Nachschlagedialog dialog(ui_, this, ergaenzung, meldungen);
    ui_.ZeigeModal(dialog);
    if (!dialog.Uebernommen()) {
        return;
    }
    QStringList namen;
    for (const Uebernahme& u : ergaenzung.uebernahmen) {
        Eingabe(u.feld)->setText(u.wert);
        namen << Feldbezeichnung(u.feld);
    }
    SicherungFreigeben(true);
    Label1->setText(
        QStringLiteral("Aus %1: %2").arg(ergaenzung.quelle, namen.join(QStringLiteral(", "))));
}

void TForm1::Strichcodelesen1Click() {
    if (KeineDatei()) {
        return;
    }
    Strichcodedialog dialog(ui_, this);
    ui_.ZeigeModal(dialog);
    if (!dialog.Isbn()) {
        return;
    }
    QLineEdit* feld = Eingabe(Feld::ISBN);
    feld->setText(QString::fromStdString(*dialog.Isbn()));
    SicherungFreigeben(true);
    feld->setFocus();
    Nachschlagen1Click();
}

void TForm1::Nachschlageeinstellungen1Click() {
    Nachschlageeinstellungsdialog dialog(ui_, this, NachschlageeinstellungenLesen());
    ui_.ZeigeModal(dialog);
}

}  // namespace folian
