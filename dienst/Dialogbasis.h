// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of the program's dialogs: a fixed client size, centred on the screen when shown, no
// context-help button in the title bar.
//
// Escape and the close box are kept apart. Escape clicks the dialog's Escape button (set with
// EscapeKnopf), so that button's handler runs exactly as a click would run it; a dialog without
// an Escape button ignores Escape. The close box only closes the dialog (QDialog::reject) and
// runs no button's handler; derived dialogs keep closeEvent and reject free of button logic.
// Enter clicks the default button (QDialog's own behaviour).
//
// Button handlers are connected with Verbinden, which runs them inside the error wrapper
// (Befehl.h).

#include <QDialog>
#include <functional>

class QAbstractButton;

namespace folian {

class Oberflaeche;

class Dialogbasis : public QDialog {
    Q_OBJECT
  public:
    explicit Dialogbasis(Oberflaeche& ui, QWidget* eltern = nullptr);

    Oberflaeche& Ui() const { return ui_; }
    QAbstractButton* EscapeKnopf() const { return escapeKnopf_; }

  protected:
    // Fixes the client area to breite × hoehe pixels.
    void Clientgroesse(int breite, int hoehe);
    void EscapeKnopf(QAbstractButton* knopf) { escapeKnopf_ = knopf; }
    // Runs `handler` inside the error wrapper whenever `knopf` is clicked.
    void Verbinden(QAbstractButton* knopf, std::function<void()> handler);
    // The button row below a dialog's contents: Tab goes from `vorher` to OK, Abbruch and Hilfe
    // in this order, and Escape clicks Abbruch.
    void Knopfreihe(QWidget* vorher, QAbstractButton* ok, QAbstractButton* abbruch,
                    QAbstractButton* hilfe);

    void keyPressEvent(QKeyEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

  private:
    Oberflaeche& ui_;
    QAbstractButton* escapeKnopf_ = nullptr;
};

}  // namespace folian
