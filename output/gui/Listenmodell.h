// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the card list as the grid shows them: per card the three texts of the column set,
// kept as the Windows-1252 bytes they are and converted for display only when the view asks for
// a cell. A card file of hundreds of thousands of cards thus costs little more than its texts:
// all rows share one byte area in which each row is three short strings (length byte, bytes),
// found through one offset per row (Listentexte.h).
//
// The header row is the model's horizontal header; the list command sets its three texts.
// Cells are neither editable nor checkable.

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <string_view>

#include "output/Listentexte.h"

namespace folian {

class Listenmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int Spalten = Listentexte::Spalten;

    // The rows of one filling, collected while the card file is read and then handed to the
    // model as a whole, so that a filling that fails midway leaves the model as it was.
    using Zeilen = Listentexte;

    explicit Listenmodell(QObject* eltern = nullptr);

    // Replaces every row.
    void ZeilenSetzen(Zeilen zeilen);
    // The text of a header cell (column 0 to 2).
    void KopfSetzen(int spalte, const QString& text);

    // The Windows-1252 text of a cell.
    std::string_view Text(int zeile, int spalte) const;

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung,
                        int rolle = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    Zeilen zeilen_;
    std::array<QString, Spalten> koepfe_;
};

}  // namespace folian
