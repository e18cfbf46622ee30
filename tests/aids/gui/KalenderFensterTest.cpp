// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar: its label from the date, the month calendar with the German week (Monday first)
// and German day names, opening on today, and the command without a card file.
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "aids/gui/TBtnBottomDlg3.h"
#include "aids/gui/Wochentagskopf.h"
#include "tests/aids/gui/Hilfsmittelfenster.h"

namespace folian::test {
namespace {

class KalenderFensterTest : public Hilfsmitteltest {};

const QStringList Monate{
    QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("M\u00E4rz"),
    QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
    QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};

TEST_F(KalenderFensterTest, DieUeberschriftAm24Dezember1995LautetDezember95) {
    TBtnBottomDlg3 dialog(ui, nullptr, [] { return QDate(1995, 12, 24); });
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Dezember 95"));
    EXPECT_EQ(dialog.Label1->width(), 289);
    EXPECT_TRUE(dialog.Label1->alignment() & Qt::AlignHCenter);

    dialog.show();
    EXPECT_EQ(dialog.Calendar1->selectedDate(), QDate(1995, 12, 24));
    EXPECT_EQ(dialog.Calendar1->yearShown(), 1995);
    EXPECT_EQ(dialog.Calendar1->monthShown(), 12);
    EXPECT_LT(dialog.Label1->geometry().bottom(), dialog.Calendar1->geometry().top());
    dialog.hide();
}

TEST_F(KalenderFensterTest, DieUeberschriftWirdNurBeimErzeugenGebildet) {
    QDate heute(2000, 3, 31);
    TBtnBottomDlg3 dialog(ui, nullptr, [&heute] { return heute; });
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("M\u00E4rz 00"));
    heute = QDate(2000, 4, 1);  // midnight passes while the program runs
    dialog.show();
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("M\u00E4rz 00"));
    EXPECT_EQ(dialog.Calendar1->selectedDate(), QDate(2000, 4, 1));
    dialog.hide();
}

TEST_F(KalenderFensterTest, DieWocheBeginntWieImDeutschenAmMontagMitDeutschenKurznamen) {
    TBtnBottomDlg3 dialog(ui, nullptr, [] { return QDate(1995, 12, 24); });
    EXPECT_EQ(dialog.Calendar1->firstDayOfWeek(), Qt::Monday);
    // No day in a colour of its own: the palette's text colour serves light and dark themes.
    for (int tag = Qt::Monday; tag <= Qt::Sunday; ++tag) {
        EXPECT_EQ(dialog.Calendar1->weekdayTextFormat(static_cast<Qt::DayOfWeek>(tag))
                      .foreground()
                      .style(),
                  Qt::NoBrush)
            << tag;
    }
    auto* tabelle = dialog.Calendar1->findChild<QTableView*>();
    ASSERT_NE(tabelle, nullptr);
    auto* kopf = dynamic_cast<Wochentagskopf*>(tabelle->itemDelegate());
    ASSERT_NE(kopf, nullptr);
    QStringList namen;
    for (int spalte = 0; spalte < tabelle->model()->columnCount(); ++spalte) {
        namen << kopf->Kurzname(tabelle->model()->index(0, spalte).data().toString());
    }
    EXPECT_EQ(namen, (QStringList{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
    // 24 December 1995 was a Sunday: it stands in the last column.
    dialog.show();
    EXPECT_EQ(dialog.Calendar1->selectedDate().dayOfWeek(), Qt::Sunday);
    dialog.hide();
}

TEST_F(KalenderFensterTest, OeffnetOhneKarteiAufHeuteUndOKSchliesst) {
    const QDate heute = QDate::currentDate();
    const QString erwartet = Monate.at(heute.month() - 1) + u' ' +
                             QStringLiteral("%1").arg(heute.year() % 100, 2, 10, QChar(u'0'));
    for (int mal = 0; mal < 2; ++mal) {
        ImDialog<TBtnBottomDlg3>("BtnBottomDlg3", [&](TBtnBottomDlg3& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Kalender"));
            EXPECT_EQ(d.Label1->text(), erwartet);
            EXPECT_EQ(d.Calendar1->selectedDate(), heute);
            EXPECT_EQ(d.Calendar1->monthShown(), heute.month());
            d.Calendar1->setCurrentPage(1990, 1);  // looked at another month
            d.Calendar1->setSelectedDate(QDate(1990, 1, 5));
            d.OKBtn->click();
        });
        Waehlen("Kalender1");
    }
    EXPECT_EQ(kartei.Datendatei, std::string());
}

}  // namespace
}  // namespace folian::test
