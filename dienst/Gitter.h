// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's tables (the card list, the lending overview, the statistics): a QTableView that
// screen readers read cell by cell without stumbling.
//
// Qt's own accessible table counts its header sections as children (also a hidden row header),
// while its AT-SPI bridge reckons a child's row and column from the child's number as though
// there were none; a screen reader then hears the wrong cell or asks for one that is not there
// ("QAccessibleTable::child: Invalid index"). This table is announced through an accessible
// interface of its own (Gitterzugang.cpp) whose children are exactly the cells, row by row, so
// that a cell's number is row × columns + column everywhere; the column headers are given as
// each cell's header cells and as the columns' descriptions. The table's focus and selection
// events name their cells by the same numbers.

#include <QTableView>

namespace folian {

class Kartengitter : public QTableView {
    Q_OBJECT
  public:
    explicit Kartengitter(QWidget* eltern = nullptr);

    // The number by which screen readers know the cell at `index`.
    static int Zellnummer(const QModelIndex& index);

  protected:
    void currentChanged(const QModelIndex& jetzt, const QModelIndex& vorher) override;
    void selectionChanged(const QItemSelection& neu, const QItemSelection& alt) override;
};

// A read-only table of whole rows for a window's list (a row a book, a group, a price): one row
// selected at a time, no row numbers, sorted by a click on a header (none at first: the rows stay
// in the order they are given), Tab leaves the table. `zugang` is its name for screen readers.
Kartengitter* ZeilengitterAnlegen(QWidget* eltern, const char* objektname, const QString& zugang,
                                  QAbstractItemModel* modell);

}  // namespace folian
