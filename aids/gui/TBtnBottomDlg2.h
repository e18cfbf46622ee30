// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file information BtnBottomDlg2 ("Info zur Datei..."): the captions Label1 ... Label4 and
// their values Label5 (the data file name; a long one is shortened in the middle, the tooltip
// holds it whole), Label6 (number of cards), Label7 (of which marked) and Label8 ("300.000"),
// and the button OKBtn, which only closes the dialog.

#include "dienst/Dialogbasis.h"

class QLabel;
class QPushButton;

namespace folian {

struct Dateiinfo;
class Namensanzeige;

class TBtnBottomDlg2 : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TBtnBottomDlg2(Oberflaeche& ui, QWidget* eltern = nullptr);

    // Puts the file information into the value labels.
    void Fuellen(const Dateiinfo& info);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    Namensanzeige* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QPushButton* OKBtn;

    void OKBtnClick();

  protected:
    void showEvent(QShowEvent* ereignis) override;
};

}  // namespace folian
