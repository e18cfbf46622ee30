// SPDX-License-Identifier: GPL-3.0-or-later
// The printer setup: the platform's print dialog on the printer of the run's printer selection,
// shown modally through the user-interface service.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include "dienst/QtOberflaeche.h"
#include "output/gui/Druckerwahl.h"

namespace folian {
namespace {

// Waits in the event loop of the dialog for the print dialog to appear, then hands it to
// `schritt`, which must close it.
void BeimDruckdialog(std::function<void(QPrintDialog&)> schritt, int versuche = 200) {
    QTimer::singleShot(10, [schritt = std::move(schritt), versuche]() mutable {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible()) {
                schritt(*dialog);
                return;
            }
        }
        if (versuche > 0) {
            BeimDruckdialog(std::move(schritt), versuche - 1);
        }
    });
}

TEST(Druckereinstellung, ZeigtDenDruckdialogAufDemDruckerDerWahl) {
    QWidget haupt;
    auto* wahl = new Druckerwahl(&haupt);
    EXPECT_EQ(wahl->objectName(), QStringLiteral("Druckerwahl"));
    QtOberflaeche ui(&haupt);
    const QPageLayout vorher = wahl->Drucker().pageLayout();

    QPrinter* gesehen = nullptr;
    QString titel;
    QString okText;
    BeimDruckdialog([&](QPrintDialog& dialog) {
        gesehen = dialog.printer();
        titel = dialog.windowTitle();
        if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>()) {
            if (QAbstractButton* ok = knoepfe->button(QDialogButtonBox::Ok)) {
                okText = ok->text();
            }
        }
        dialog.reject();
    });
    wahl->Einstellen(ui, &haupt);

    EXPECT_EQ(gesehen, &wahl->Drucker());
    EXPECT_EQ(titel, QStringLiteral("Druckereinrichtung"));
    EXPECT_EQ(okText, QStringLiteral("OK"));
    // Cancelled: the printer selection is as it was.
    EXPECT_TRUE(wahl->Drucker().pageLayout().isEquivalentTo(vorher));
    EXPECT_TRUE(wahl->Drucker().outputFileName().isEmpty());
}

// The setup offers page range, copies and reverse order, and what is confirmed there reaches
// the printer of the run, where the printer text device reads it.
TEST(Druckereinstellung, SeitenbereichExemplareUndReihenfolgeErreichenDenDrucker) {
    QWidget haupt;
    auto* wahl = new Druckerwahl(&haupt);
    QtOberflaeche ui(&haupt);
    bool angeboten = false;
    BeimDruckdialog([&](QPrintDialog& dialog) {
        auto* bereich = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* von = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
        auto* bis = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
        auto* kopien = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        auto* umgekehrt = dialog.findChild<QCheckBox*>(QStringLiteral("reverse"));
        if (!bereich || !von || !bis || !kopien || !umgekehrt) {
            ADD_FAILURE() << "Bedienelement fehlt";
            dialog.reject();
            return;
        }
        angeboten = bereich->isEnabled() && kopien->isEnabled() && umgekehrt->isEnabled();
        bereich->setChecked(true);
        bis->setValue(3);
        von->setValue(2);
        kopien->setValue(2);
        umgekehrt->setChecked(true);
        dialog.accept();
    });
    wahl->Einstellen(ui, &haupt);
    EXPECT_TRUE(angeboten);
    const QPrinter& d = wahl->Drucker();
    EXPECT_EQ(d.printRange(), QPrinter::PageRange);
    EXPECT_EQ(d.fromPage(), 2);
    EXPECT_EQ(d.toPage(), 3);
    EXPECT_EQ(d.copyCount(), 2);
    EXPECT_EQ(d.pageOrder(), QPrinter::LastPageFirst);
}

}  // namespace
}  // namespace folian
