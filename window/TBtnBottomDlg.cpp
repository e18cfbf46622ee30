#include "TBtnBottomDlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Oberflaeche.h"
#include "Qttext.h"
#include "Schriften.h"
#include "Zugang.h"

namespace folian {

TBtnBottomDlg::TBtnBottomDlg(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("BtnBottomDlg"));
    setWindowTitle(QStringLiteral("MatchCode anlegen..."));
    setFont(MsSansSerif(11, true));
    Clientgroesse(317, 171);

    auto* rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("Bevel1"));
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setFrameShadow(QFrame::Sunken);
    rahmen->setGeometry(8, 8, 300, 113);

    Label1 = new QLabel(QStringLiteral("Bitte geben Sie den MatchCode ein:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 40, 281, 16);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(16, 64, 281, 21);
    Edit1->setValidator(new Cp1252Pruefer(Edit1));
    Label1->setBuddy(Edit1);
    Zugang(*Edit1, QStringLiteral("MatchCode"), ZugangsnameAus(Label1->text()));

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(64, 132, 77, 27);
    OKBtn->setDefault(true);

    CancelBtn = new QPushButton(QStringLiteral("Abbruch"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(148, 132, 77, 27);

    HelpBtn = new QPushButton(QStringLiteral("&Hilfe"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setGeometry(232, 132, 77, 27);

    setTabOrder(Edit1, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);

    EscapeKnopf(CancelBtn);
    Verbinden(OKBtn, [this] { OKBtnClick(); });
    Verbinden(CancelBtn, [this] { CancelBtnClick(); });
    Verbinden(HelpBtn, [this] { HelpBtnClick(); });
}

void TBtnBottomDlg::OKBtnClick() {
    accept();
}

void TBtnBottomDlg::CancelBtnClick() {
    Edit1->clear();
    reject();
}

void TBtnBottomDlg::HelpBtnClick() {
    Ui().Hilfe(16);
}

void TBtnBottomDlg::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    OKBtn->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
