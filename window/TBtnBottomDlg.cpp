// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TBtnBottomDlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dienst/Dialogteile.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Schriften.h"

namespace folian {

// Builds a fixed-size dialog that asks for one line of text and hands it over through Edit1, which
// outlives the closing. The buttons are wired to the three click methods: two of them end the
// dialog, while the help one leaves it open. Since the text stays in the edit between showings, a
// caller has to set it before each one.
TBtnBottomDlg::TBtnBottomDlg(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("BtnBottomDlg"));
    setWindowTitle(QStringLiteral("MatchCode anlegen..."));
    setFont(MsSansSerif(11, true));
    Clientgroesse(317, 171);

    RahmenAnlegen(*this, "Bevel1", QFrame::Box, {8, 8, 300, 113});

    const Textzeile zeile =
        TextzeileAnlegen(*this, QStringLiteral("Bitte geben Sie den MatchCode ein:"), 16, 40, 281,
                         QStringLiteral("MatchCode"));
    Label1 = zeile.Label1;
    Edit1 = zeile.Edit1;

    OKBtn = KnopfAnlegen(*this, "OKBtn", QStringLiteral("OK"), {64, 132, 77, 27}, true);
    CancelBtn = KnopfAnlegen(*this, "CancelBtn", QStringLiteral("Abbruch"), {148, 132, 77, 27});
    HelpBtn = KnopfAnlegen(*this, "HelpBtn", QStringLiteral("&Hilfe"), {232, 132, 77, 27});

    Knopfreihe(Edit1, OKBtn, CancelBtn, HelpBtn);
    Verbinden(OKBtn, [this] { OKBtnClick(); });
    Verbinden(CancelBtn, [this] { CancelBtnClick(); });
    Verbinden(HelpBtn, [this] { HelpBtnClick(); });
}

void TBtnBottomDlg::OKBtnClick() {
    accept();
}

void TBtnBottomDlg::CancelBtnClick() {
    // An empty edit tells a caller who reads only the text that no MatchCode was given.
    Edit1->clear();
    reject();
}

void TBtnBottomDlg::HelpBtnClick() {
    Ui().Hilfe(16);
}

void TBtnBottomDlg::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    // Repeated at each showing, since the focus may have been left on another control last time.
    OKBtn->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
