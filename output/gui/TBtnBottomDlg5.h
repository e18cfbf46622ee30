// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list window BtnBottomDlg5 ("Listenausgabe"): every card of a card file as one row of the
// grid StringGrid1, under a header row with the column names; the buttons CancelBtn ("OK",
// default, Enter) and HelpBtn ("&Hilfe", context 15).
//
// The window keeps its own state for the run: the three file names, the column set
// `Spaltenwahl` and `Auswahl`, the index position of the card selected last (-1 until a row has
// been selected). It reads the card file through buffers of its own and never touches the card
// store. The caller (the list command) sets the names and the column set, fills the grid, shows
// the window and reads the chosen position from "vemo.lis" afterwards.
//
// The columns are the three of the column set unless the user chose others for that set with
// "Spalten" (any card field, the mark, the lending state; remembered across starts). The rows
// stand in index order until a click on a column's header (or the "Sortiert nach" choice) sorts
// them by that column in German order, a second click the other way round, a third back to index
// order; the filter field keeps the rows that hold every word typed into it in one of their
// columns, as the user types. Sort and filter are views: the index keeps its order.
//
// Moving the grid's current cell, by mouse or keyboard, is a selection (StringGrid1SelectCell);
// a double click selects and confirms. When the window opens, the grid's current cell is the row
// of `Auswahl` if that row is shown; otherwise no cell is current, the filter field has the focus
// and the grid starts at its first row. A filter that hides the current row makes the first row
// shown current (none when it hides all). Down in the filter field goes into the grid. Escape and
// the close box close the window without writing "vemo.lis". The window can be made larger; the
// columns share its width.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dienst/Dialogbasis.h"
#include "dienst/Gitter.h"
#include "output/gui/Listenmodell.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace folian {

class TBtnBottomDlg5 : public Dialogbasis {
    Q_OBJECT
  public:
    explicit TBtnBottomDlg5(Oberflaeche& ui, QWidget* eltern = nullptr);

    QFrame* Bevel1;
    Kartengitter* StringGrid1;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    // Beyond the grid: the filter, the sort, the choice of columns and the count of rows.
    QLineEdit* Filterfeld;
    QComboBox* Sortierwahl;
    QPushButton* Spaltenknopf;
    QLabel* Zeilenzahl;

    // ----- State -----
    std::string Datendatei;
    std::string Indexdatei;
    std::string Tagdatei;
    int Spaltenwahl = 1;
    std::int32_t Auswahl = -1;

    // ----- Operations of the list command -----
    void DateinamenSetzen(const std::string& datendatei, const std::string& indexdatei,
                          const std::string& tagdatei);
    // Sets `Spaltenwahl` and the columns the user chose for that set (else its three).
    void SpaltenwahlSetzen(int nummer);
    // Reads the card file (the tag file, then every index entry and its card) and puts the
    // texts of the columns into the rows, with the hourglass. A file error leaves the rows as
    // they were.
    void ListeFuellen();

    // The columns shown, and a new choice of them (remembered for the column set; refills the
    // rows when the window has been filled).
    const std::vector<Listenspalte>& Spalten() const { return spalten_; }
    void SpaltenSetzen(std::vector<Listenspalte> spalten);
    // Sorts as a click on the header of `spalte` does (none: index order).
    void Sortieren(std::optional<int> spalte, bool absteigend);
    // The day the lending column measures overdue and long away on (today unless set).
    void StichtagSetzen(const Datum& stichtag) { stichtag_ = stichtag; }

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
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void aktuelleZelleGeaendert(const QModelIndex& jetzt);
    // Makes the card at `position` the current row if it is shown, else the first row shown
    // (with `ersteSonst`) or none; Auswahl follows.
    void zeileWaehlen(std::int32_t position, bool ersteSonst);
    void filterGeaendert();
    void kopfGeklickt(int spalte);
    void sortierwahlGeaendert(int eintrag);
    // The sort choice and the header's arrow as the model sorts.
    void sortierungZeigen();
    void spaltenmenueFuellen();
    void zeilenzahlZeigen();
    void spaltenbreitenVerteilen();
    Ausleihregel ausleihregel() const;

    Listenmodell modell_;
    std::vector<Listenspalte> spalten_;
    std::optional<Datum> stichtag_;
    QMenu* spaltenmenue_ = nullptr;
    bool gefuellt_ = false;
    bool zelleSetzen_ = false;         // the window itself moves the current cell
    bool breitenVerteilen_ = false;    // the window itself sets the column widths
    bool breitenVomBenutzer_ = false;  // the user has resized a column
};

}  // namespace folian
