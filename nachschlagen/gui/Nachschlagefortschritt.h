// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lookup while it runs: a small window "Nachschlagen" over the card window that says which
// source is being asked and has the button "Abbrechen" (also Escape), which ends a waiting
// online request at once. It is open only while the lookup runs, modal to the card window, so
// that the form cannot change meanwhile.

#include <QDialog>

#include "nachschlagen/Nachschlagen.h"
#include "nachschlagen/Netzabfrage.h"

class QLabel;
class QPushButton;

namespace folian {

class Nachschlagefortschritt : public QDialog {
    Q_OBJECT
  public:
    explicit Nachschlagefortschritt(QWidget* eltern);

    QLabel* Stand = nullptr;
    QPushButton* CancelBtn = nullptr;
    Abbruchsignal Abbruch;

    // Runs the lookup with this window shown; `auftrag.abbruch` and `auftrag.schritt` are set
    // here.
    Nachschlageergebnis Ausfuehren(Nachschlageauftrag auftrag);

  protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
};

}  // namespace folian
