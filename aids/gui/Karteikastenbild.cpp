// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/Karteikastenbild.h"

#include <QPainter>
#include <QPainterPath>

namespace folian {

QPixmap Karteikastenbild(qreal pixelverhaeltnis) {
    const int seite = KarteikastenbildGroesse;
    QPixmap bild(QSize(seite, seite) * pixelverhaeltnis);
    bild.setDevicePixelRatio(pixelverhaeltnis);
    bild.fill(Qt::transparent);

    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    const QColor linie(40, 40, 40);

    // Three cards standing in the box, each a little higher and further back than the next;
    // the front one carries a tab and two lines of writing.
    const struct {
        QRectF rechteck;
        QColor farbe;
    } karten[] = {
        {QRectF(6.5, 4.5, 21, 16), QColor(255, 243, 196)},
        {QRectF(8.5, 7.5, 21, 14), QColor(214, 232, 255)},
        {QRectF(4.5, 10.5, 21, 12), QColor(255, 255, 255)},
    };
    maler.setPen(QPen(linie, 1));
    for (const auto& karte : karten) {
        maler.setBrush(karte.farbe);
        maler.drawRect(karte.rechteck);
    }
    maler.setBrush(QColor(255, 255, 255));
    maler.drawRect(QRectF(8.5, 8.5, 6, 2));
    maler.setPen(QPen(QColor(90, 110, 160), 1));
    maler.drawLine(QPointF(7, 14.5), QPointF(22, 14.5));
    maler.drawLine(QPointF(7, 17.5), QPointF(18, 17.5));

    // The box: an open wooden case in front of the cards, with a label holder.
    QPainterPath kasten;
    kasten.moveTo(1.5, 18.5);
    kasten.lineTo(31.5, 18.5);
    kasten.lineTo(29.5, 31.5);
    kasten.lineTo(3.5, 31.5);
    kasten.closeSubpath();
    QLinearGradient holz(0, 18, 0, 32);
    holz.setColorAt(0.0, QColor(196, 128, 64));
    holz.setColorAt(1.0, QColor(139, 82, 36));
    maler.setPen(QPen(linie, 1));
    maler.setBrush(holz);
    maler.drawPath(kasten);
    maler.setBrush(QColor(235, 235, 225));
    maler.drawRect(QRectF(12.5, 22.5, 8, 5));
    maler.setPen(QPen(linie, 1));
    maler.drawLine(QPointF(14, 25), QPointF(19, 25));
    maler.end();
    return bild;
}

}  // namespace folian
