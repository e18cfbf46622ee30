// SPDX-License-Identifier: GPL-3.0-or-later
// The ISBN check, the ISBN-10/ISBN-13 conversion and the comparison form.

#include <gtest/gtest.h>

#include <string>

#include "search/Isbn.h"

namespace folian {
namespace {

struct Fall {
    const char* text;
    IsbnZustand zustand;
    const char* isbn13;  // Gueltig: the ISBN-13; FalschePruefziffer: the right check digit
};

const Fall Faelle[] = {
    {"", IsbnZustand::Leer, ""},
    {" - ", IsbnZustand::Leer, ""},
    {"3-16-148410-X", IsbnZustand::Gueltig, "9783161484100"},
    {"3 16 148410 x", IsbnZustand::Gueltig, "9783161484100"},
    {"978-3-16-148410-0", IsbnZustand::Gueltig, "9783161484100"},
    {"ISBN 978-3-16-148410-0", IsbnZustand::Gueltig, "9783161484100"},
    {"ISBN-10: 0-306-40615-2", IsbnZustand::Gueltig, "9780306406157"},
    {"isbn-13 978-0-306-40615-7", IsbnZustand::Gueltig, "9780306406157"},
    {"ISBN:349913599X", IsbnZustand::Gueltig, "9783499135996"},
    {"344612345X", IsbnZustand::FalschePruefziffer, "8"},
    {"9791030900002", IsbnZustand::Gueltig, "9791030900002"},
    {"3-446-12345-9", IsbnZustand::FalschePruefziffer, "8"},
    {"3-16-148410-0", IsbnZustand::FalschePruefziffer, "X"},
    {"978-3-16-148410-1", IsbnZustand::FalschePruefziffer, "0"},
    {"977-3-16-148410-0", IsbnZustand::FalschesPraefix, ""},
    {"3-16-14841", IsbnZustand::FalscheLaenge, ""},
    {"978316148410", IsbnZustand::FalscheLaenge, ""},
    {"31614841X", IsbnZustand::FalscheLaenge, ""},
    {"3-16-1X8410-0", IsbnZustand::KeineIsbn, ""},
    {"978316148410X", IsbnZustand::KeineIsbn, ""},
    {"vergriffen", IsbnZustand::KeineIsbn, ""},
    {"3-16-148410-X (geb.)", IsbnZustand::KeineIsbn, ""},
};

TEST(IsbnPruefen, ZehnUndDreizehnStelligeMitLeerzeichenBindestrichenUndBeschriftung) {
    for (const Fall& f : Faelle) {
        SCOPED_TRACE(f.text);
        Isbnbefund b = IsbnPruefen(f.text);
        EXPECT_EQ(b.zustand, f.zustand);
        if (f.zustand == IsbnZustand::Gueltig) {
            EXPECT_EQ(b.isbn13, f.isbn13);
        }
        if (f.zustand == IsbnZustand::FalschePruefziffer) {
            EXPECT_EQ(b.richtigePruefziffer, f.isbn13[0]);
        }
        const bool mangel = f.zustand != IsbnZustand::Leer && f.zustand != IsbnZustand::Gueltig;
        EXPECT_EQ(IsbnMangel(b).empty(), !mangel);
    }
}

TEST(Isbn10, NurFuer978UndHinUndZurueck) {
    EXPECT_EQ(Isbn10("978-3-16-148410-0"), "316148410X");
    EXPECT_EQ(Isbn10("0-306-40615-2"), "0306406152");
    EXPECT_EQ(Isbn10("9791030900002"), std::nullopt);  // 979 has no ISBN-10
    EXPECT_EQ(Isbn10("978-3-16-148410-1"), std::nullopt);
    EXPECT_EQ(Isbn13(*Isbn10("9780201616224")), "9780201616224");
}

TEST(IsbnVergleichsform, ZehnGleichDreizehnFalscheNurMitSichSelbst) {
    EXPECT_EQ(IsbnVergleichsform("3-16-148410-X"), IsbnVergleichsform("9783161484100"));
    // Wrong check digits are compared digit by digit, never equal to a valid ISBN.
    EXPECT_EQ(IsbnVergleichsform("3-16-148410-0"), IsbnVergleichsform("3161484100"));
    EXPECT_NE(IsbnVergleichsform("3-16-148410-0"), IsbnVergleichsform("9783161484100"));
    EXPECT_NE(IsbnVergleichsform("978-3-16-148410-1"), IsbnVergleichsform("3-16-148410-X"));
    for (const char* keine : {"", "vergriffen", "12345", "ISBN"}) {
        EXPECT_EQ(IsbnVergleichsform(keine), std::nullopt) << keine;
    }
}

}  // namespace
}  // namespace folian
