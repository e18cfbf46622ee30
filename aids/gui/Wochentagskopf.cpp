// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/Wochentagskopf.h"

#include <QCalendarWidget>
#include <QTableView>

#include "aids/Kalender.h"

namespace folian {

Wochentagskopf::Wochentagskopf(QCalendarWidget& kalender)
    : QStyledItemDelegate(&kalender), kalender_(kalender) {}

QString Wochentagskopf::Kurzname(const QString& text) const {
    const QLocale ort = kalender_.locale();
    for (int tag = 1; tag <= 7; ++tag) {
        if (text == ort.dayName(tag, QLocale::ShortFormat)) {
            // Qt counts Monday 1 ... Sunday 7; the names are kept from Sunday on.
            return QString::fromUtf8(KurzeTagesnamen[static_cast<std::size_t>(tag % 7)]);
        }
    }
    return text;
}

void Wochentagskopf::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const bool kopfzeile = index.row() == 0 && kalender_.horizontalHeaderFormat() !=
                                                   QCalendarWidget::NoHorizontalHeader;
    if (kopfzeile) {
        option->text = Kurzname(option->text);
    }
}

bool WochentagskopfEinsetzen(QCalendarWidget& kalender) {
    auto* tabelle = kalender.findChild<QTableView*>();
    if (!tabelle) {
        return false;
    }
    tabelle->setItemDelegate(new Wochentagskopf(kalender));
    return true;
}

}  // namespace folian
