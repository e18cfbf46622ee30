// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search-word dialog BtnBottomDlg1: one edit for the search word and the buttons OK
// (default: writes the word into the hand-over file "vemo.ueb"), Abbruch (Escape: empties the
// edit, then closes) and Hilfe (context 17, the dialog stays open). Its close box closes it and
// runs neither handler, so the edit keeps what was typed. The edit has the focus when the dialog
// opens, so that the user types the word at once and confirms it with Enter.
//
// Every caller uses it the same way, through SuchwortErfragen: the caller's caption, an empty
// edit, shown modally, and afterwards the edit's text, whichever way the dialog was closed.
// The searches, the marking by search and the printing by search word share the one dialog
// created at start:
//
//     auto& dialog = Fenster().BtnBottomDlg1;
//     const std::string wort = dialog.SuchwortErfragen(QStringLiteral("Suche nach Autor..."));
//     if (wort.empty()) return;   // cancelled or nothing typed: no message

#include <optional>
#include <string>

#include "dienst/Dialogbasis.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace folian {

class TBtnBottomDlg1 : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TBtnBottomDlg1(Oberflaeche& ui, QWidget* eltern = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;  // takes only characters of Windows-1252
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // The calling protocol: sets the caption to `titel`, empties Edit1, shows the dialog modally
    // through the user-interface service and returns what Edit1 holds afterwards as
    // Windows-1252 bytes, cut to the longest search word (255 bytes). Empty: no search word.
    std::string SuchwortErfragen(const QString& titel);

    // The text of Edit1 as Windows-1252 bytes, cut to 255 bytes. Edit1's validator keeps out
    // every character Windows-1252 cannot hold; should one be there all the same, the user is
    // told and the result is empty.
    std::string Suchwort() const;

    // Writes Edit1's text as the one line of "vemo.ueb", then closes the dialog. (A character
    // that Windows-1252 cannot hold is reported and the dialog stays open.)
    void OKBtnClick();
    // Empties Edit1, then closes the dialog; "vemo.ueb" stays as it is.
    void CancelBtnClick();
    // Opens the help at context 17; the dialog stays open.
    void HelpBtnClick();

  protected:
    void showEvent(QShowEvent* ereignis) override;

  private:
    std::optional<std::string> alsBytes() const;
};

}  // namespace folian
