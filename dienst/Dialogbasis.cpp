// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Dialogbasis.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include "dienst/Fehlerfang.h"
#include "dienst/Zentrieren.h"

namespace folian {

Dialogbasis::Dialogbasis(Oberflaeche& ui, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui_(ui) {}

void Dialogbasis::Clientgroesse(int breite, int hoehe) {
    setFixedSize(breite, hoehe);
}

void Dialogbasis::Knopfreihe(QWidget* vorher, QAbstractButton* ok, QAbstractButton* abbruch,
                             QAbstractButton* hilfe) {
    setTabOrder(vorher, ok);
    setTabOrder(ok, abbruch);
    setTabOrder(abbruch, hilfe);
    EscapeKnopf(abbruch);
}

void Dialogbasis::Verbinden(QAbstractButton* knopf, std::function<void()> handler) {
    connect(knopf, &QAbstractButton::clicked, this,
            [this, handler = std::move(handler)] { BefehlAusfuehren(ui_, handler); });
}

void Dialogbasis::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        if (escapeKnopf_ && escapeKnopf_->isEnabled()) {
            escapeKnopf_->click();
        }
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void Dialogbasis::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    if (!ereignis->spontaneous()) {
        BildschirmMitte(*this);
    }
}

}  // namespace folian
