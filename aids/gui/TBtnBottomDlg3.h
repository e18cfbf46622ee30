// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calendar BtnBottomDlg3 ("Kalender"): the label Label1 with the month name and the
// two-digit year of the day the program started, above the month calendar Calendar1 (weeks
// starting as the German locale has it, on Monday, German day and month names) and the button
// OKBtn, which only closes the
// dialog. The calendar opens on today's month with today selected; nothing chosen in it is taken
// over anywhere.
//
// The dialog asks `heute` for the date, so that a test can give it a fixed one.

#include <QDate>
#include <functional>

#include "dienst/Dialogbasis.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace folian {

class TBtnBottomDlg3 : public Dialogbasis {
    Q_OBJECT
  public:
    using Datumsquelle = std::function<QDate()>;

    explicit TBtnBottomDlg3(Oberflaeche& ui, QWidget* eltern = nullptr,
                            Datumsquelle heute = &QDate::currentDate);

    QLabel* Label1;
    QCalendarWidget* Calendar1;
    QPushButton* OKBtn;

    // Run once when the dialog is created: sets Label1 from the date of that moment.
    void FormCreate();
    void OKBtnClick();

  protected:
    void showEvent(QShowEvent* ereignis) override;

  private:
    Datumsquelle heute_;
};

}  // namespace folian
