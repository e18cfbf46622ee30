// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list window BtnBottomDlg5 ("Listenausgabe"): every card of a card file as one row of the
// three-column grid StringGrid1, in index order, under a header row with the field names; the
// buttons CancelBtn ("OK", default, Enter) and HelpBtn ("&Hilfe", context 15).
//
// The window keeps its own state for the run: the three file names, the column set
// `Spaltenwahl` and `Auswahl`, the index position of the row selected last (-1 until a row has
// been selected). It reads the card file through buffers of its own and never touches the card
// store. The caller (the list command) sets the names, the header and the column set, fills the
// grid, shows the window and reads the chosen position from "vemo.lis" afterwards.
//
// Moving the grid's current cell, by mouse or keyboard, is a selection (StringGrid1SelectCell);
// a double click selects and confirms. When the window opens, the grid's current cell is the
// row of `Auswahl` if that row exists; otherwise no cell is current, the OK button has the
// focus and the grid starts at its first row. Escape does nothing; the close box closes the
// window without writing "vemo.lis".

#include <cstdint>
#include <string>

#include "dienst/Dialogbasis.h"
#include "output/gui/Listenmodell.h"

class QFrame;
class QPushButton;
class QTableView;

namespace folian {

class TBtnBottomDlg5 : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TBtnBottomDlg5(Oberflaeche& ui, QWidget* eltern = nullptr);

    QFrame* Bevel1;
    QTableView* StringGrid1;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // ----- State -----
    std::string Datendatei;
    std::string Indexdatei;
    std::string Tagdatei;
    int Spaltenwahl = 1;
    std::int32_t Auswahl = -1;

    // ----- Operations of the list command -----
    void DateinamenSetzen(const std::string& datendatei, const std::string& indexdatei,
                          const std::string& tagdatei);
    void SpaltenwahlSetzen(int nummer);
    // The text of a cell of the header row (column 0 to 2).
    void KopfSetzen(int spalte, const QString& text);
    // Reads the card file (the tag file, then every index entry and its card) and puts the
    // texts of column set `Spaltenwahl` into the rows, with the hourglass. A file error leaves
    // the rows as they were.
    void ListeFuellen();

    // ----- Handlers -----
    void FormCreate();
    // `zeile` counts the grid's rows with the header row as row 0.
    void StringGrid1SelectCell(int spalte, int zeile);
    void CancelBtnClick();
    void HelpBtnClick();

    // The grid's rows and cells (row 0 the header row), as the user sees them.
    int Zeilenanzahl() const;
    QString Zelle(int spalte, int zeile) const;

  protected:
    void showEvent(QShowEvent* ereignis) override;

  private:
    void aktuelleZelleGeaendert(const QModelIndex& jetzt);

    Listenmodell modell_;
    bool zelleSetzen_ = false;  // the window itself moves the current cell
};

}  // namespace folian
