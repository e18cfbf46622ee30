// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/gui/Nachschlagefortschritt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace folian {

Nachschlagefortschritt::Nachschlagefortschritt(QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Nachschlagefortschritt"));
    setWindowTitle(QStringLiteral("Nachschlagen"));
    setWindowModality(Qt::WindowModal);
    Stand = new QLabel(QStringLiteral("Nachschlagen …"), this);
    Stand->setObjectName(QStringLiteral("Stand"));
    Stand->setMinimumWidth(320);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(CancelBtn, &QPushButton::clicked, &Abbruch, &Abbruchsignal::Abbrechen);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(CancelBtn);
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(Stand);
    ganz->addLayout(knoepfe);
    ganz->setSizeConstraint(QLayout::SetFixedSize);
}

Nachschlageergebnis Nachschlagefortschritt::Ausfuehren(Nachschlageauftrag auftrag) {
    auftrag.abbruch = &Abbruch;
    auftrag.schritt = [this](const QString& quelle) {
        Stand->setText(QStringLiteral("Frage %1 …").arg(quelle));
        Stand->setAccessibleName(Stand->text());
        QApplication::processEvents();
    };
    show();
    CancelBtn->setFocus();
    QApplication::processEvents();
    Nachschlageergebnis ergebnis = IsbnNachschlagen(auftrag);
    hide();
    return ergebnis;
}

void Nachschlagefortschritt::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Escape) {
        CancelBtn->click();
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void Nachschlagefortschritt::closeEvent(QCloseEvent* ereignis) {
    // The close box cancels as the button does; the window goes when the lookup has ended.
    Abbruch.Abbrechen();
    ereignis->ignore();
}

}  // namespace folian
