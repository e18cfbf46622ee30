// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MatchCode dialog BtnBottomDlg ("MatchCode anlegen..."): one edit for the MatchCode and the
// buttons OK (default), Abbruch (Escape: empties the edit, then closes) and Hilfe (context 16,
// the dialog stays open). Its close box closes it and leaves the edit as it is. The OK button
// has the focus when the dialog opens. The caller reads Edit1 after the dialog has closed.

#include "dienst/Dialogbasis.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace folian {

class TBtnBottomDlg : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TBtnBottomDlg(Oberflaeche& ui, QWidget* eltern = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

  protected:
    void showEvent(QShowEvent* ereignis) override;
};

}  // namespace folian
