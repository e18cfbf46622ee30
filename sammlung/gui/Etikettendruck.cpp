// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/gui/Etikettendruck.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "dienst/Qttext.h"
#include "sammlung/QrCode.h"

namespace folian {

namespace {

// The largest font of `punkte` downwards in which `text` fits into `platz` on `zeilen` lines.
QFont passend(const QString& text, const QRectF& platz, int zeilen, double punkte, bool fett,
              QPaintDevice* geraet) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(fett);
    for (double p = punkte; p >= 5.0; p -= 0.5) {
        f.setPointSizeF(p);
        const QFontMetricsF m(f, geraet);
        const QRectF noetig =
            m.boundingRect(QRectF(0, 0, platz.width(), 1e6), Qt::TextWordWrap, text);
        if (noetig.height() <= std::min(platz.height(), zeilen * m.lineSpacing()) + 0.5 &&
            noetig.width() <= platz.width() + 0.5) {
            return f;
        }
    }
    return f;
}

void etikettZeichnen(Seitendruck& druck, const Etikettinhalt& e, double x, double y, double breite,
                     double hoehe, bool qr) {
    QPainter& maler = druck.Maler();
    double textLinks = x + Etikettenrand;
    const double innen = hoehe - 2 * Etikettenrand;
    if (qr) {
        const QString isbn = ZuQString(e.isbn).trimmed();
        if (const auto code = QrCodeAus(isbn.toStdString())) {
            // As large as the label is high, at most 25 mm; whole device pixels per module.
            const double seite = std::min({innen, 25.0, breite / 2});
            const double modul = std::floor(druck.Pixel(seite) / code->groesse);
            const double links = druck.Pixel(x + Etikettenrand);
            const double oben =
                druck.Pixel(y + Etikettenrand) + (druck.Pixel(innen) - modul * code->groesse) / 2;
            for (int r = 0; r < code->groesse; ++r) {
                for (int s = 0; s < code->groesse; ++s) {
                    if (code->Dunkel(s, r)) {
                        maler.fillRect(QRectF(links + s * modul, oben + r * modul, modul, modul),
                                       Qt::black);
                    }
                }
            }
            textLinks += druck.Millimeter(modul * code->groesse) + 2;
        }
    }
    const double textBreite = x + breite - Etikettenrand - textLinks;
    const QRectF gesamt = druck.Rechteck(textLinks, y + Etikettenrand, textBreite, innen);
    const QString standort = ZuQString(e.standort).trimmed();
    QFont klein(QStringLiteral("Liberation Sans"));
    klein.setPointSizeF(std::clamp(hoehe / 4.0, 6.0, 9.0));
    const QFontMetricsF kleinMasse(klein, maler.device());
    const double standortHoehe = standort.isEmpty() ? 0 : kleinMasse.lineSpacing();
    const QRectF oben(gesamt.left(), gesamt.top(), gesamt.width(), gesamt.height() - standortHoehe);
    const QString mc = ZuQString(e.matchCode).trimmed();
    maler.setPen(Qt::black);
    maler.setFont(passend(mc, oben, 3, std::clamp(hoehe / 3.0, 7.0, 12.0), true, maler.device()));
    maler.drawText(oben, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, mc);
    if (!standort.isEmpty()) {
        maler.setFont(klein);
        maler.drawText(
            QRectF(gesamt.left(), gesamt.bottom() - standortHoehe, gesamt.width(), standortHoehe),
            Qt::AlignLeft | Qt::AlignBottom,
            kleinMasse.elidedText(standort, Qt::ElideRight, gesamt.width()));
    }
}

}  // namespace

void DruckeEtiketten(const std::vector<Etikettinhalt>& etiketten, const Etikettenwahl& wahl,
                     Seitendruck& druck) {
    const Etikettenbogen& bogen = Etikettenboegen().at(wahl.bogen);
    int seite = 0;
    for (std::size_t i = 0; i < etiketten.size(); ++i) {
        const Etikettlage l =
            EtikettLage(bogen, wahl.anfang, static_cast<int>(i), wahl.versatzX, wahl.versatzY);
        while (seite < l.bogen) {
            druck.NeueSeite();
            ++seite;
        }
        etikettZeichnen(druck, etiketten[i], l.x, l.y, bogen.breite, bogen.hoehe, wahl.qrCode);
    }
}

}  // namespace folian
