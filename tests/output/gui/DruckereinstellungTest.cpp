// The printer setup: the platform's print dialog on the printer of the run's printer selection,
// shown modally through the user-interface service.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "Druckerwahl.h"
#include "QtOberflaeche.h"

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

}  // namespace
}  // namespace folian
