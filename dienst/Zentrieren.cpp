// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Zentrieren.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace folian {

void BildschirmMitte(QWidget& fenster) {
    QScreen* schirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    if (!schirm) {
        return;
    }
    const QRect flaeche = schirm->availableGeometry();
    // The frame is known once the window manager has decorated the window; before that the
    // client size stands for it.
    const QSize groesse = fenster.frameGeometry().size().expandedTo(fenster.size());
    fenster.move(flaeche.x() + (flaeche.width() - groesse.width()) / 2,
                 flaeche.y() + (flaeche.height() - groesse.height()) / 2);
}

}  // namespace folian
