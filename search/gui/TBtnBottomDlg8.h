// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The marking dialog BtnBottomDlg8 ("Markierdialog"): the user chooses what a mark by search
// does to the matching cards: "Karte markieren", "Karte invertieren" or "Markierung entfernen".
//
// OK writes the chosen action into the hand-over file "vemo.ueb" as its one line ("1", "2" or
// "3") and closes; Abbruch (also Escape) erases "vemo.ueb" and closes; the close box runs
// neither. The command reads the action back with MarkieraktionAbholen (Uebergabedatei.h).
//
// "Karte markieren" is chosen once, when the dialog is created at start; after that nothing sets
// the radio buttons, so the dialog opens with the choice last made during the run. The OK button
// has the focus when the dialog opens.

#include "dienst/Dialogbasis.h"
#include "search/Markierung.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace folian {

class TBtnBottomDlg8 : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TBtnBottomDlg8(Oberflaeche& ui, QWidget* eltern = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QRadioButton* RadioButton1;  // "Karte markieren": action 1
    QRadioButton* RadioButton2;  // "Karte invertieren": action 2
    QRadioButton* RadioButton3;  // "Markierung entfernen": action 3
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The action of the checked radio button (1, 2 or 3).
    Markieraktion GewaehlteAktion() const;

    // Checks RadioButton1; run once, by the constructor.
    void FormCreate();
    // Writes the chosen action as the one line of "vemo.ueb", then closes the dialog.
    void OKBtnClick();
    // Erases "vemo.ueb" if it exists, then closes the dialog.
    void CancelBtnClick();

  protected:
    void showEvent(QShowEvent* ereignis) override;
};

}  // namespace folian
