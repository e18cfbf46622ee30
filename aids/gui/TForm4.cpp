// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/TForm4.h"

#include <QPushButton>

#include "aids/Bemerkung.h"
#include "aids/Utf8Zeichen.h"
#include "aids/gui/Bemerkungsfeld.h"
#include "dienst/Dialogteile.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"

namespace folian {

// Edits one remark: the constructor builds the window, BemerkungSetzen loads the stored bytes into
// Memo1 and Bemerkung turns the text back into bytes. OKBtnClick only accepts the dialog and
// neither checks nor stores the text. The caller therefore has to call Bemerkung afterwards and
// handle an empty result.
TForm4::TForm4(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QString::fromUtf8(BemerkungTitel));
    setFont(MsSansSerif(11, true));
    Clientgroesse(505, 209);

    Memo1 = new Bemerkungsfeld(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 8, 489, 153);
    Memo1->setFont(MsSansSerif(16, false));
    Zugang(*Memo1, QString::fromUtf8(BemerkungTitel),
           QStringLiteral("Die Bemerkung zur aktuellen Karte, h\u00F6chstens 250 Zeichen."));

    OKBtn = KnopfAnlegen(*this, "OKBtn", QStringLiteral("OK"), {214, 172, 77, 27}, true);

    setTabOrder(Memo1, OKBtn);
    EscapeKnopf(OKBtn);
    Verbinden(OKBtn, [this] { OKBtnClick(); });
}

void TForm4::BemerkungSetzen(const std::string& gespeichert) {
    Memo1->BemerkungLaden(gespeichert);
}

std::optional<std::string> TForm4::Bemerkung() const {
    const Umwandlung gespeichert = Memo1->Gespeichert();
    if (!gespeichert.Ok()) {
        // A failed conversion that names no character is reported with U+FFFD in its place.
        Ui().Hinweis(QString::fromStdString(
            NichtSpeicherbarMeldung(gespeichert.unzulaessig.value_or(U'\uFFFD'))));
        return std::nullopt;
    }
    return gespeichert.text;
}

void TForm4::OKBtnClick() {
    accept();
}

void TForm4::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    // Set after the base class has handled the event, so that on each showing typing goes straight
    // into the text.
    Memo1->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
