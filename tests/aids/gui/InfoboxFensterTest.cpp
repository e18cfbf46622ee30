// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: its texts, its picture, the button that closes it and the help on F1.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "aids/gui/TForm3.h"
#include "tests/aids/gui/Hilfsmittelfenster.h"

namespace folian::test {
namespace {

class InfoboxFensterTest : public Hilfsmitteltest {};

TEST_F(InfoboxFensterTest, ZeigtNameVersionUndBildUndSchliesstMitOk) {
    ImDialog<TForm3>("Form3", [](TForm3& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Info"));
        // The program runs on Linux: the box names no platform.
        EXPECT_EQ(f.ProductName->text(), QStringLiteral("Folian"));
        EXPECT_EQ(f.Version->text(), QStringLiteral("Version 2.00"));
        EXPECT_EQ(f.Button3->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(f.Image1->size(), QSize(33, 33));
        const QPixmap bild = f.Image1->pixmap();
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.deviceIndependentSize().toSize(), QSize(33, 33));
        // Not an empty picture: some pixels are drawn.
        const QImage punkte = bild.toImage();
        int gemalt = 0;
        for (int y = 0; y < punkte.height(); ++y) {
            for (int x = 0; x < punkte.width(); ++x) {
                gemalt += qAlpha(punkte.pixel(x, y)) > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(gemalt, 33 * 33 / 3);
        // Picture and texts lie in the framed area at the top.
        auto* rahmen = qobject_cast<QFrame*>(f.Image1->parentWidget());
        ASSERT_NE(rahmen, nullptr);
        EXPECT_EQ(f.ProductName->parentWidget(), rahmen);
        EXPECT_EQ(f.Version->parentWidget(), rahmen);
        EXPECT_LT(rahmen->geometry().bottom(), f.Button3->geometry().top());
        f.Button3->click();
    });
    Waehlen("ber1");  // without a card file
}

TEST_F(InfoboxFensterTest, F1OeffnetDieHilfeZumProgramm) {
    ImDialog<TForm3>("Form3", [](TForm3& f) {
        QTest::keyClick(&f, Qt::Key_F1);
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    ui.ErwarteHilfe(4);
    Waehlen("ber1");
}

}  // namespace
}  // namespace folian::test
