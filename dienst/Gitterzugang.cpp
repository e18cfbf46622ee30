// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interface of the program's tables (Gitter.h): the table, its cells and its
// column headers. The cells are the table's only children, numbered row by row.
#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>

#include "dienst/Gitter.h"

namespace folian {

namespace {

class Gitterzugang;

// What a header cell and a cell have in common: a part of the table without children of its own.
class Gitterteil : public QAccessibleInterface {
  public:
    explicit Gitterteil(Kartengitter* gitter) : gitter_(gitter) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return gitter_ ? gitter_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(gitter_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

  protected:
    QPointer<Kartengitter> gitter_;
};

// A header cell of a column: not among the table's children, handed out as a cell's header.
class Gitterkopf : public Gitterteil {
  public:
    Gitterkopf(Kartengitter* gitter, int spalte) : Gitterteil(gitter), spalte_(spalte) {}

    bool isValid() const override {
        return gitter_ && gitter_->model() && spalte_ < gitter_->model()->columnCount();
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        return gitter_->model()->headerData(spalte_, Qt::Horizontal).toString();
    }
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        QHeaderView* kopf = gitter_->horizontalHeader();
        const QPoint oben = kopf->mapToGlobal(QPoint(kopf->sectionViewportPosition(spalte_), 0));
        return {oben, QSize(kopf->sectionSize(spalte_), kopf->height())};
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override { return {}; }

  private:
    int spalte_;
};

// A cell, for as long as its row exists in the model.
class Gitterzelle : public Gitterteil, public QAccessibleTableCellInterface {
  public:
    Gitterzelle(Kartengitter* gitter, const QModelIndex& index)
        : Gitterteil(gitter), index_(index) {}

