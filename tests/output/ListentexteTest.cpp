// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the card list in their shared byte area: rows filled in any order, from views
// and from short strings as a record holds them (texts of every length up to a field's maximum,
// empty ones, bytes 0x80 to 0xFF, a damaged length byte, fields too short for block copies at
// the very end of their buffer), growing, shortening and moving.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "output/Listentexte.h"

namespace folian {
namespace {

using Reihe = std::array<std::string, 3>;

// A short string as a record holds it: length byte, text, then filler up to the field's size.
std::vector<std::uint8_t> Feld(const std::string& text, std::size_t maximum,
                               std::uint8_t laengenbyte) {
    std::vector<std::uint8_t> f(1 + maximum, 0x5A);
    f[0] = laengenbyte;
    std::copy(text.begin(),
              text.begin() + static_cast<std::ptrdiff_t>(std::min(text.size(), maximum)),
              f.begin() + 1);
    return f;
}

std::string Hochbytes(std::size_t laenge) {
    std::string s;
    for (std::size_t i = 0; i < laenge; ++i) {
        s.push_back(static_cast<char>(0x80 + i % 0x80));
    }
    return s;
}

Reihe Gelesen(const Listentexte& t, std::int64_t zeile) {
    return {std::string(t.Text(zeile, 0)), std::string(t.Text(zeile, 1)),
            std::string(t.Text(zeile, 2))};
}

TEST(Listentexte, ZeilenAusSatzfeldernInBeliebigerFolge) {
    struct Fall {
        std::string text;
        std::size_t maximum;
        int laengenbyte;  // -1: the text's length
        std::string erwartet;
    };
    const std::string lang(80, 'L');
    const std::vector<Fall> faelle{
        {"", 80, -1, ""},
        {"a", 80, -1, "a"},
        {std::string(14, 'b'), 80, -1, std::string(14, 'b')},
        {std::string(15, 'c'), 80, -1, std::string(15, 'c')},
        {std::string(16, 'd'), 80, -1, std::string(16, 'd')},
        {std::string(31, 'e'), 80, -1, std::string(31, 'e')},
        {std::string(50, 'f'), 50, -1, std::string(50, 'f')},
        {lang, 80, -1, lang},
        {Hochbytes(80), 80, -1, Hochbytes(80)},
        {std::string("a\0b", 3), 80, -1, std::string("a\0b", 3)},
        // A damaged length byte above the maximum is read as the maximum.
        {lang, 80, 200, lang},
        {std::string(15, 'g'), 15, 255, std::string(15, 'g')},
        // Fields shorter than a block: the year, four digits at most.
        {"1999", 4, -1, "1999"},
        {"", 4, -1, ""},
        {"12", 4, 9, "12\x5A\x5A"},
    };
    // Each row takes three cases; the rows are filled last to first.
    std::vector<std::vector<std::uint8_t>> felder;
    for (const Fall& f : faelle) {
        felder.push_back(
            Feld(f.text, f.maximum,
                 static_cast<std::uint8_t>(f.laengenbyte < 0 ? f.text.size() : f.laengenbyte)));
    }
    const auto zeilen = static_cast<std::int64_t>(faelle.size());
    Listentexte texte;
    texte.Vorbereiten(zeilen, 3 * 81);
    for (std::int64_t z = zeilen - 1; z >= 0; --z) {
        std::array<Listentexte::Kurztext, 3> reihe{};
        for (std::size_t s = 0; s < 3; ++s) {
            const std::size_t i = (static_cast<std::size_t>(z) + s) % faelle.size();
            // Each field in a buffer of its own size, so that reading behind it is caught.
            reihe[s] = {felder[i].data(), faelle[i].maximum};
        }
        texte.Eintragen(z, reihe);
    }
    texte.Kuerzen(zeilen);
    ASSERT_EQ(texte.Anzahl(), zeilen);
    for (std::int64_t z = 0; z < zeilen; ++z) {
        for (int s = 0; s < 3; ++s) {
            const std::size_t i =
                (static_cast<std::size_t>(z) + static_cast<std::size_t>(s)) % faelle.size();
            EXPECT_EQ(texte.Text(z, s), faelle[i].erwartet) << "Zeile " << z << ", Spalte " << s;
        }
    }
    EXPECT_EQ(texte.Text(zeilen, 0), "");
    EXPECT_EQ(texte.Text(-1, 0), "");
    EXPECT_EQ(texte.Text(0, 3), "");
}

TEST(Listentexte, AnhaengenWaechstUeberDieReserveHinaus) {
    // Far more than the first room: the area moves while it grows, the texts stay.
    Listentexte texte;
    texte.Reservieren(2);
    const std::string voll(255, '\xFF');
    std::vector<Reihe> erwartet;
    for (int i = 0; i < 3000; ++i) {
        const std::string nummer = std::to_string(i);
        erwartet.push_back({nummer, i % 2 == 0 ? voll : std::string(), std::string(300, 'z')});
        texte.Anhaengen({erwartet.back()[0], erwartet.back()[1], erwartet.back()[2]});
        erwartet.back()[2].resize(255);
    }
    ASSERT_EQ(texte.Anzahl(), 3000);
    for (std::int64_t z = 0; z < 3000; ++z) {
        ASSERT_EQ(Gelesen(texte, z), erwartet[static_cast<std::size_t>(z)]) << z;
    }
}

TEST(Listentexte, KuerzenGibtDenUngenutztenPlatzZurueck) {
    Listentexte texte;
    texte.Vorbereiten(100000, 243);
    const auto feld = Feld("kurz", 80, 4);
    for (std::int64_t z = 0; z < 100000; ++z) {
        texte.Eintragen(z, {{{feld.data(), 80}, {feld.data(), 80}, {feld.data(), 80}}});
    }
    texte.Kuerzen(60000);
    EXPECT_EQ(texte.Anzahl(), 60000);
    EXPECT_EQ(Gelesen(texte, 59999), (Reihe{"kurz", "kurz", "kurz"}));
    EXPECT_EQ(texte.Text(60000, 0), "");
    // 15 bytes a row for 100,000 rows and the table, not the 243 a row reserved.
    EXPECT_LT(texte.Speicher(), std::size_t{100000} * 15 + std::size_t{100000} * 4 + (4 << 20));
}

TEST(Listentexte, VerschiebenUndNeuVorbereiten) {
    Listentexte erste;
    erste.Anhaengen({"eins", std::string_view(), "\x80"});
    Listentexte zweite(std::move(erste));
    EXPECT_EQ(erste.Anzahl(), 0);
    EXPECT_EQ(erste.Text(0, 0), "");
    EXPECT_EQ(Gelesen(zweite, 0), (Reihe{"eins", "", "\x80"}));
    Listentexte dritte;
    dritte.Anhaengen({"alt", "alt", "alt"});
    dritte = std::move(zweite);
    EXPECT_EQ(dritte.Anzahl(), 1);
    EXPECT_EQ(Gelesen(dritte, 0), (Reihe{"eins", "", "\x80"}));
    dritte.Vorbereiten(2, 10);
    EXPECT_EQ(dritte.Anzahl(), 2);
    dritte.Eintragen(1, {"b", "", ""});
    dritte.Eintragen(0, {"a", "", ""});
    EXPECT_EQ(dritte.Text(0, 0), "a");
    EXPECT_EQ(dritte.Text(1, 0), "b");
    dritte.Vorbereiten(0, 10);
    EXPECT_EQ(dritte.Anzahl(), 0);
}

}  // namespace
}  // namespace folian
