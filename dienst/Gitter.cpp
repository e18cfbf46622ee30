// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Gitter.h"

#include <QAccessible>
#include <QHeaderView>
#include <mutex>

#include "dienst/Zugang.h"

namespace folian {

// Gitterzugang.cpp
QAccessibleInterface* GitterzugangErzeugen(const QString& klasse, QObject* objekt);

Kartengitter::Kartengitter(QWidget* eltern) : QTableView(eltern) {
    static std::once_flag eingerichtet;
    std::call_once(eingerichtet, [] { QAccessible::installFactory(&GitterzugangErzeugen); });
}

int Kartengitter::Zellnummer(const QModelIndex& index) {
    return index.row() * index.model()->columnCount(index.parent()) + index.column();
}

void Kartengitter::currentChanged(const QModelIndex& jetzt, const QModelIndex& vorher) {
    // QTableView's own event would name the cell as its accessible table counts (headers
    // included); this one names it as ours does.
    if (QAccessible::isActive() && jetzt.isValid()) {
        QAccessibleEvent ereignis(this, QAccessible::Focus);
        ereignis.setChild(Zellnummer(jetzt));
        QAccessible::updateAccessibility(&ereignis);
    }
    QAbstractItemView::currentChanged(jetzt, vorher);
}

void Kartengitter::selectionChanged(const QItemSelection& neu, const QItemSelection& alt) {
    if (QAccessible::isActive()) {
        const QModelIndex hinzu = neu.indexes().value(0);
        if (hinzu.isValid()) {
            QAccessibleEvent ereignis(this, QAccessible::SelectionAdd);
            ereignis.setChild(Zellnummer(hinzu));
            QAccessible::updateAccessibility(&ereignis);
        }
        const QModelIndex weg = alt.indexes().value(0);
        if (weg.isValid()) {
            QAccessibleEvent ereignis(this, QAccessible::SelectionRemove);
            ereignis.setChild(Zellnummer(weg));
            QAccessible::updateAccessibility(&ereignis);
        }
    }
    QAbstractItemView::selectionChanged(neu, alt);
}

Kartengitter* ZeilengitterAnlegen(QWidget* eltern, const char* objektname, const QString& zugang,
                                  QAbstractItemModel* modell) {
    auto* g = new Kartengitter(eltern);
    g->setObjectName(QString::fromLatin1(objektname));
    g->setModel(modell);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setTabKeyNavigation(false);
    g->setWordWrap(false);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    g->setSortingEnabled(true);
    Zugang(*g, zugang, QStringLiteral("Ein Klick auf einen Spaltenkopf sortiert nach der Spalte."));
    return g;
}

}  // namespace folian
