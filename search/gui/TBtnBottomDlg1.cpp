#include "TBtnBottomDlg1.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "Oberflaeche.h"
#include "Qttext.h"
#include "Schriften.h"
#include "Suchtext.h"
#include "Uebergabedatei.h"
#include "Zugang.h"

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

    auto* rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("Bevel1"));
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setFrameShadow(QFrame::Sunken);
    rahmen->setGeometry(8, 8, 305, 117);

    Label1 = new QLabel(QStringLiteral("Bitte geben Sie das Suchwort ein:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 40, 289, 16);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(16, 64, 289, 21);
    Edit1->setValidator(new Cp1252Pruefer(Edit1));
    Label1->setBuddy(Edit1);
    Zugang(*Edit1, QStringLiteral("Suchwort"), ZugangsnameAus(Label1->text()));

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(68, 137, 77, 27);
    OKBtn->setDefault(true);

    CancelBtn = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(152, 137, 77, 27);

    HelpBtn = new QPushButton(QStringLiteral("&Hilfe"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setGeometry(236, 137, 77, 27);

    setTabOrder(Edit1, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);

    EscapeKnopf(CancelBtn);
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
    OKBtn->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
