// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/gui/TBtnBottomDlg1.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "dienst/Dialogteile.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "dienst/Schriften.h"
#include "search/Suchtext.h"
#include "search/Uebergabedatei.h"

namespace folian {

namespace {

constexpr int Hilfekontext = 17;

constexpr const char* UnmoeglichesZeichen =
    "Das Suchwort enthält ein Zeichen, das keine Karte enthalten kann. Bitte geben Sie es ohne "
    "dieses Zeichen ein.";

}  // namespace

TBtnBottomDlg1::TBtnBottomDlg1(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("BtnBottomDlg1"));
    // Every caller sets its own caption before showing the dialog.
    setWindowTitle(QStringLiteral("Dialog"));
    setFont(MsSansSerif(11, true));
    Clientgroesse(321, 176);

    RahmenAnlegen(*this, "Bevel1", QFrame::Box, {8, 8, 305, 117});

    const Textzeile zeile =
        TextzeileAnlegen(*this, QStringLiteral("Bitte geben Sie das Suchwort ein:"), 16, 40, 289,
                         QStringLiteral("Suchwort"));
    Label1 = zeile.Label1;
    Edit1 = zeile.Edit1;

    OKBtn = KnopfAnlegen(*this, "OKBtn", QStringLiteral("OK"), {68, 137, 77, 27}, true);
    CancelBtn = KnopfAnlegen(*this, "CancelBtn", QStringLiteral("Abbruch"), {152, 137, 77, 27});
    HelpBtn = KnopfAnlegen(*this, "HelpBtn", QStringLiteral("&Hilfe"), {236, 137, 77, 27});

    Knopfreihe(Edit1, OKBtn, CancelBtn, HelpBtn);
    Verbinden(OKBtn, [this] { OKBtnClick(); });
    Verbinden(CancelBtn, [this] { CancelBtnClick(); });
    Verbinden(HelpBtn, [this] { HelpBtnClick(); });
}

std::string TBtnBottomDlg1::SuchwortErfragen(const QString& titel) {
    setWindowTitle(titel);
    Edit1->clear();
    Ui().ZeigeModal(*this);
    return Suchwort();
}

std::optional<std::string> TBtnBottomDlg1::alsBytes() const {
    std::optional<std::string> wort = AusQString(Edit1->text());
    if (wort) {
        wort->resize(std::min(wort->size(), SuchwortMaximum));
    } else {
        Ui().Hinweis(QString::fromUtf8(UnmoeglichesZeichen));
    }
    return wort;
}

std::string TBtnBottomDlg1::Suchwort() const {
    return alsBytes().value_or(std::string());
}

void TBtnBottomDlg1::OKBtnClick() {
    const std::optional<std::string> wort = alsBytes();
    if (!wort) {
        // Reported; the dialog stays open so that the word can be corrected.
        return;
    }
    SuchwortUebergeben(*wort);
    accept();
}

void TBtnBottomDlg1::CancelBtnClick() {
    Edit1->clear();
    reject();
}

void TBtnBottomDlg1::HelpBtnClick() {
    Ui().Hilfe(Hilfekontext);
}

void TBtnBottomDlg1::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    // Typing goes straight into the search word; Enter presses the default button OK.
    Edit1->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
