// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/TForm2.h"

#include <QKeyEvent>
#include <QPushButton>

#include "aids/Sonderzeichen.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"

namespace folian {

namespace {

using Handler = void (TForm2::*)();

// Maps a button number to its handler: entry n - 1 belongs to Button n, so the order here is
// binding. The array has a fixed size, and an entry left out at the end would become a null
// pointer that compiles but must not be called.
constexpr std::array<Handler, 22> Knopfhandler{
    &TForm2::Button1Click,  &TForm2::Button2Click,  &TForm2::Button3Click,  &TForm2::Button4Click,
    &TForm2::Button5Click,  &TForm2::Button6Click,  &TForm2::Button7Click,  &TForm2::Button8Click,
    &TForm2::Button9Click,  &TForm2::Button10Click, &TForm2::Button11Click, &TForm2::Button12Click,
    &TForm2::Button13Click, &TForm2::Button14Click, &TForm2::Button15Click, &TForm2::Button16Click,
    &TForm2::Button17Click, &TForm2::Button18Click, &TForm2::Button19Click, &TForm2::Button20Click,
    &TForm2::Button21Click, &TForm2::Button22Click,
};

}  // namespace

TForm2::TForm2(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString::fromUtf8(SonderzeichenTitel));
    Clientgroesse(SonderzeichenFensterBreite, SonderzeichenFensterHoehe);
    setFont(MsSansSerif(16, true));

    // Caption, place and handler all come from the table row. The row's Knopf number, not its
    // position in the table, decides the handler and the slot, so rows may stand in any order.
    for (const Sonderzeichen& zeichen : SonderzeichenTabelle) {
        auto* knopf = new QPushButton(QString::fromUtf8(zeichen.Utf8), this);
        knopf->setObjectName(QStringLiteral("Button%1").arg(zeichen.Knopf));
        knopf->setGeometry(zeichen.Links(), zeichen.Oben(), SonderzeichenKnopfBreite,
                           SonderzeichenKnopfHoehe);
        Zugang(*knopf, knopf->text(), QStringLiteral("Kopiert das Zeichen in die Zwischenablage."));
        // Knopf counts from 1 and the array from 0: button 7 uses entry 6, Button7Click. The index
        // is not checked, so Knopf has to stay within 1 to 22.
        const Handler handler = Knopfhandler[static_cast<std::size_t>(zeichen.Knopf - 1)];
        // The handler is captured by value, since the local variable is gone when the button is
        // clicked.
        Verbinden(knopf, [this, handler] { (this->*handler)(); });
        // The same index that Button(nummer) computes; a number missing from the table would leave
        // its slot null.
        knoepfe_[static_cast<std::size_t>(zeichen.Knopf - 1)] = knopf;
    }
}

void TForm2::zeichenKopieren(int knopf) {
    // The character is looked up by number rather than read from the button's caption, so the
    // table alone decides what is copied. The notice follows the copying, and the window closes
    // last.
    Ui().ZwischenablageSchreiben(QString::fromUtf8(SonderzeichenVonKnopf(knopf).Utf8));
    Ui().Hinweis(QString::fromUtf8(SonderzeichenKopiertMeldung));
    accept();
}

void TForm2::keyPressEvent(QKeyEvent* ereignis) {
    // A window without a cancel button: Escape closes it like the close box.
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        // Accepted and returned from here, so the base class does not handle the same key again.
        // This path does not touch the clipboard.
        ereignis->accept();
        reject();
        return;
    }
    Dialogbasis::keyPressEvent(ereignis);
}

// clang-format off
void TForm2::Button1Click() { zeichenKopieren(1); }
// Each handler passes the number in its own name; it must agree with the handler's place in
// Knopfhandler, or a button would copy another one's character.
void TForm2::Button2Click() { zeichenKopieren(2); }
void TForm2::Button3Click() { zeichenKopieren(3); }
void TForm2::Button4Click() { zeichenKopieren(4); }
void TForm2::Button5Click() { zeichenKopieren(5); }
void TForm2::Button6Click() { zeichenKopieren(6); }
void TForm2::Button7Click() { zeichenKopieren(7); }
void TForm2::Button8Click() { zeichenKopieren(8); }
void TForm2::Button9Click() { zeichenKopieren(9); }
void TForm2::Button10Click() { zeichenKopieren(10); }
void TForm2::Button11Click() { zeichenKopieren(11); }
void TForm2::Button12Click() { zeichenKopieren(12); }
void TForm2::Button13Click() { zeichenKopieren(13); }
void TForm2::Button14Click() { zeichenKopieren(14); }
void TForm2::Button15Click() { zeichenKopieren(15); }
void TForm2::Button16Click() { zeichenKopieren(16); }
void TForm2::Button17Click() { zeichenKopieren(17); }
void TForm2::Button18Click() { zeichenKopieren(18); }
void TForm2::Button19Click() { zeichenKopieren(19); }
void TForm2::Button20Click() { zeichenKopieren(20); }
void TForm2::Button21Click() { zeichenKopieren(21); }
// 22 is also the length of Knopfhandler and knoepfe_; a further button needs both enlarged as well
// as a table row and a handler.
void TForm2::Button22Click() { zeichenKopieren(22); }
// clang-format on

}  // namespace folian
