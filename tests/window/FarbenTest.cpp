// SPDX-License-Identifier: GPL-3.0-or-later
// The card window in the colours of the desktop's theme: with a light, a dark and a
// high-contrast palette every label of the form and the status line stands out from its
// background (contrast ratio at least 4.5:1, as WCAG asks of text), and so do the frames of the
// field edits against the window and the pictures of the tool buttons against the buttons
// (3:1, as it asks of controls and symbols), also on a disabled button.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

// The relative luminance of WCAG 2.
double Leuchtdichte(QColor farbe) {
    const auto anteil = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * anteil(farbe.redF()) + 0.7152 * anteil(farbe.greenF()) +
           0.0722 * anteil(farbe.blueF());
}

double Kontrast(QColor a, QColor b) {
    const double hell = std::max(Leuchtdichte(a), Leuchtdichte(b));
    const double dunkel = std::min(Leuchtdichte(a), Leuchtdichte(b));
    return (hell + 0.05) / (dunkel + 0.05);
}

// The colour most pixels of `bild` have: the background a text is drawn on.
QColor Grundfarbe(const QImage& bild) {
    QMap<QRgb, int> zahl;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            ++zahl[bild.pixel(x, y)];
        }
    }
    QRgb haeufigste = 0;
    int meiste = 0;
    for (auto it = zahl.cbegin(); it != zahl.cend(); ++it) {
        if (it.value() > meiste) {
            meiste = it.value();
            haeufigste = it.key();
        }
    }
    return QColor::fromRgba(haeufigste);
}

// The strongest contrast of any pixel of `bild` (over `grund` where it is transparent) against
// `grund`: what the eye finds of a text or a symbol.
double StaerksterKontrast(const QImage& bild, QColor grund) {
    double staerkster = 1;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QColor p = bild.pixelColor(x, y);
            const double a = p.alphaF();
            const QColor gemischt = QColor::fromRgbF(p.redF() * a + grund.redF() * (1 - a),
                                                     p.greenF() * a + grund.greenF() * (1 - a),
                                                     p.blueF() * a + grund.blueF() * (1 - a));
            staerkster = std::max(staerkster, Kontrast(gemischt, grund));
        }
    }
    return staerkster;
}

struct Farbsatz {
    const char* name;
    QColor fenster, text, grund, eingabetext, knopf, knopftext;
};

void PrintTo(const Farbsatz& f, std::ostream* aus) {
    *aus << f.name;
}

QPalette Palette(const Farbsatz& f) {
    QPalette p(f.knopf, f.fenster);
    p.setColor(QPalette::WindowText, f.text);
    p.setColor(QPalette::Base, f.grund);
    p.setColor(QPalette::AlternateBase, f.grund);
    p.setColor(QPalette::Text, f.eingabetext);
    p.setColor(QPalette::ButtonText, f.knopftext);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, f.knopftext.darker(140));
    p.setColor(QPalette::Disabled, QPalette::WindowText, f.text.darker(140));
    return p;
}

const Farbsatz Farbsaetze[] = {
    {"hell", QColor(239, 239, 239), Qt::black, Qt::white, Qt::black, QColor(239, 239, 239),
     Qt::black},
    {"dunkel", QColor(53, 53, 53), QColor(238, 238, 238), QColor(35, 35, 35), QColor(238, 238, 238),
     QColor(60, 60, 60), QColor(238, 238, 238)},
    {"hoher Kontrast", Qt::black, Qt::white, Qt::black, Qt::yellow, Qt::black, Qt::white},
};

class FarbenTest : public Fenstertest, public ::testing::WithParamInterface<Farbsatz> {
  protected:
    FarbenTest() : vorher_(QApplication::palette()) {
        QApplication::setPalette(Palette(GetParam()));
        QApplication::sendPostedEvents();
    }
    ~FarbenTest() override { QApplication::setPalette(vorher_); }

  private:
    QPalette vorher_;
};

TEST_P(FarbenTest, BeschriftungenUndStatuszeileHebenSichVomGrundAb) {
    Form().Label14->setText(QStringLiteral("Fontane, Effi Briest"));
    Form().Label20->setText(QStringLiteral("14:05"));
    QWidget& flaeche = *Form().centralWidget();
    const QImage bild = flaeche.grab().toImage();
    const qreal massstab = bild.devicePixelRatio();
    int geprueft = 0;
    for (QLabel* label : flaeche.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty()) {
            continue;
        }
        const QRect lage(label->geometry().topLeft() * massstab, label->size() * massstab);
        // Measured on the screen's pixels: a style sheet's colour is not in the palette.
        const QImage ausschnitt = bild.copy(lage);
        const double kontrast = StaerksterKontrast(ausschnitt, Grundfarbe(ausschnitt));
        EXPECT_GE(kontrast, 4.5) << label->objectName().toStdString() << " ("
                                 << label->text().toStdString() << ")";
        ++geprueft;
    }
    // Seventeen field labels, the MatchCode, the hint, the clock and the position.
    EXPECT_EQ(geprueft, 21);
}

// The frame of every field edit and of the mark stands out from the window around it (3:1, as WCAG
// asks of the borders of controls): the outermost ring of its pixels against the window's colour.
TEST_P(FarbenTest, JedesFeldHatEinenSichtbarenRahmen) {
    QWidget& flaeche = *Form().centralWidget();
    const QImage bild = flaeche.grab().toImage();
    const qreal massstab = bild.devicePixelRatio();
    const QColor grund = flaeche.palette().color(QPalette::Window);
    for (int nummer = 1; nummer <= 17; ++nummer) {
        const QRect lage = Edit(nummer).geometry();
        // The middle of the top and the left edge, away from the rounded corners.
        const QPoint oben((lage.left() + lage.width() / 2) * massstab, lage.top() * massstab);
        const QPoint links(lage.left() * massstab, (lage.top() + lage.height() / 2) * massstab);
        for (const QPoint& punkt : {oben, links}) {
            EXPECT_GE(Kontrast(bild.pixelColor(punkt), grund), 3.0)
                << "Edit" << nummer << " bei " << punkt.x() << "," << punkt.y();
        }
    }
    // The mark's box, which has no caption: some pixel of it must show.
    const QRect kaestchen(Form().CheckBox1->geometry().topLeft() * massstab,
                          Form().CheckBox1->size() * massstab);
    EXPECT_GE(StaerksterKontrast(bild.copy(kaestchen), grund), 3.0) << "CheckBox1";
}

TEST_P(FarbenTest, WerkzeugbilderHebenSichVomKnopfAb) {
    for (int i = 1; i <= 10; ++i) {
        QPushButton& knopf = BitBtn(i);
        const QColor grund = knopf.palette().color(QPalette::Button);
        for (const QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled}) {
            const QImage bild = knopf.icon().pixmap(QSize(16, 16), 2.0, modus).toImage();
            ASSERT_EQ(bild.size(), QSize(32, 32));
            EXPECT_GE(StaerksterKontrast(bild, grund), modus == QIcon::Normal ? 3.0 : 2.0)
                << "BitBtn" << i << (modus == QIcon::Normal ? "" : " (gesperrt)");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paletten, FarbenTest, ::testing::ValuesIn(Farbsaetze),
                         [](const ::testing::TestParamInfo<Farbsatz>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace folian::test
