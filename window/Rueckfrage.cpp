// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Rueckfrage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "dienst/Oberflaeche.h"
#include "dienst/QtOberflaeche.h"
#include "dienst/Zugang.h"

namespace folian {

Rueckfrage::Rueckfrage(Oberflaeche& ui, QWidget* eltern, const QString& objektname,
                       const QString& text, const QString& weiter, const QString& zurueck)
    : Dialogbasis(ui, eltern) {
    setObjectName(objektname);
    setWindowTitle(QStringLiteral("Frage?"));
    auto* bild = new QLabel(this);
    const int groesse = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    bild->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this)
                        .pixmap(groesse, groesse));
    bild->setAlignment(Qt::AlignTop);
    Text = new QLabel(Anzeigetext(text), this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setTextFormat(Qt::PlainText);
    Text->setWordWrap(true);
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Text->setMinimumWidth(420);
    Weiter = new QPushButton(weiter, this);
    Weiter->setObjectName(QStringLiteral("Weiter"));
    Zurueck = new QPushButton(zurueck, this);
    Zurueck->setObjectName(QStringLiteral("Zurueck"));
    Zurueck->setDefault(true);
    Zurueck->setAutoDefault(true);
    Weiter->setAutoDefault(false);
    // A screen reader reads the question when the dialog opens and the focus lands on a button.
    Zugang(*this, QStringLiteral("Frage"), Anzeigetext(text));

    auto* oben = new QHBoxLayout;
    oben->addWidget(bild);
    oben->addWidget(Text, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Weiter);
    knoepfe->addWidget(Zurueck);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(oben);
    ganz->addSpacing(8);
    ganz->addLayout(knoepfe);
    ganz->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(Weiter, Zurueck);
    EscapeKnopf(Zurueck);

    Verbinden(Weiter, [this] {
        weiter_ = true;
        accept();
    });
    Verbinden(Zurueck, [this] {
        weiter_ = false;
        reject();
    });
    Zurueck->setFocus();
}

bool Nachfragen(Oberflaeche& ui, QWidget* eltern, const QString& objektname, const QString& text,
                const QString& weiter, const QString& zurueck) {
    Rueckfrage frage(ui, eltern, objektname, text, weiter, zurueck);
    ui.ZeigeModal(frage);
    return frage.Weitergemacht();
}

}  // namespace folian
