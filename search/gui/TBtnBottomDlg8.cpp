// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/gui/TBtnBottomDlg8.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "dienst/Dialogteile.h"
#include "dienst/Schriften.h"
#include "search/Uebergabedatei.h"

namespace folian {

// Lets the user choose one of three marking actions and leaves the choice in the hand-over file.
// The constructor builds the widgets, connects the buttons to their handlers and calls FormCreate
// last, since that needs RadioButton1 to exist. The radio buttons hold the choice until OK writes
// it; showing the dialog again sets only the focus, so the previous choice stays checked.
TBtnBottomDlg8::TBtnBottomDlg8(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("BtnBottomDlg8"));
    setWindowTitle(QStringLiteral("Markierdialog"));
    setFont(MsSansSerif(11, true));
    Clientgroesse(317, 214);

    RahmenAnlegen(*this, "Bevel1", QFrame::Box, {8, 8, 301, 157});

    Label1 = new QLabel(QStringLiteral("Bitte wählen Sie eine Markierfunktion aus, die"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 20, 285, 16);

    Label2 = new QLabel(QStringLiteral("automatisch ausgeführt werden soll:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 38, 285, 16);

    auto radio = [this](const char* name, const char* text, int oben) {
        auto* knopf = new QRadioButton(QString::fromUtf8(text), this);
        knopf->setObjectName(QString::fromLatin1(name));
        knopf->setGeometry(32, oben, 249, 20);
        return knopf;
    };
    RadioButton1 = radio("RadioButton1", "Karte markieren", 72);
    RadioButton2 = radio("RadioButton2", "Karte invertieren", 100);
    RadioButton3 = radio("RadioButton3", "Markierung entfernen", 128);
    // The group makes the three buttons exclusive: checking one unchecks the others, and a click
    // cannot uncheck the current one. Like the buttons, it belongs to the dialog, which deletes
    // it.
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(RadioButton1);
    gruppe->addButton(RadioButton2);
    gruppe->addButton(RadioButton3);

    OKBtn = KnopfAnlegen(*this, "OKBtn", QStringLiteral("OK"), {148, 176, 77, 27}, true);
    CancelBtn = KnopfAnlegen(*this, "CancelBtn", QStringLiteral("Abbruch"), {232, 176, 77, 27});

    // Each call continues from the button the previous one ended with, so the calls must stay in
    // this order to form one chain.
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, RadioButton3);
    setTabOrder(RadioButton3, OKBtn);
    setTabOrder(OKBtn, CancelBtn);

    EscapeKnopf(CancelBtn);
    Verbinden(OKBtn, [this] { OKBtnClick(); });
    Verbinden(CancelBtn, [this] { CancelBtnClick(); });

    FormCreate();
}

// The first button is not tested but is the fallback, so the result is a valid action even if none
// is checked.
Markieraktion TBtnBottomDlg8::GewaehlteAktion() const {
    if (RadioButton2->isChecked()) {
        return Markieraktionen::Invertieren;
    }
    if (RadioButton3->isChecked()) {
        return Markieraktionen::Entfernen;
    }
    return Markieraktionen::Markieren;
}

void TBtnBottomDlg8::FormCreate() {
    RadioButton1->setChecked(true);
}

void TBtnBottomDlg8::OKBtnClick() {
    MarkieraktionUebergeben(GewaehlteAktion());
    accept();
}

void TBtnBottomDlg8::CancelBtnClick() {
    // Without this, a line left by an earlier OK would be taken for a new choice. The search-word
    // dialog writes the same file, so a leftover word "2" would read as action 2.
    UebergabedateiLoeschen();
    reject();
}

void TBtnBottomDlg8::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    OKBtn->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
