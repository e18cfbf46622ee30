// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Werkzeugbilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace folian {

namespace {

const QColor Umriss(40, 40, 40);
const QColor Kartenfarbe(255, 250, 215);
const QColor Pfeilfarbe(30, 70, 160);

void blatt(QPainter& p) {
    QPainterPath pfad;
    pfad.moveTo(3.5, 1.5);
    pfad.lineTo(10.5, 1.5);
    pfad.lineTo(13.5, 4.5);
    pfad.lineTo(13.5, 14.5);
    pfad.lineTo(3.5, 14.5);
    pfad.closeSubpath();
    p.setPen(QPen(Umriss, 1));
    p.setBrush(Qt::white);
    p.drawPath(pfad);
    p.drawPolyline(QPolygonF({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
}

void ordner(QPainter& p) {
    p.setPen(QPen(Umriss, 1));
    p.setBrush(QColor(230, 190, 60));
    p.drawPolygon(
        QPolygonF({{1.5, 3.5}, {5.5, 3.5}, {7.0, 5.0}, {13.5, 5.0}, {13.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(QColor(250, 215, 90));
    p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
}

void diskette(QPainter& p) {
    p.setPen(QPen(Umriss, 1));
    p.setBrush(QColor(50, 90, 170));
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(QRectF(9, 2.5, 1.5, 3));
}

void karte(QPainter& p) {
    p.setPen(QPen(Umriss, 1));
    p.setBrush(Kartenfarbe);
    p.drawRect(QRectF(0.5, 3.5, 13, 10));
    p.setPen(QPen(QColor(200, 80, 80), 1));
    p.drawLine(QPointF(1.5, 5.5), QPointF(12.5, 5.5));
    p.setPen(QPen(QColor(120, 140, 200), 1));
    for (double y : {8.5, 10.5}) {
        p.drawLine(QPointF(1.5, y), QPointF(12.5, y));
    }
}

void lupe(QPainter& p) {
    karte(p);
    p.setPen(QPen(Umriss, 1.2));
    p.setBrush(QColor(210, 235, 255, 220));
    p.drawEllipse(QPointF(8.5, 7.5), 3.6, 3.6);
    p.setPen(QPen(QColor(110, 60, 20), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.3, 10.3), QPointF(14.8, 13.8));
}

void plus(QPainter& p) {
    karte(p);
    p.setPen(QPen(QColor(20, 140, 40), 2.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(12, 7.5), QPointF(12, 15.5));
    p.drawLine(QPointF(8, 11.5), QPointF(16, 11.5));
}

void kreuz(QPainter& p) {
    karte(p);
    p.setPen(QPen(QColor(200, 20, 20), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 8), QPointF(15, 14));
    p.drawLine(QPointF(15, 8), QPointF(9, 14));
}

void dreieck(QPainter& p, bool rechts, double x) {
    p.setPen(QPen(Pfeilfarbe.darker(130), 1));
    p.setBrush(Pfeilfarbe);
    if (rechts) {
        p.drawPolygon(QPolygonF({{x, 3}, {x + 6, 8}, {x, 13}}));
    } else {
        p.drawPolygon(QPolygonF({{x + 6, 3}, {x, 8}, {x + 6, 13}}));
    }
}

void balken(QPainter& p, double x) {
    p.setPen(Qt::NoPen);
    p.setBrush(Pfeilfarbe);
    p.drawRect(QRectF(x, 3, 2, 10));
}

void zeichnen(QPainter& p, int nummer) {
    switch (nummer) {
        case 1:
            blatt(p);
            break;
        case 2:
            ordner(p);
            break;
        case 3:
            diskette(p);
            break;
        case 4:
            lupe(p);
            break;
        case 5:
            plus(p);
            break;
        case 6:
            kreuz(p);
            break;
        case 7:
            balken(p, 3);
            dreieck(p, false, 6);
            break;
        case 8:
            dreieck(p, false, 5);
            break;
        case 9:
            dreieck(p, true, 5);
            break;
        case 10:
            dreieck(p, true, 4);
            balken(p, 11);
            break;
        default:
            break;
    }
}

QPixmap bild(int nummer, int groesse) {
    QPixmap pixmap(groesse, groesse);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(groesse / 16.0, groesse / 16.0);
    zeichnen(p, nummer);
    return pixmap;
}

}  // namespace

QIcon Werkzeugbild(int nummer) {
    QIcon icon;
    icon.addPixmap(bild(nummer, 16));
    icon.addPixmap(bild(nummer, 32));
    return icon;
}

}  // namespace folian
