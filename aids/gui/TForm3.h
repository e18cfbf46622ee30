// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box Form3 ("Info"): in a framed area the picture Image1 (a card-index box), the
// product name and the version; the button Button3 "&Ok" (default and Escape) closes the box.
// F1 opens the help on the page about the program (Button1Click, context 4).

#include "dienst/Dialogbasis.h"

class QLabel;
class QPushButton;

namespace folian {

class TForm3 : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TForm3(Oberflaeche& ui, QWidget* eltern = nullptr);

    QLabel* Image1;
    QLabel* ProductName;
    QLabel* Version;
    QPushButton* Button3;

    void Button1Click();
    void Button3Click();

  protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
};

}  // namespace folian
