// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Sonderzeichen.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

#include "aids/Utf8Zeichen.h"
#include "store/Windows1252.h"

namespace folian {
namespace {

// The buttons' Windows-1252 bytes, Button1 to Button22.
constexpr std::uint8_t ErwarteteBytes[22] = {
    0xC7, 0xE9, 0xEE, 0xEC, 0xC5, 0xC9, 0xF4, 0xF2, 0xFB, 0xF9, 0xFF,
    0xA2, 0xA3, 0xA5, 0xE1, 0xED, 0xF3, 0xFA, 0xE2, 0xE0, 0xE7, 0xEA,
};

TEST(Sonderzeichen, JederKnopfTraegtGenauSeinZeichen) {
    ASSERT_EQ(SonderzeichenTabelle.size(), 22u);
    for (int n = 1; n <= 22; ++n) {
        const Sonderzeichen& z = SonderzeichenVonKnopf(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(z.Knopf, n);
        EXPECT_EQ(z.Byte, ErwarteteBytes[n - 1]);
        EXPECT_EQ(z.Zeichen, ZeichenAusByte(z.Byte));
        EXPECT_EQ(z.Utf8, Cp1252NachUtf8(std::string(1, static_cast<char>(z.Byte))));
        EXPECT_EQ(Utf8Zeichenzahl(z.Utf8), 1u);
    }
}

TEST(Sonderzeichen, Button11IstKleinesYMitTrema) {
    const Sonderzeichen& z = SonderzeichenVonKnopf(11);
    EXPECT_EQ(z.Byte, 0xFF);
    EXPECT_EQ(z.Zeichen, U'\u00FF');
    EXPECT_EQ(z.Utf8, "\xC3\xBF");
}

TEST(Sonderzeichen, UngeradeKnoepfeLinksGeradeRechtsZweiJeZeile) {
    const std::pair<int, std::pair<int, int>> lagen[] = {
        {1, {8, 0}},    {2, {56, 0}},    {3, {8, 40}},   {4, {56, 40}},
        {11, {8, 200}}, {12, {56, 200}}, {21, {8, 400}}, {22, {56, 400}},
    };
    for (const auto& [knopf, lage] : lagen) {
        const Sonderzeichen& z = SonderzeichenVonKnopf(knopf);
        EXPECT_EQ(z.Links(), lage.first) << knopf;
        EXPECT_EQ(z.Oben(), lage.second) << knopf;
        EXPECT_EQ(z.Zeile(), (knopf + 1) / 2) << knopf;
    }
    std::set<std::pair<int, int>> belegt;
    for (const Sonderzeichen& z : SonderzeichenTabelle) {
        EXPECT_TRUE(belegt.insert({z.Links(), z.Oben()}).second) << "doppelt: " << z.Knopf;
        EXPECT_LE(z.Links() + SonderzeichenKnopfBreite, SonderzeichenFensterBreite);
        EXPECT_LE(z.Oben() + SonderzeichenKnopfHoehe, SonderzeichenFensterHoehe);
    }
}

TEST(Sonderzeichen, KnopfAusserhalbDerTabelleWirdAbgewiesen) {
    EXPECT_THROW(SonderzeichenVonKnopf(0), std::out_of_range);
    EXPECT_THROW(SonderzeichenVonKnopf(23), std::out_of_range);
}

}  // namespace
}  // namespace folian
