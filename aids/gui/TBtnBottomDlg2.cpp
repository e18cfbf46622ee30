// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/TBtnBottomDlg2.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "aids/Dateiinfo.h"
#include "aids/gui/Namensanzeige.h"
#include "dienst/Dialogteile.h"
#include "dienst/Qttext.h"
#include "dienst/Schriften.h"

namespace folian {

namespace {

// Lays out four rows of caption and value on a fixed grid and fills the values from a Dateiinfo.
// The two helpers compute each position from a row number, so a caption and its value line up when
// given the same row. Fuellen can run again at any time, as it only replaces texts; the OK button
// just accepts.
constexpr int Zeilenabstand = 26;
constexpr int Oben = 22;
constexpr int Beschriftungslinks = 20;
constexpr int Wertlinks = 152;
constexpr int Wertbreite = 324;

QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text, int zeile) {
    auto* label = new QLabel(text, eltern);
    label->setObjectName(QString::fromLatin1(name));
    // Row 3 lies at 22 + 3 * 26 = 100. The width is 152 - 20 - 8 = 124, which leaves a gap of 8
    // before the value column.
    label->setGeometry(Beschriftungslinks, Oben + zeile * Zeilenabstand,
                       Wertlinks - Beschriftungslinks - 8, 17);
    return label;
}

// A template because the file name needs a Namensanzeige while the other values are plain labels;
// Label must be constructible from its parent alone, which then owns it.
template <class Label>
Label* wert(QWidget* eltern, const char* name, int zeile) {
    auto* label = new Label(eltern);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(Wertlinks, Oben + zeile * Zeilenabstand, Wertbreite, 17);
    label->setFont(MsSansSerif(11, false));
    return label;
}

}  // namespace

TBtnBottomDlg2::TBtnBottomDlg2(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("BtnBottomDlg2"));
    setWindowTitle(QString::fromUtf8(DateiinfoTitel));
    setFont(MsSansSerif(11, true));
    Clientgroesse(497, 175);

    RahmenAnlegen(*this, "Bevel1", QFrame::Box, {8, 8, 481, 119});

    Label1 = beschriftung(this, "Label1", QStringLiteral("Dateiname:"), 0);
    Label2 = beschriftung(this, "Label2", QStringLiteral("Anzahl Datens\u00E4tze:"), 1);
    Label3 = beschriftung(this, "Label3", QStringLiteral("..davon markiert:"), 2);
    Label4 = beschriftung(this, "Label4", QStringLiteral("max. Datens\u00E4tze:"), 3);
    Label5 = wert<Namensanzeige>(this, "Label5", 0);
    Label6 = wert<QLabel>(this, "Label6", 1);
    Label7 = wert<QLabel>(this, "Label7", 2);
    Label8 = wert<QLabel>(this, "Label8", 3);
    // Gives the row a text before Fuellen is called; Fuellen overwrites it with info.Label8.
    Label8->setText(QString::fromUtf8(HoechstzahlText));

    OKBtn = KnopfAnlegen(*this, "OKBtn", QStringLiteral("OK"), {210, 138, 77, 27}, true);

    EscapeKnopf(OKBtn);
    Verbinden(OKBtn, [this] { OKBtnClick(); });
}

void TBtnBottomDlg2::Fuellen(const Dateiinfo& info) {
    // NameSetzen rather than setText, because the label recomputes its text from the stored name
    // at the next resize and would drop one set directly.
    Label5->NameSetzen(AusDateiname(info.Label5));
    Label6->setText(QString::fromStdString(info.Label6));
    Label7->setText(QString::fromStdString(info.Label7));
    Label8->setText(QString::fromStdString(info.Label8));
}

void TBtnBottomDlg2::OKBtnClick() {
    accept();
}

void TBtnBottomDlg2::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    // Repeated at each showing, so the focus starts on OK even if it was elsewhere when the dialog
    // was last closed.
    OKBtn->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
