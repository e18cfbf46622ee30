// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Ankerlayout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>
#include <cmath>

namespace folian {

const Anker Anker::Fest{};
const Anker Anker::Breit{0, 1, 0, 0};

Ankerlayout::Ankerlayout(QWidget* flaeche, QSize entwurf) : QLayout(flaeche), entwurf_(entwurf) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

Ankerlayout::~Ankerlayout() {
    while (QLayoutItem* element = takeAt(0)) {
        delete element;
    }
}

void Ankerlayout::Hinzufuegen(QWidget* element, QRect lage, Anker anker) {
    addChildWidget(element);
    plaetze_.append({new QWidgetItem(element), lage, anker});
    element->setGeometry(lage);
    invalidate();
}

QRect Ankerlayout::Lage(QRect lage, Anker anker, QSize groesse) const {
    const int breiter = std::max(0, groesse.width() - entwurf_.width());
    const int hoeher = std::max(0, groesse.height() - entwurf_.height());
    const auto teil = [](double anteil, int mehr) {
        return static_cast<int>(std::lround(anteil * mehr));
    };
    return {lage.x() + teil(anker.links, breiter), lage.y() + teil(anker.oben, hoeher),
            lage.width() + teil(anker.breite, breiter), lage.height() + teil(anker.hoehe, hoeher)};
}

void Ankerlayout::addItem(QLayoutItem* element) {
    // Added without a place (by Qt itself): it stays where its widget stands.
    const QRect lage = element->widget() ? element->widget()->geometry() : QRect();
    plaetze_.append({element, lage, Anker::Fest});
    invalidate();
}

QLayoutItem* Ankerlayout::itemAt(int index) const {
    return index >= 0 && index < plaetze_.size() ? plaetze_[index].element : nullptr;
}

QLayoutItem* Ankerlayout::takeAt(int index) {
    if (index < 0 || index >= plaetze_.size()) {
        return nullptr;
    }
    QLayoutItem* element = plaetze_[index].element;
    plaetze_.removeAt(index);
    invalidate();
    return element;
}

int Ankerlayout::count() const {
    return static_cast<int>(plaetze_.size());
}

QSize Ankerlayout::sizeHint() const {
    return entwurf_;
}

QSize Ankerlayout::minimumSize() const {
    return entwurf_;
}

void Ankerlayout::setGeometry(const QRect& flaeche) {
    QLayout::setGeometry(flaeche);
    for (const Platz& platz : plaetze_) {
        const QRect lage =
            Lage(platz.lage, platz.anker, flaeche.size()).translated(flaeche.topLeft());
        // A widget takes exactly its place: the layout item would bound it to its size hint
        // (an edit to the style's height instead of the drawn 25 pixels).
        if (QWidget* element = platz.element->widget()) {
            element->setGeometry(lage);
        } else {
            platz.element->setGeometry(lage);
        }
    }
}

}  // namespace folian
