// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/gui/Listenmodell.h"

#include <limits>

#include "sammlung/DeutscheOrdnung.h"

namespace folian {

namespace {

const std::vector<Listenspalte> KeineSpalten;

}  // namespace

Listenmodell::Listenmodell(QObject* eltern) : QAbstractTableModel(eltern) {}

void Listenmodell::ZeilenSetzen(Listenfelder felder, std::vector<Listenspalte> spalten,
                                Ausleihregel regel) {
    std::optional<int> sortierspalte;
    bool absteigend = false;
    std::string filter;
    if (inhalt_ && inhalt_->ansicht->Spalten() == spalten) {
        sortierspalte = Sortierspalte();
        absteigend = Absteigend();
        filter = inhalt_->ansicht->Filter();
    } else if (inhalt_) {
        filter = inhalt_->ansicht->Filter();
    }
    auto neu = std::make_unique<Inhalt>();
    neu->felder = std::move(felder);
    neu->ansicht = std::make_unique<Listenansicht>(neu->felder, std::move(spalten), regel);
    if (sortierspalte) {
        neu->ansicht->Sortieren(static_cast<std::size_t>(*sortierspalte), absteigend);
    }
    neu->ansicht->Filtern(filter);
    beginResetModel();
    inhalt_ = std::move(neu);
    endResetModel();
}

const std::vector<Listenspalte>& Listenmodell::Spalten() const {
    return inhalt_ ? inhalt_->ansicht->Spalten() : KeineSpalten;
}

void Listenmodell::Sortieren(std::optional<int> spalte, bool absteigend) {
    if (!inhalt_) {
        return;
    }
    beginResetModel();
    inhalt_->ansicht->Sortieren(
        spalte ? std::optional<std::size_t>(static_cast<std::size_t>(*spalte)) : std::nullopt,
        absteigend);
    endResetModel();
}

std::optional<int> Listenmodell::Sortierspalte() const {
    if (!inhalt_ || !inhalt_->ansicht->Sortierspalte()) {
        return std::nullopt;
    }
    return static_cast<int>(*inhalt_->ansicht->Sortierspalte());
}

bool Listenmodell::Absteigend() const {
    return inhalt_ && inhalt_->ansicht->Absteigend();
}

void Listenmodell::Filtern(const QString& filter) {
    if (!inhalt_) {
        return;
    }
    beginResetModel();
    inhalt_->ansicht->Filtern(filter.toStdString());
    endResetModel();
}

std::int64_t Listenmodell::Gesamtzahl() const {
    return inhalt_ ? inhalt_->felder.Anzahl() : 0;
}

std::int32_t Listenmodell::Position(int zeile) const {
    return inhalt_->ansicht->Zeile(zeile);
}

std::optional<int> Listenmodell::ZeileVon(std::int32_t position) const {
    if (!inhalt_) {
        return std::nullopt;
    }
    const auto stelle = inhalt_->ansicht->Stelle(position);
    if (!stelle || *stelle >= rowCount()) {
        return std::nullopt;
    }
    return static_cast<int>(*stelle);
}

std::string_view Listenmodell::Text(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= rowCount() || spalte < 0 || spalte >= columnCount()) {
        return {};
    }
    return inhalt_->ansicht->Text(inhalt_->ansicht->Zeile(zeile), static_cast<std::size_t>(spalte),
                                  puffer_);
}

int Listenmodell::rowCount(const QModelIndex& eltern) const {
    if (eltern.isValid() || !inhalt_) {
        return 0;
    }
    const std::int64_t n = inhalt_->ansicht->Anzahl();
    const std::int64_t grenze = std::numeric_limits<int>::max();
    return static_cast<int>(n < grenze ? n : grenze);
}

int Listenmodell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : static_cast<int>(Spalten().size());
}

QVariant Listenmodell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || (rolle != Qt::DisplayRole && rolle != Qt::ToolTipRole)) {
        return {};
    }
    return Cp1252AlsQString(Text(index.row(), index.column()));
}

QVariant Listenmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (rolle != Qt::DisplayRole) {
        return {};
    }
    if (richtung == Qt::Horizontal) {
        if (abschnitt >= 0 && abschnitt < columnCount()) {
            return Spaltenkopf(Spalten()[static_cast<std::size_t>(abschnitt)]);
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
