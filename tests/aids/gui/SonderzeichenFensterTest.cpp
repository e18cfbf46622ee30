// SPDX-License-Identifier: GPL-3.0-or-later
// The special-characters window: its buttons and their places, the one character each puts into
// the clipboard, and closing without a click.
#include <QPushButton>
#include <QtTest/QTest>

#include "aids/gui/TForm2.h"
#include "tests/aids/gui/Hilfsmittelfenster.h"

namespace folian::test {
namespace {

// The characters of Button1 ... Button22.
const QString Zeichen = QStringLiteral(
    "\u00C7\u00E9\u00EE\u00EC\u00C5\u00C9\u00F4\u00F2\u00FB\u00F9\u00FF"
    "\u00A2\u00A3\u00A5\u00E1\u00ED\u00F3\u00FA\u00E2\u00E0\u00E7\u00EA");

const QString KopiertMeldung = QStringLiteral(
    "Das Sonderzeichen wurde in die Zwischenablage kopiert. Sie k\u00F6nnen es nun einfach "
    "einf\u00FCgen.");

class SonderzeichenFensterTest : public Hilfsmitteltest {
  protected:
    // Opens a card file first, since Sonderzeichen1 stops at a message without one.
    void SetUp() override { Oeffnen(FuenfKarten()); }

    // Queues the step for the next Form2; call it before Waehlen, which opens the window.
    void Zeichenfenster(std::function<void(TForm2&)> schritt) {
        ImDialog<TForm2>("Form2", std::move(schritt));
    }
};

TEST_F(SonderzeichenFensterTest, StelltDie22KnoepfeInZweiSpaltenAuf) {
    auto& fenster = Form().Fenster().Form2;
    EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Sonderzeichen"));
    EXPECT_EQ(fenster.size(), QSize(104, 438));
    EXPECT_EQ(fenster.minimumSize(), fenster.maximumSize());  // fixed border
    // Guards the loop below: mid past the end gives an empty string instead of an error.
    ASSERT_EQ(Zeichen.size(), 22);
    for (int n = 1; n <= 22; ++n) {
        auto& knopf = Element<QPushButton>(fenster, QStringLiteral("Button%1").arg(n));
        // Odd numbers stand on the left, even ones on the right, with 40 pixels from row to row:
        // Button1 at (8, 0), Button2 at (56, 0), Button3 at (8, 40), Button22 at (56, 400).
        const int links = n % 2 == 1 ? 8 : 56;
        const int oben = ((n + 1) / 2 - 1) * 40;
        EXPECT_EQ(knopf.geometry(), QRect(links, oben, 41, 33)) << "Button" << n;
        EXPECT_EQ(knopf.text(), Zeichen.mid(n - 1, 1)) << "Button" << n;
    }
}

class JederKnopf : public SonderzeichenFensterTest, public ::testing::WithParamInterface<int> {};

TEST_P(JederKnopf, LegtGenauSeinZeichenInDieZwischenablageUndSchliesstDasFenster) {
    const int n = GetParam();
    ui.Zwischenablage = QStringLiteral("alter Text");
    // The click has to close the window itself; the step does not call close.
    Zeichenfenster([n](TForm2& f) { f.Button(n)->click(); });
    ui.ErwarteHinweis(KopiertMeldung);
    Waehlen("Sonderzeichen1");
    // Zeichen counts from 0 and the buttons from 1, hence n - 1.
    EXPECT_EQ(ui.Zwischenablage, Zeichen.mid(n - 1, 1));
    EXPECT_FALSE(Form().Fenster().Form2.isVisible());
}

// Range leaves out its end, so this runs buttons 1 to 22.
INSTANTIATE_TEST_SUITE_P(Alle, JederKnopf, ::testing::Range(1, 23));

TEST_F(SonderzeichenFensterTest, Button11LegtGenauDasYMitTremaAb) {
    Zeichenfenster([](TForm2& f) { f.Button(11)->click(); });
    ui.ErwarteHinweis(KopiertMeldung);
    Waehlen("Sonderzeichen1");
    // Checked first, because at(0) needs a character to read.
    ASSERT_EQ(ui.Zwischenablage.size(), 1);
    EXPECT_EQ(ui.Zwischenablage.at(0).unicode(), 0x00FF);
    // No field of the card changes: the user pastes the character himself.
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
}

TEST_F(SonderzeichenFensterTest, SchliessenOhneKlickLaesstDieZwischenablage) {
    ui.Zwischenablage = QStringLiteral("alter Text");
    // No message is expected on either way out, so the copy notice must not appear here.
    Zeichenfenster([](TForm2& f) { f.close(); });
    Waehlen("Sonderzeichen1");
    Zeichenfenster([](TForm2& f) { QTest::keyClick(&f, Qt::Key_Escape); });
    Waehlen("Sonderzeichen1");
    EXPECT_EQ(ui.Zwischenablage, QStringLiteral("alter Text"));
}

}  // namespace
}  // namespace folian::test
