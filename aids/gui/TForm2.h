// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The special-characters window Form2 ("Sonderzeichen"): 22 buttons Button1 ... Button22 in two
// columns, each captioned with its character. A click puts exactly that one character into the
// clipboard, says so in the information box and closes the window; closing the window without a
// click (close box or Escape) leaves the clipboard as it was.

#include <array>

#include "dienst/Dialogbasis.h"

class QPushButton;

namespace folian {

class TForm2 : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TForm2(Oberflaeche& ui, QWidget* eltern = nullptr);

    // Button(1) is Button1.
    QPushButton* Button(int nummer) const {
        return knoepfe_.at(static_cast<std::size_t>(nummer - 1));
    }

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button22Click();

  protected:
    void keyPressEvent(QKeyEvent* ereignis) override;

  private:
    // What every button's handler does with its own button.
    void zeichenKopieren(int knopf);

    std::array<QPushButton*, 22> knoepfe_{};
};

}  // namespace folian
