// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remark editor Form4 ("Bemerkungen"): the multi-line edit Memo1 and one OK button (also
// Escape). The caller fills Memo1 before it shows the window and stores Memo1's text after the
// window has closed, however it was closed.

#include <QString>
#include <optional>
#include <string>

#include "dienst/Dialogbasis.h"

class QPushButton;

namespace folian {

class Bemerkungsfeld;

class TForm4 : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TForm4(Oberflaeche& ui, QWidget* eltern = nullptr);

    // The remark as stored (Windows-1252, its line breaks as stored) into Memo1, and Memo1's
    // text back in that form: unchanged, the same bytes; typed line breaks as CR LF (see
    // Bemerkungsfeld). None (after telling the user) when Memo1 holds a character a card cannot
    // hold.
    void BemerkungSetzen(const std::string& gespeichert);
    std::optional<std::string> Bemerkung() const;

    Bemerkungsfeld* Memo1;
    QPushButton* OKBtn;

    void OKBtnClick();

  protected:
    void showEvent(QShowEvent* ereignis) override;
};

}  // namespace folian
