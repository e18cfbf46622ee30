// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day names in the head row of a month calendar as the program writes them ("So", "Mo" ...,
// without the full stop of Qt's German abbreviations). Installed on the calendar's table view;
// every other cell is painted as the calendar paints it.

#include <QStyledItemDelegate>

class QCalendarWidget;

namespace folian {

class Wochentagskopf : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit Wochentagskopf(QCalendarWidget& kalender);

    // The program's short name for a day name of the calendar's locale; other texts unchanged.
    QString Kurzname(const QString& text) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    QCalendarWidget& kalender_;
};

// Installs the day names on the calendar; false when the calendar has no table view to put them
// on (the calendar then keeps its own names).
bool WochentagskopfEinsetzen(QCalendarWidget& kalender);

}  // namespace folian
