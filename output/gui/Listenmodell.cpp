// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/gui/Listenmodell.h"

#include <cstdint>
#include <limits>

#include "dienst/Qttext.h"

namespace folian {

Listenmodell::Listenmodell(QObject* eltern) : QAbstractTableModel(eltern) {}

void Listenmodell::ZeilenSetzen(Zeilen zeilen) {
    beginResetModel();
    zeilen_ = std::move(zeilen);
    endResetModel();
}

void Listenmodell::KopfSetzen(int spalte, const QString& text) {
    if (spalte < 0 || spalte >= Spalten) {
        return;
    }
    koepfe_[static_cast<std::size_t>(spalte)] = text;
    emit headerDataChanged(Qt::Horizontal, spalte, spalte);
}

std::string_view Listenmodell::Text(int zeile, int spalte) const {
    return zeilen_.Text(zeile, spalte);
}

int Listenmodell::rowCount(const QModelIndex& eltern) const {
    if (eltern.isValid()) {
        return 0;
    }
    const std::int64_t n = zeilen_.Anzahl();
    const std::int64_t grenze = std::numeric_limits<int>::max();
    return static_cast<int>(n < grenze ? n : grenze);
}

int Listenmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : Spalten;
}

QVariant Listenmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || rolle != Qt::DisplayRole) {
        return {};
    }
    return ZuQString(Text(index.row(), index.column()));
}

QVariant Listenmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (rolle != Qt::DisplayRole) {
        return {};
    }
    if (richtung == Qt::Horizontal) {
        if (abschnitt >= 0 && abschnitt < Spalten) {
            return koepfe_[static_cast<std::size_t>(abschnitt)];
        }
        return {};
    }
    return abschnitt + 1;
}

Qt::ItemFlags Listenmodell::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace folian
