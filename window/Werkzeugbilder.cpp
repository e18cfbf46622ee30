// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Werkzeugbilder.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>

namespace folian {

namespace {

// The colours of one picture, taken from the palette when it is painted.
struct Farben {
    QColor strich;  // lines, arrows, symbols: the buttons' text
    QColor papier;  // the face of a card or a sheet: an edit's background
    QColor zart;    // the ruling of a card: half way between the two
};

Farben farbenAus(const QPalette& palette, QIcon::Mode modus) {
    const QPalette::ColorGroup gruppe =
        modus == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    Farben f;
    f.strich = palette.color(gruppe, QPalette::ButtonText);
    f.papier = palette.color(gruppe, QPalette::Base);
    f.zart = QColor::fromRgbF((f.strich.redF() + f.papier.redF()) / 2,
                              (f.strich.greenF() + f.papier.greenF()) / 2,
                              (f.strich.blueF() + f.papier.blueF()) / 2);
    return f;
}

QPen stift(const QColor& farbe, double breite = 1.0) {
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void blatt(QPainter& p, const Farben& f) {
    QPainterPath pfad;
    pfad.moveTo(3.5, 1.5);
    pfad.lineTo(10.5, 1.5);
    pfad.lineTo(13.5, 4.5);
    pfad.lineTo(13.5, 14.5);
    pfad.lineTo(3.5, 14.5);
    pfad.closeSubpath();
    p.setPen(stift(f.strich));
    p.setBrush(f.papier);
    p.drawPath(pfad);
    p.drawPolyline(QPolygonF({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
}

void ordner(QPainter& p, const Farben& f) {
    p.setPen(stift(f.strich));
    p.setBrush(f.zart);
    p.drawPolygon(
        QPolygonF({{1.5, 3.5}, {5.5, 3.5}, {7.0, 5.0}, {13.5, 5.0}, {13.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(f.papier);
    p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
}

void diskette(QPainter& p, const Farben& f) {
    p.setPen(stift(f.strich));
    p.setBrush(f.strich);
    p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
    p.setBrush(f.papier);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(f.strich);
    p.drawRect(QRectF(9, 2.5, 1.5, 3));
}

void karte(QPainter& p, const Farben& f) {
    p.setPen(stift(f.strich));
    p.setBrush(f.papier);
    p.drawRect(QRectF(0.5, 3.5, 13, 10));
    p.drawLine(QPointF(1.5, 5.5), QPointF(12.5, 5.5));
    p.setPen(stift(f.zart));
    for (double y : {8.5, 10.5}) {
        p.drawLine(QPointF(1.5, y), QPointF(12.5, y));
    }
}

void lupe(QPainter& p, const Farben& f) {
    karte(p, f);
    p.setPen(stift(f.strich, 1.4));
    p.setBrush(f.papier);
    p.drawEllipse(QPointF(8.5, 7.5), 3.6, 3.6);
    p.setPen(stift(f.strich, 2.4));
    p.drawLine(QPointF(11.3, 10.3), QPointF(14.8, 13.8));
}

// A sign in the lower right corner of a card, on a disc of paper so that it stands out.
void zeichen(QPainter& p, const Farben& f, bool plus) {
    karte(p, f);
    p.setPen(Qt::NoPen);
    p.setBrush(f.papier);
    p.drawEllipse(QPointF(12, 11.5), 4.3, 4.3);
    p.setPen(QPen(f.strich, 2.2, Qt::SolidLine, plus ? Qt::FlatCap : Qt::RoundCap));
    if (plus) {
        p.drawLine(QPointF(12, 8), QPointF(12, 15));
        p.drawLine(QPointF(8.5, 11.5), QPointF(15.5, 11.5));
    } else {
        p.drawLine(QPointF(9.5, 9), QPointF(14.5, 14));
        p.drawLine(QPointF(14.5, 9), QPointF(9.5, 14));
    }
}

void dreieck(QPainter& p, const Farben& f, bool rechts, double x) {
    p.setPen(stift(f.strich));
    p.setBrush(f.strich);
    if (rechts) {
        p.drawPolygon(QPolygonF({{x, 3}, {x + 6, 8}, {x, 13}}));
    } else {
        p.drawPolygon(QPolygonF({{x + 6, 3}, {x, 8}, {x + 6, 13}}));
    }
}

void balken(QPainter& p, const Farben& f, double x) {
    p.setPen(Qt::NoPen);
    p.setBrush(f.strich);
    p.drawRect(QRectF(x, 3, 2, 10));
}

void zeichnen(QPainter& p, int nummer, const Farben& f) {
    switch (nummer) {
        case 1:
            blatt(p, f);
            break;
        case 2:
            ordner(p, f);
            break;
        case 3:
            diskette(p, f);
            break;
        case 4:
            lupe(p, f);
            break;
        case 5:
            zeichen(p, f, true);
            break;
        case 6:
            zeichen(p, f, false);
            break;
        case 7:
            balken(p, f, 3);
            dreieck(p, f, false, 6);
            break;
        case 8:
            dreieck(p, f, false, 5);
            break;
        case 9:
            dreieck(p, f, true, 5);
            break;
        case 10:
            dreieck(p, f, true, 4);
            balken(p, f, 11);
            break;
        default:
            break;
    }
}

// Paints a picture whenever Qt asks for it, at the size asked for, in the palette of that moment.
class Werkzeugbildmaler : public QIconEngine {
  public:
    explicit Werkzeugbildmaler(int nummer) : nummer_(nummer) {}

    void paint(QPainter* p, const QRect& rechteck, QIcon::Mode modus, QIcon::State) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(rechteck.topLeft());
        p->scale(rechteck.width() / 16.0, rechteck.height() / 16.0);
        zeichnen(*p, nummer_, farbenAus(QGuiApplication::palette(), modus));
        p->restore();
    }

    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        QPixmap bild(groesse);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        paint(&p, QRect(QPoint(0, 0), groesse), modus, zustand);
        return bild;
    }

    QIconEngine* clone() const override { return new Werkzeugbildmaler(nummer_); }
    QString key() const override { return QStringLiteral("Werkzeugbild"); }

  private:
    int nummer_;
};

}  // namespace

QIcon Werkzeugbild(int nummer) {
    return QIcon(new Werkzeugbildmaler(nummer));
}

}  // namespace folian
