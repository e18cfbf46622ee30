// SPDX-License-Identifier: GPL-3.0-or-later
// The card form is reachable by keyboard alone: Tab runs from the first tool button through the
// tool bar, the mark and the field edits in the order of the form, and back to the start.
#include <QApplication>
#include <QCheckBox>
#include <QStringList>
#include <QtTest/QTest>
#include <algorithm>

#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

// The tab order of the card window: the ten tool buttons, the mark, then the edits from Titel
// to Verlam (Jahr is Edit1, between ISBN and Auflage).
QStringList Reihenfolge(bool mitSichern) {
    QStringList namen;
    for (int i = 1; i <= 10; ++i) {
        if (i != 3 || mitSichern) {
            namen << QStringLiteral("BitBtn%1").arg(i);
        }
    }
    namen << QStringLiteral("CheckBox1");
    for (const int edit : {2, 3, 4, 5, 6, 7, 8, 9, 1, 10, 11, 12, 13, 14, 15, 16, 17}) {
        namen << QStringLiteral("Edit%1").arg(edit);
    }
    return namen;
}

class TabReihenfolge : public Fenstertest {
  protected:
    // Presses `taste` `anzahl` times from the current focus and records where the focus goes.
    QStringList Druecken(Qt::Key taste, Qt::KeyboardModifiers mod, qsizetype anzahl) {
        QStringList besucht;
        for (qsizetype i = 0; i < anzahl; ++i) {
            QWidget* fokus = QApplication::focusWidget();
            if (!fokus) {
                ADD_FAILURE() << "kein Element hat den Fokus";
                break;
            }
            QTest::keyClick(fokus, taste, mod);
            besucht << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                    : QString());
        }
        return besucht;
    }

    void AmAnfang() {
        BitBtn(1).setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), &BitBtn(1));
    }
};

TEST_F(TabReihenfolge, TabLaeuftDurchWerkzeugleisteMarkeUndFelderUndZurueckZumAnfang) {
    Form().SicherungFreigeben(true);
    AmAnfang();
    const QStringList erwartet = Reihenfolge(true);
    // From BitBtn1 through every control once, then back to BitBtn1.
    QStringList gefolgt = Druecken(Qt::Key_Tab, Qt::NoModifier, erwartet.size());
    EXPECT_EQ(gefolgt, erwartet.mid(1) << QStringLiteral("BitBtn1"));
}

TEST_F(TabReihenfolge, UmschaltTabLaeuftRueckwaerts) {
    Form().SicherungFreigeben(true);
    AmAnfang();
    QStringList rueckwaerts = Reihenfolge(true);
    std::reverse(rueckwaerts.begin(), rueckwaerts.end());
    // From BitBtn1 backwards: Edit17 first, BitBtn1 last.
    const QStringList gefolgt = Druecken(Qt::Key_Backtab, Qt::ShiftModifier, rueckwaerts.size());
    EXPECT_EQ(gefolgt, rueckwaerts.mid(0, rueckwaerts.size() - 1) << QStringLiteral("BitBtn1"));
}

TEST_F(TabReihenfolge, GesperrterSicherungsknopfWirdUebersprungen) {
    ASSERT_FALSE(Form().SicherungFreigegeben());
    AmAnfang();
    const QStringList erwartet = Reihenfolge(false);
    EXPECT_EQ(Druecken(Qt::Key_Tab, Qt::NoModifier, erwartet.size()),
              erwartet.mid(1) << QStringLiteral("BitBtn1"));
}

TEST_F(TabReihenfolge, LeertasteBedientWerkzeugknopfUndMarke) {
    // A keyboard user reaches a command through its tool button: Space on BitBtn7 (first card)
    // runs the command, which without a card file answers with the no-file guard.
    ui.ErwarteHinweis(QString::fromUtf8(
        "Achtung!\r\rEs befindet sich noch keine Datei im Speicher. Bitte neu anlegen oder eine "
        "vorhandene Datei öffnen."));
    BitBtn(7).setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&BitBtn(7), Qt::Key_Space);
    EXPECT_TRUE(ui.AllesErledigt());

    Form().CheckBox1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Form().CheckBox1, Qt::Key_Space);
    EXPECT_TRUE(Form().CheckBox1->isChecked());
}

}  // namespace
}  // namespace folian::test