    bool isValid() const override { return gitter_ && index_.isValid(); }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return {};
        }
        if (t == QAccessible::Name) {
            const QVariant eigen = index_.data(Qt::AccessibleTextRole);
            return eigen.isValid() ? eigen.toString() : index_.data(Qt::DisplayRole).toString();
        }
        if (t == QAccessible::Description) {
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        }
        return {};
    }
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect r = gitter_->visualRect(index_);
        return {gitter_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QRect sichtbar = gitter_->viewport()->rect();
        if (!sichtbar.intersects(gitter_->visualRect(index_))) {
            s.invisible = true;
            s.offscreen = true;
        }
        if (index_.flags() & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
        }
        if (gitter_->selectionModel()->isSelected(index_)) {
            s.selected = true;
        }
        if (gitter_->currentIndex() == QModelIndex(index_)) {
            s.focused = gitter_->hasFocus();
            s.active = true;
        }
        s.readOnly = !(index_.flags() & Qt::ItemIsEditable);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override {
        return isValid() && gitter_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? index_.column() : -1; }
    int rowIndex() const override { return isValid() ? index_.row() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

  private:
    QPersistentModelIndex index_;
};

class Gitterzugang : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit Gitterzugang(Kartengitter* gitter) : QAccessibleWidget(gitter, QAccessible::Table) {}
    ~Gitterzugang() override { vergessen(); }

    Kartengitter* gitter() const { return static_cast<Kartengitter*>(widget()); }
    QAbstractItemModel* modell() const { return gitter()->model(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int nummer) const override {
        const int spalten = columnCount();
        if (nummer < 0 || spalten == 0 || nummer >= childCount()) {
            return nullptr;
        }
        return cellAt(nummer / spalten, nummer % spalten);
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        if (!kind || kind->role() != QAccessible::Cell) {
            return -1;
        }
        const auto* zelle = const_cast<QAccessibleInterface*>(kind)->tableCellInterface();
        if (!zelle || zelle->rowIndex() < 0) {
            return -1;
        }
        return zelle->rowIndex() * columnCount() + zelle->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint punkt = gitter()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = gitter()->indexAt(punkt);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex index = gitter()->currentIndex();
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    // ----- QAccessibleTableInterface -----
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int zeile, int spalte) const override {
        if (!modell() || zeile < 0 || spalte < 0 || zeile >= rowCount() ||
            spalte >= columnCount()) {
            return nullptr;
        }
        const int nummer = zeile * columnCount() + spalte;
        if (const auto bekannt = zellen_.constFind(nummer); bekannt != zellen_.constEnd()) {
            // A cell made before the rows changed (the table hears of the change only while a
            // screen reader listens) is made anew.
            auto* zelle =
                static_cast<Gitterzelle*>(QAccessible::accessibleInterface(bekannt.value()));
            if (zelle && zelle->isValid() && zelle->rowIndex() == zeile &&
                zelle->columnIndex() == spalte) {
                return zelle;
            }
            QAccessible::deleteAccessibleInterface(bekannt.value());
            zellen_.erase(bekannt);
        }
        auto* zelle = new Gitterzelle(gitter(), modell()->index(zeile, spalte));
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(zelle);
        zellen_.insert(nummer, id);
        return zelle;
    }
    int selectedCellCount() const override {
        return gitter()->selectionModel()
                   ? int(gitter()->selectionModel()->selectedIndexes().size())
                   : 0;
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> zellen;
        if (gitter()->selectionModel()) {
            for (const QModelIndex& i : gitter()->selectionModel()->selectedIndexes()) {
                if (QAccessibleInterface* z = cellAt(i.row(), i.column())) {
                    zellen.append(z);
                }
            }
        }
        return zellen;
    }
    QString columnDescription(int spalte) const override {
        return modell() ? modell()->headerData(spalte, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return modell() ? modell()->columnCount() : 0; }
    int rowCount() const override { return modell() ? modell()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> zeilen;
        if (gitter()->selectionModel()) {
            for (const QModelIndex& i : gitter()->selectionModel()->selectedIndexes()) {
                if (!zeilen.contains(i.row())) {
                    zeilen.append(i.row());
                }
            }
        }
        return zeilen;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int zeile) const override { return selectedRows().contains(zeile); }
    bool selectRow(int zeile) override {
        if (!modell() || zeile < 0 || zeile >= rowCount()) {
            return false;
        }
        gitter()->setCurrentIndex(modell()->index(zeile, 0));
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {
        // Rows come and go as a whole (a new list, a sort, a filter): the cells are made anew.
        vergessen();
    }

    // The header cell of column `spalte`, made once.
    QAccessibleInterface* Kopf(int spalte) const {
        if (const auto bekannt = koepfe_.constFind(spalte); bekannt != koepfe_.constEnd()) {
            return QAccessible::accessibleInterface(bekannt.value());
        }
        auto* kopf = new Gitterkopf(gitter(), spalte);
        koepfe_.insert(spalte, QAccessible::registerAccessibleInterface(kopf));
        return kopf;
    }

  private:
    void vergessen() {
        for (const QAccessible::Id id : std::as_const(zellen_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        for (const QAccessible::Id id : std::as_const(koepfe_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        zellen_.clear();
        koepfe_.clear();
    }

    mutable QHash<int, QAccessible::Id> zellen_;
    mutable QHash<int, QAccessible::Id> koepfe_;
};

QList<QAccessibleInterface*> Gitterzelle::columnHeaderCells() const {
    auto* tabelle = isValid() ? dynamic_cast<Gitterzugang*>(parent()) : nullptr;
    if (!tabelle || gitter_->horizontalHeader()->isHidden()) {
        return {};
    }
    return {tabelle->Kopf(index_.column())};
}

}  // namespace

QAccessibleInterface* GitterzugangErzeugen(const QString& /*klasse*/, QObject* objekt) {
    if (auto* gitter = qobject_cast<Kartengitter*>(objekt)) {
        return new Gitterzugang(gitter);
    }
    return nullptr;
}

}  // namespace folian
