// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Feldrahmen.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace folian {

namespace {

class Feldrahmenstil : public QProxyStyle {
  public:
    // A style of the application's kind (the one -style or the desktop chose), so that the edit
    // looks as every other edit but for its outer line.
    Feldrahmenstil() : QProxyStyle(QApplication::style()->name()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* maler,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, maler, widget);
        const bool edit = element == PE_PanelLineEdit && !option->state.testFlag(State_HasFocus);
        if (!edit && element != PE_IndicatorCheckBox) {
            return;
        }
        const auto* rahmen = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (edit && rahmen && rahmen->lineWidth <= 0) {
            return;  // an edit without a frame
        }
        const QColor text = option->palette.color(QPalette::WindowText);
        const QColor grund = option->palette.color(QPalette::Window);
        const QColor linie =
            QColor::fromRgbF((text.redF() + grund.redF()) / 2, (text.greenF() + grund.greenF()) / 2,
                             (text.blueF() + grund.blueF()) / 2);
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        maler->setPen(QPen(linie, 1));
        maler->setBrush(Qt::NoBrush);
        maler->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        maler->restore();
    }
};

}  // namespace

void Feldrahmen(QWidget& element) {
    // One style for all of them; it lives as long as the application.
    static QPointer<Feldrahmenstil> stil;
    if (!stil) {
        stil = new Feldrahmenstil;
        stil->setParent(qApp);
    }
    element.setStyle(stil);
}

}  // namespace folian
