// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of the card list as the grid shows them: per card the texts of the chosen columns,
// kept as the Windows-1252 bytes the list read (Listenzeilen.h) and converted for display only
// when the view asks for a cell, in the order and with the filter of a view of them
// (Listenansicht.h). The model's row r is the r-th row the view shows; Position(r) is the index
// position of its card.
//
// The header row is the model's horizontal header, the column names. Cells are neither editable
// nor checkable. A new filling, a sort and a filter reset the model.

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "output/Listenzeilen.h"
#include "sammlung/Listenansicht.h"

namespace folian {

class Listenmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit Listenmodell(QObject* eltern = nullptr);

    // Replaces every row: the fields read (they must hold those of `spalten`) and the columns
    // shown. Sort and filter of the view before are applied to the new rows.
    void ZeilenSetzen(Listenfelder felder, std::vector<Listenspalte> spalten, Ausleihregel regel);
    const std::vector<Listenspalte>& Spalten() const;

    // Sorts by a column (none: index order) and filters by the words of `filter`.
    void Sortieren(std::optional<int> spalte, bool absteigend);
    std::optional<int> Sortierspalte() const;
    bool Absteigend() const;
    void Filtern(const QString& filter);

    // The rows the card file gave, before the filter.
    std::int64_t Gesamtzahl() const;
    // The index position of the card in row `zeile`, and the row showing a position.
    std::int32_t Position(int zeile) const;
    std::optional<int> ZeileVon(std::int32_t position) const;

    // The Windows-1252 text of a cell; empty outside the rows and columns.
    std::string_view Text(int zeile, int spalte) const;

    int rowCount(const QModelIndex& eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex& eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung,
                        int rolle = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    // The rows and their view live together: the view refers to the rows.
    struct Inhalt {
        Listenfelder felder;
        std::unique_ptr<Listenansicht> ansicht;
    };
    std::unique_ptr<Inhalt> inhalt_;
    mutable std::string puffer_;
};

}  // namespace folian
