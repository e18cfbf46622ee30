#include "Namensanzeige.h"

#include <QEvent>
#include <QFontMetrics>

namespace folian {

Namensanzeige::Namensanzeige(QWidget* eltern) : QLabel(eltern) {
    setTextFormat(Qt::PlainText);
}

void Namensanzeige::NameSetzen(const QString& name) {
    name_ = name;
    setToolTip(name);
    kuerzen();
}

void Namensanzeige::resizeEvent(QResizeEvent* ereignis) {
    QLabel::resizeEvent(ereignis);
    kuerzen();
}

void Namensanzeige::changeEvent(QEvent* ereignis) {
    QLabel::changeEvent(ereignis);
    if (ereignis->type() == QEvent::FontChange) {
        kuerzen();
    }
}

void Namensanzeige::kuerzen() {
    const int breite = contentsRect().width();
    setText(fontMetrics().elidedText(name_, Qt::ElideMiddle, breite));
}

}  // namespace folian
