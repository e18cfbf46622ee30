// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/gui/Balkenbild.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace folian {

Balkenbild::Balkenbild(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Balkenbild"));
    setAccessibleName(QStringLiteral("Balkenbild"));
    setFocusPolicy(Qt::NoFocus);
}

void Balkenbild::Setzen(std::vector<std::pair<QString, std::int64_t>> balken) {
    balken_ = std::move(balken);
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QStringList teile;
    for (const auto& [name, zahl] : balken_) {
        teile << name + QStringLiteral(": ") + deutsch.toString(static_cast<qlonglong>(zahl));
    }
    setAccessibleDescription(teile.join(QStringLiteral("; ")));
    updateGeometry();
    update();
}

QSize Balkenbild::sizeHint() const {
    const int zeile = fontMetrics().height() + 6;
    return {320, std::max<int>(4, static_cast<int>(balken_.size())) * zeile + 8};
}

QSize Balkenbild::minimumSizeHint() const {
    return {200, 4 * (fontMetrics().height() + 6)};
}

void Balkenbild::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    const QPalette& p = palette();
    maler.fillRect(rect(), p.color(QPalette::Base));
    if (balken_.empty()) {
        return;
    }
    const QFontMetrics masse = fontMetrics();
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    int namenBreite = 0;
    int zahlBreite = 0;
    std::int64_t groesste = 1;
    for (const auto& [name, zahl] : balken_) {
        namenBreite = std::max(namenBreite, masse.horizontalAdvance(name));
        zahlBreite = std::max(
            zahlBreite, masse.horizontalAdvance(deutsch.toString(static_cast<qlonglong>(zahl))));
        groesste = std::max(groesste, zahl);
    }
    // A few pixels more than measured, so that a name that fits is not elided by rounding.
    namenBreite = std::min(namenBreite + 4, width() / 2);
    const int rand = 4;
    const int zeile =
        std::max(masse.height() + 6, (height() - 2 * rand) / static_cast<int>(balken_.size()));
    const int balkenLinks = rand + namenBreite + 8;
    const int balkenPlatz = std::max(10, width() - balkenLinks - zahlBreite - 2 * rand - 6);
    int y = rand;
    for (const auto& [name, zahl] : balken_) {
        const QRect namenFeld(rand, y, namenBreite, zeile);
        maler.setPen(p.color(QPalette::Text));
        maler.drawText(namenFeld, Qt::AlignRight | Qt::AlignVCenter,
                       masse.elidedText(name, Qt::ElideRight, namenBreite));
        const int breite = static_cast<int>(balkenPlatz * zahl / groesste);
        const QRect balken(balkenLinks, y + 3, std::max(breite, zahl > 0 ? 2 : 0), zeile - 6);
        maler.fillRect(balken, p.color(QPalette::Highlight));
        maler.drawText(QRect(balken.right() + 6, y, zahlBreite + 4, zeile),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       deutsch.toString(static_cast<qlonglong>(zahl)));
        y += zeile;
    }
}

}  // namespace folian
