// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text-module dialog BtnBottomDlg4 ("Textbausteine"): the list ListBox1 (one line can be
// selected; the first is selected when the list is filled, and the list has the focus when the
// dialog opens) and the buttons OKBtn "Übernehmen" (the default button, so Enter in the list
// takes the selected line), CancelBtn "Abbruch" (also Escape) and HelpBtn "&Hilfe" (context 14,
// the dialog stays open).
//
// The chosen module passes to the caller through the clipboard: "Übernehmen" puts the selected
// line there and closes the dialog; without a selected line it asks for one and the dialog stays
// open. Cancel puts an empty text there and closes the dialog. The close box counts as cancel, so
// that the caller never takes over text that was in the clipboard before. A double click on a
// line takes it over like "Übernehmen".

#include <string>
#include <vector>

#include "dienst/Dialogbasis.h"

class QListWidget;
class QPushButton;

namespace folian {

class TBtnBottomDlg4 : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TBtnBottomDlg4(Oberflaeche& ui, QWidget* eltern = nullptr);

    // Empties ListBox1 and fills it with the modules (UTF-8), in this order, and selects the
    // first.
    void ListeFuellen(const std::vector<std::string>& bausteine);

    QListWidget* ListBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

    // Every way of closing other than "Übernehmen" (the cancel button, Escape, the close box)
    // ends here and empties the clipboard.
    void reject() override;

  protected:
    void showEvent(QShowEvent* ereignis) override;
};

}  // namespace folian
