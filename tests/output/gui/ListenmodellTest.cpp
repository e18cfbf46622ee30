// SPDX-License-Identifier: GPL-3.0-or-later
// The model of the list window's grid: rows kept as Windows-1252 bytes and converted when a
// cell is shown, the header texts, cells that cannot be edited, and a refilling that replaces
// every row.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "output/gui/Listenmodell.h"

namespace folian {
namespace {

// Fills a row container, moves it into the model and reads the cells back, as raw bytes through
// `Text` and as converted strings through Qt's `data`. Setting rows replaces the earlier contents,
// while the headers are set separately, one column at a time.
TEST(Listenmodell, ZeilenUndKoepfe) {
    Listenmodell modell;
    Listenmodell::Zeilen zeilen;
    zeilen.Reservieren(3);
    const std::string voll(255, 'x');
    // Longer than a cell can hold: of the 300 bytes the first 255 are kept, as checked below.
    const std::string zuLang(300, 'y');
    zeilen.Anhaengen(
        {"M\xFC"
         "ller",
         "", "\x80 Euro"});
    // The explicit length 3 keeps the zero byte; built from the bare literal, the view would end
    // after "a".
    zeilen.Anhaengen({voll, zuLang, std::string_view("a\0b", 3)});
    zeilen.Anhaengen({"", "", ""});
    EXPECT_EQ(zeilen.Anzahl(), 3);
    modell.ZeilenSetzen(std::move(zeilen));
    modell.KopfSetzen(0, QStringLiteral("MatchCode"));
    modell.KopfSetzen(2, QStringLiteral("Untertitel"));
    // There are three columns, 0 to 2, so this header is ignored and adds no column.
    modell.KopfSetzen(3, QStringLiteral("gibt es nicht"));

    EXPECT_EQ(modell.rowCount(), 3);
    EXPECT_EQ(modell.columnCount(), 3);
    EXPECT_EQ(modell.index(0, 0).data(), QVariant(QStringLiteral("Müller")));
    EXPECT_EQ(modell.index(0, 1).data(), QVariant(QString()));
    EXPECT_EQ(modell.index(0, 2).data(), QVariant(QStringLiteral("€ Euro")));
    EXPECT_EQ(modell.Text(1, 0), voll);
    EXPECT_EQ(modell.Text(1, 1), std::string(255, 'y'));
    EXPECT_EQ(modell.Text(1, 2), std::string_view("a\0b", 3));
    EXPECT_EQ(modell.Text(2, 2), "");
    // Row 3 lies behind the last row and reads as empty text.
    EXPECT_EQ(modell.Text(3, 0), "");
    EXPECT_EQ(modell.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("MatchCode")));
    // Column 1 was given no header: it yields an empty string, not an invalid value.
    EXPECT_EQ(modell.headerData(1, Qt::Horizontal), QVariant(QString()));
    EXPECT_EQ(modell.headerData(2, Qt::Horizontal), QVariant(QStringLiteral("Untertitel")));
    EXPECT_FALSE(modell.index(0, 0).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(modell.index(0, 0).flags() & Qt::ItemIsSelectable);
    // Without a value for the edit role there is nothing an editor could start from.
    EXPECT_FALSE(modell.index(0, 0).data(Qt::EditRole).isValid());
}

TEST(Listenmodell, NeueZeilenErsetzenAlleAlten) {
    Listenmodell modell;
    Listenmodell::Zeilen erste;
    for (int i = 0; i < 10; ++i) {
        erste.Anhaengen({"alt", "alt", "alt"});
    }
    modell.ZeilenSetzen(std::move(erste));
    Listenmodell::Zeilen zweite;
    zweite.Anhaengen({"neu", "", ""});
    modell.ZeilenSetzen(std::move(zweite));
    EXPECT_EQ(modell.rowCount(), 1);
    EXPECT_EQ(modell.Text(0, 0), "neu");
    // An empty container is allowed and clears the model.
    modell.ZeilenSetzen({});
    EXPECT_EQ(modell.rowCount(), 0);
}

}  // namespace
}  // namespace folian
