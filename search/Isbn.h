// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ISBNs: the check of an ISBN-10 (weights 10 to 1, sum divisible by 11, "X" for ten as the
// check digit) and of an ISBN-13 (weights 1 and 3, sum divisible by 10, prefix 978 or 979), and
// one form for comparing them, so that an ISBN-10 and the ISBN-13 of the same book are the same
// ISBN everywhere (search, duplicates, lookup).
//
// Spaces and hyphens are ignored, and so is a leading label "ISBN", "ISBN-10" or "ISBN-13"
// with or without a colon, as printed on books: "ISBN 978-3-446-23456-9", "3 446 12345 x" and
// "344612345X" are read alike. Texts are bytes (Windows-1252 or UTF-8: only ASCII counts).

#include <optional>
#include <string>
#include <string_view>

namespace folian {

enum class IsbnZustand {
    Leer,                // nothing but spaces and hyphens (or a bare label)
    Gueltig,             // an ISBN-10 or ISBN-13 with the right check digit
    FalschePruefziffer,  // ten or thirteen digits whose check digit is wrong
    FalschesPraefix,     // thirteen digits that do not begin with 978 or 979
    FalscheLaenge,       // only digits (and an X at the end), but not ten or thirteen of them
    KeineIsbn,           // other characters: free text, not an ISBN
};

struct Isbnbefund {
    IsbnZustand zustand = IsbnZustand::Leer;
    // The digits without spaces, hyphens and label, a check digit "x" as "X".
    std::string ziffern;
    // Gueltig: the ISBN-13 of the book (an ISBN-10 converted), 13 digits.
    std::string isbn13;
    // FalschePruefziffer: the check digit that the other digits call for ('0'-'9' or 'X').
    char richtigePruefziffer = 0;
};

Isbnbefund IsbnPruefen(std::string_view text);

// The ISBN-13 of a valid ISBN-10 or ISBN-13, none for anything else.
std::optional<std::string> Isbn13(std::string_view text);

// The ISBN-10 of a valid ISBN (an ISBN-13 only when it begins with 978), none otherwise.
std::optional<std::string> Isbn10(std::string_view text);

// What two ISBN fields are compared by: the ISBN-13 of a valid ISBN; the bare digits of ten or
// thirteen digits with a wrong check digit or prefix (equal only to the same digits); none for
// an empty field, free text and other lengths, which name no book to compare.
std::optional<std::string> IsbnVergleichsform(std::string_view text);

// The check digit for the first 9 (ISBN-10) or 12 (ISBN-13) digits of `ziffern`.
char Isbn10Pruefziffer(std::string_view neunZiffern);
char Isbn13Pruefziffer(std::string_view zwoelfZiffern);

// Whether a field looks like an ISBN that was mistyped: ten or thirteen digits with a wrong
// check digit, or thirteen without the prefix 978 or 979. Saving such a card asks first; other
// texts (free text, other counts of digits) are what old cards hold in that field.
bool IsbnFragwuerdig(const Isbnbefund& befund);

// A German sentence on what is wrong with a field that IsbnPruefen does not find Gueltig or
// Leer ("Die Prüfziffer ist falsch, richtig wäre 6."), UTF-8.
std::string IsbnMangel(const Isbnbefund& befund);

}  // namespace folian
