// SPDX-License-Identifier: GPL-3.0-or-later
// The model of the list window's grid: rows kept as Windows-1252 bytes and converted when a
// cell is shown, the column names as headers, cells that cannot be edited, the rows in the
// order and with the filter of the view, each standing for its card's index position, and a
// refilling that replaces every row and keeps sort and filter.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "output/gui/Listenmodell.h"

namespace folian {
namespace {

// Rows of MatchCode, Titel and Untertitel as the list reads them, and their marks.
Listenfelder Felder(const std::vector<std::array<std::string_view, 3>>& zeilen,
                    std::vector<std::uint8_t> markiert = {}) {
    Listenfelder f;
    f.felder = {Feld::MatchCode, Feld::Titel, Feld::Untertitel};
    f.gruppen.resize(1);
    for (const auto& z : zeilen) {
        f.gruppen[0].Anhaengen(z);
    }
    markiert.resize(zeilen.size(), 0);
    f.markiert = std::move(markiert);
    return f;
}

const std::vector<Listenspalte> DreiSpalten{Feldspalte(Feld::MatchCode), Feldspalte(Feld::Titel),
                                            Feldspalte(Feld::Untertitel)};
const Ausleihregel Regel{{2026, 1, 1}, 8};

TEST(Listenmodell, ZeilenUndKoepfe) {
    Listenmodell modell;
    const std::string voll(255, 'x');
    const std::string zuLang(300, 'y');
    modell.ZeilenSetzen(Felder({{"M\xFC"
                                 "ller",
                                 "", "\x80 Euro"},
                                {voll, zuLang, std::string_view("a\0b", 3)},
                                {"", "", ""}}),
                        DreiSpalten, Regel);

    EXPECT_EQ(modell.rowCount(), 3);
    EXPECT_EQ(modell.columnCount(), 3);
    EXPECT_EQ(modell.index(0, 0).data(), QVariant(QStringLiteral("Müller")));
    EXPECT_EQ(modell.index(0, 1).data(), QVariant(QString()));
    EXPECT_EQ(modell.index(0, 2).data(), QVariant(QStringLiteral("€ Euro")));
    EXPECT_EQ(modell.Text(1, 0), voll);
    EXPECT_EQ(modell.Text(1, 1), std::string(255, 'y'));
    EXPECT_EQ(modell.Text(1, 2), std::string_view("a\0b", 3));
    EXPECT_EQ(modell.Text(2, 2), "");
    EXPECT_EQ(modell.Text(3, 0), "");
    EXPECT_EQ(modell.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("MatchCode")));
    EXPECT_EQ(modell.headerData(2, Qt::Horizontal), QVariant(QStringLiteral("Untertitel")));
    EXPECT_EQ(modell.headerData(3, Qt::Horizontal), QVariant());
    EXPECT_FALSE(modell.index(0, 0).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(modell.index(0, 0).flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(modell.index(0, 0).data(Qt::EditRole).isValid());
}

TEST(Listenmodell, SortierteUndGefilterteZeilenStehenFuerIhrePosition) {
    Listenmodell modell;
    modell.ZeilenSetzen(Felder({{"C", "Zug", ""}, {"A", "\xC4rger", ""}, {"B", "Ampel", ""}}),
                        DreiSpalten, Regel);
    modell.Sortieren(1, false);
    EXPECT_EQ(modell.Text(0, 1), "Ampel");
    EXPECT_EQ(modell.Text(1, 1), "\xC4rger");
    EXPECT_EQ(modell.Position(0), 2);
    EXPECT_EQ(modell.ZeileVon(0), 2);
    modell.Filtern(QStringLiteral("ARG"));
    EXPECT_EQ(modell.rowCount(), 1);
    EXPECT_EQ(modell.Gesamtzahl(), 3);
    EXPECT_EQ(modell.Position(0), 1);
    EXPECT_EQ(modell.ZeileVon(2), std::nullopt);

    // A new filling with the same columns keeps sort and filter.
    modell.ZeilenSetzen(Felder({{"X", "arg", ""}, {"Y", "Arge", ""}, {"Z", "nein", ""}}),
                        DreiSpalten, Regel);
    EXPECT_EQ(modell.Sortierspalte(), 1);
    EXPECT_EQ(modell.rowCount(), 2);
    EXPECT_EQ(modell.Text(1, 0), "Y");
    modell.Filtern(QString());
    modell.Sortieren(std::nullopt, false);
    EXPECT_EQ(modell.Text(2, 0), "Z");
}

}  // namespace
}  // namespace folian
