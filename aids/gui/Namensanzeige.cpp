// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/Namensanzeige.h"

#include <QEvent>
#include <QFontMetrics>

namespace folian {

// Keeps the full name in name_ and derives the visible text from it afresh on a new name, a resize
// or a font change, so a label that grows can show again what was cut.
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
    const QFontMetrics masse = fontMetrics();
    if (masse.horizontalAdvance(name_) <= breite) {
        setText(name_);
        return;
    }
    // The file's own name stays whole when it leaves room for some of its directory.
    const qsizetype schnitt = name_.lastIndexOf(u'/');
    // Leaves out names without a slash (-1) and those whose only slash comes first (0), which have
    // no directory part to shorten.
    if (schnitt > 0) {
        const QString datei = name_.mid(schnitt);
        const int rest = breite - masse.horizontalAdvance(datei);
        // With 200 pixels and a file part of 120, the directory gets 80; if that is narrower than
        // "/tmp…", the whole name is elided instead.
        if (rest >= masse.horizontalAdvance(QStringLiteral("/tmp\u2026"))) {
            setText(masse.elidedText(name_.left(schnitt), Qt::ElideMiddle, rest) + datei);
            return;
        }
    }
    setText(masse.elidedText(name_, Qt::ElideMiddle, breite));
}

}  // namespace folian
