// SPDX-License-Identifier: GPL-3.0-or-later
// The editing aids and information dialogs: text modules, special characters, the remark, the
// calendar, the file information and the about box.
#include <QLineEdit>

#include "aids/Bemerkung.h"
#include "aids/Dateiinfo.h"
#include "aids/Textbausteine.h"
#include "aids/Utf8Zeichen.h"
#include "aids/gui/TBtnBottomDlg2.h"
#include "aids/gui/TBtnBottomDlg3.h"
#include "aids/gui/TBtnBottomDlg4.h"
#include "aids/gui/TForm2.h"
#include "aids/gui/TForm3.h"
#include "aids/gui/TForm4.h"
#include "dienst/Oberflaeche.h"
#include "store/TKartei.h"
#include "window/TForm1.h"

namespace folian {

namespace {

// The edit that a text module of the list for `textbausteinFeld` is appended to.
Feld bausteinfeld(int textbausteinFeld) {
    switch (textbausteinFeld) {
        case 1:
            return Feld::Verlag;
        case 2:
            return Feld::Autor;
        default:
            return Feld::Sachgebiet;
    }
}

}  // namespace

void TForm1::Textbausteine1Click() {
    if (KeineDatei()) {
        return;
    }
    // The menu command leaves the focus where it is, so this names the field the user is in.
    const std::optional<Textbausteinliste> liste = TextbausteinListe(TextbausteinFeld);
    if (!liste) {
        return;
    }
    if (!ListeVorhanden(*liste)) {
        Ui().Hinweis(QString::fromStdString(FehlendeListeMeldung(*liste)));
        return;
    }
    QLineEdit* feld = Eingabe(bausteinfeld(liste->Feld));
    auto& dialog = Fenster().BtnBottomDlg4;
    dialog.ListeFuellen(TextbausteineLesen(std::string(liste->Dateiname)));
    Ui().ZeigeModal(dialog);

    // The chosen module comes through the clipboard; cancelling left it empty.
    const std::string ablage = Ui().ZwischenablageLesen().toStdString();
    const std::string baustein(Utf8Anfang(ablage, TextbausteinZeichenMaximum));
    if (baustein.empty()) {
        return;
    }
    if (const std::optional<char32_t> zeichen = NichtSpeicherbaresZeichen(baustein)) {
        Ui().Hinweis(QString::fromStdString(BausteinNichtSpeicherbarMeldung(*zeichen)));
        return;
    }
    feld->setText(QString::fromStdString(BausteinAnfuegen(feld->text().toStdString(), baustein)));
    // The user chose to change the field, as if typing the module.
    SicherungFreigeben(true);
}

void TForm1::Sonderzeichen1Click() {
    if (KeineDatei()) {
        return;
    }
    Ui().ZeigeModal(Fenster().Form2);
}

void TForm1::Bemerkung1Click() {
    if (KeineDatei()) {
        return;
    }
    // Asked before the editor opens, so that nothing typed there is lost.
    if (!BemerkungMoeglich(Kartei())) {
        Ui().Hinweis(QString::fromUtf8(KeineKarteFuerBemerkungMeldung));
        return;
    }
    auto& editor = Fenster().Form4;
    editor.BemerkungSetzen(BemerkungLesen(Kartei()));
    Ui().ZeigeModal(editor);

    // However the editor was closed, its text is stored.
    const std::optional<std::string> bemerkung = editor.Bemerkung();
    if (!bemerkung) {
        return;
    }
    const Sanduhr sanduhr(Ui());
    BemerkungSpeichern(Kartei(), *bemerkung);
}

void TForm1::Kalender1Click() {
    Ui().ZeigeModal(Fenster().BtnBottomDlg3);
}

void TForm1::Info1Click() {
    if (KeineDatei()) {
        return;
    }
    auto& dialog = Fenster().BtnBottomDlg2;
    {
        const Sanduhr sanduhr(Ui());
        dialog.Fuellen(DateiinfoErmitteln(Kartei()));
    }
    Ui().ZeigeModal(dialog);
}

void TForm1::ber1Click() {
    Ui().ZeigeModal(Fenster().Form3);
}

}  // namespace folian
