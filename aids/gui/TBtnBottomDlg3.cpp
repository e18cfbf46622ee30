// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/TBtnBottomDlg3.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <chrono>

#include "aids/Kalender.h"
#include "aids/gui/Wochentagskopf.h"
#include "dienst/Dialogteile.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"

namespace folian {

namespace {

// Names for the calendar and the parts Qt builds into it that have no caption of their own:
// the month arrows, the year field and the table of days.
void kalenderBenennen(QCalendarWidget& kalender) {
    Zugang(kalender, QStringLiteral("Kalender"), QStringLiteral("Der Monat des heutigen Tages."));
    const auto benennen = [&kalender](const char* teil, const char* name) {
        // The parts are found by the object names Qt gives them inside the calendar. Where a name
        // finds nothing, the part goes without a label and the others are still handled.
        if (auto* element = kalender.findChild<QWidget*>(QString::fromLatin1(teil))) {
            Zugang(*element, QString::fromUtf8(name));
        }
    };
    benennen("qt_calendar_prevmonth", "Vorheriger Monat");
    benennen("qt_calendar_nextmonth", "N\u00E4chster Monat");
    benennen("qt_calendar_yearedit", "Jahr");
    benennen("qt_calendar_calendarview", "Tage des Monats");
}

}  // namespace

TBtnBottomDlg3::TBtnBottomDlg3(Oberflaeche& ui, QWidget* eltern, Datumsquelle heute)
    : Dialogbasis(ui, eltern), heute_(std::move(heute)) {
    setObjectName(QStringLiteral("BtnBottomDlg3"));
    setWindowTitle(QString::fromUtf8(KalenderTitel));
    setFont(MsSansSerif(11, true));
    Clientgroesse(305, 283);

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 289, 20);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(Arial(15));
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);

    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setGeometry(8, 34, 289, 203);
    Calendar1->setFont(MsSansSerif(11, false));
    Calendar1->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // The weeks begin as the calendar's locale has it: on Monday in German.
    Calendar1->setFirstDayOfWeek(Calendar1->locale().firstDayOfWeek());
    // Qt paints the weekend in a fixed red, which hardly shows on a dark theme; all days take
    // the palette's text colour.
    for (const Qt::DayOfWeek tag : {Qt::Saturday, Qt::Sunday}) {
        Calendar1->setWeekdayTextFormat(tag, QTextCharFormat());
    }
    Calendar1->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setGridVisible(true);
    WochentagskopfEinsetzen(*Calendar1);
    kalenderBenennen(*Calendar1);

    OKBtn = KnopfAnlegen(*this, "OKBtn", QStringLiteral("OK"), {114, 248, 77, 27}, true);

    EscapeKnopf(OKBtn);
    Verbinden(OKBtn, [this] { OKBtnClick(); });

    FormCreate();
}

void TBtnBottomDlg3::FormCreate() {
    const QDate datum = heute_();
    // QDate and chrono both count months and days from 1, so the numbers pass unchanged: 5 March
    // 2024 becomes 2024, 3, 5. The casts are there because chrono takes month and day as unsigned.
    const std::chrono::year_month_day tag{std::chrono::year(datum.year()),
                                          std::chrono::month(static_cast<unsigned>(datum.month())),
                                          std::chrono::day(static_cast<unsigned>(datum.day()))};
    Label1->setText(QString::fromStdString(KalenderUeberschrift(tag)));
}

void TBtnBottomDlg3::OKBtnClick() {
    accept();
}

void TBtnBottomDlg3::showEvent(QShowEvent* ereignis) {
    Dialogbasis::showEvent(ereignis);
    // The calendar opens on today, whatever month was looked at last time.
    const QDate datum = heute_();
    // The date is asked for again here, so a dialog created on 31 March and shown on 1 April
    // selects 1 April, while Label1 keeps the text from its creation.
    Calendar1->setSelectedDate(datum);
    // Needed besides the selection: when today is already selected, setting it again does not turn
    // the page back from a month the user leafed to.
    Calendar1->setCurrentPage(datum.year(), datum.month());
    OKBtn->setFocus(Qt::OtherFocusReason);
}

}  // namespace folian
