// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/TForm3.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "aids/Infobox.h"
#include "aids/gui/Karteikastenbild.h"
#include "dienst/Dialogteile.h"
#include "dienst/Fehlerfang.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"

namespace folian {

namespace {

// Shows picture, product name and version in a frame, with one button that closes the dialog. Help
// has no button here: keyPressEvent catches F1 and runs Button1Click, which opens the help at this
// context.
constexpr int InfoHilfeKontext = 4;

}  // namespace

TForm3::TForm3(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QString::fromUtf8(InfoboxTitel));
    setFont(MsSansSerif(11, true));
    Clientgroesse(298, 146);

    auto* rahmen = RahmenAnlegen(*this, "Panel1", QFrame::Panel, {8, 8, 282, 89});

    Image1 = new QLabel(rahmen);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Relative to the frame, the label's parent: 16, 16 lies at 24, 24 in the dialog when the
    // frame starts at 8, 8.
    Image1->setGeometry(16, 16, KarteikastenbildGroesse, KarteikastenbildGroesse);
    // The picture is drawn for the screen's pixel ratio: at 2.0 it has 66 × 66 pixels but still
    // fills the label's 33 × 33 logical ones.
    Image1->setPixmap(Karteikastenbild(devicePixelRatioF()));
    Zugang(*Image1, QStringLiteral("Karteikasten"));

    ProductName = new QLabel(QString::fromUtf8(Produktname), rahmen);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setGeometry(64, 16, 208, 22);
    QFont gross = Arial(17);
    gross.setBold(true);
    ProductName->setFont(gross);

    Version = new QLabel(QString::fromUtf8(Versionstext), rahmen);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setGeometry(64, 48, 208, 17);

    Button3 =
        KnopfAnlegen(*this, "Button3", QString::fromUtf8(InfoboxKnopf), {110, 108, 77, 27}, true);

    EscapeKnopf(Button3);
    Verbinden(Button3, [this] { Button3Click(); });
}

void TForm3::Button1Click() {
    Ui().Hilfe(InfoHilfeKontext);
}

void TForm3::Button3Click() {
    accept();
}

void TForm3::keyPressEvent(QKeyEvent* ereignis) {
    // Only F1 without modifiers asks for help; combinations such as Shift+F1 go on to the base
    // class.
    if (ereignis->key() == Qt::Key_F1 && ereignis->modifiers() == Qt::NoModifier) {
        ereignis->accept();
        BefehlAusfuehren(Ui(), [this] { Button1Click(); });
        return;
    }
    Dialogbasis::keyPressEvent(ereignis);
}

void TForm3::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    // Set after the base class has handled the showing, and each time anew, so Button3 has the
    // focus whenever the box opens.
    Button3->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
