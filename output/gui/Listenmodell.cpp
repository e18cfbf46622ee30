// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/gui/Listenmodell.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "dienst/Qttext.h"

namespace folian {

namespace {

constexpr std::size_t TextMaximum = 255;

}  // namespace

void Listenmodell::Zeilen::Reservieren(std::int64_t anzahl) {
    if (anzahl <= 0) {
        return;
    }
    const auto n = static_cast<std::size_t>(anzahl);
    anfaenge_.reserve(n);
    // A guess of the texts' size (three length bytes and about a hundred bytes of text in a
    // collection's cards); the buffer grows where it is too small.
    bytes_.reserve(n * 128);
}

void Listenmodell::Zeilen::Anhaengen(const std::array<std::string_view, 3>& texte) {
    const std::size_t anfang = bytes_.size();
    anfaenge_.push_back(anfang);
    std::size_t laenge = 0;
    for (const std::string_view text : texte) {
        laenge += 1 + std::min(text.size(), TextMaximum);
    }
    bytes_.resize(anfang + laenge);
    char* ziel = bytes_.data() + anfang;
    for (const std::string_view text : texte) {
        const std::size_t n = std::min(text.size(), TextMaximum);
        *ziel++ = static_cast<char>(static_cast<unsigned char>(n));
        std::memcpy(ziel, text.data(), n);
        ziel += n;
    }
}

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
    if (zeile < 0 || zeile >= rowCount() || spalte < 0 || spalte >= Spalten) {
        return {};
    }
    const std::string& b = zeilen_.bytes_;
    std::size_t stelle = zeilen_.anfaenge_[static_cast<std::size_t>(zeile)];
    for (int i = 0; i < spalte; ++i) {
        stelle += 1 + static_cast<unsigned char>(b[stelle]);
    }
    const std::size_t laenge = static_cast<unsigned char>(b[stelle]);
    return std::string_view(b).substr(stelle + 1, laenge);
}

int Listenmodell::rowCount(const QModelIndex& eltern) const {
    if (eltern.isValid()) {
        return 0;
    }
    const std::size_t n = zeilen_.anfaenge_.size();
    const auto grenze = static_cast<std::size_t>(std::numeric_limits<int>::max());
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
