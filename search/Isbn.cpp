// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Isbn.h"

namespace folian {

namespace {

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

bool istLeerraum(char c) {
    // Blank, tab and the no-break space of Windows-1252; hyphens of every common kind.
    return c == ' ' || c == '\t' || c == '\xA0' || c == '-';
}

char gross(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Leaves out a leading "ISBN", "ISBN-10" or "ISBN-13" (also "ISBN 13:") and a colon behind it.
std::string_view ohneBeschriftung(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (text.size() - i < 4 || gross(text[i]) != 'I' || gross(text[i + 1]) != 'S' ||
        gross(text[i + 2]) != 'B' || gross(text[i + 3]) != 'N') {
        return text;
    }
    i += 4;
    if (i < text.size() && (text[i] == '-' || text[i] == ' ')) {
        const std::string_view zahl = text.substr(i + 1, 2);
        const std::size_t k = i + 3;
        // "ISBN 13..." without a colon may be the digits themselves.
        if ((zahl == "10" || zahl == "13") && k < text.size() &&
            (text[k] == ':' || (text[i] == '-' && text[k] == ' '))) {
            i = k;
        }
    }
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i < text.size() && text[i] == ':') {
        ++i;
    }
    return text.substr(i);
}

}  // namespace

char Isbn10Pruefziffer(std::string_view z) {
    int summe = 0;
    for (int i = 0; i < 9; ++i) {
        summe += (10 - i) * (z[static_cast<std::size_t>(i)] - '0');
    }
    const int pruef = (11 - summe % 11) % 11;
    return pruef == 10 ? 'X' : static_cast<char>('0' + pruef);
}

char Isbn13Pruefziffer(std::string_view z) {
    int summe = 0;
    for (int i = 0; i < 12; ++i) {
        summe += (i % 2 == 0 ? 1 : 3) * (z[static_cast<std::size_t>(i)] - '0');
    }
    return static_cast<char>('0' + (10 - summe % 10) % 10);
}

Isbnbefund IsbnPruefen(std::string_view text) {
    Isbnbefund befund;
    bool fremd = false;
    for (const char c : ohneBeschriftung(text)) {
        if (istLeerraum(c)) {
            continue;
        }
        if (istZiffer(c) || c == 'X' || c == 'x') {
            befund.ziffern += gross(c);
        } else {
            fremd = true;
        }
    }
    if (fremd) {
        befund.zustand = IsbnZustand::KeineIsbn;
        return befund;
    }
    const std::string& z = befund.ziffern;
    if (z.empty()) {
        befund.zustand = IsbnZustand::Leer;
        return befund;
    }
    // An X only as the last character of ten.
    const auto x = z.find('X');
    if (x != std::string::npos && (x != z.size() - 1 || z.size() != 10)) {
        // Inside the digits, or behind thirteen: no ISBN. At the end of another count of
        // digits: an ISBN-10 with digits missing or too many.
        befund.zustand = x != z.size() - 1 || z.size() == 13 ? IsbnZustand::KeineIsbn
                                                             : IsbnZustand::FalscheLaenge;
        return befund;
    }
    if (z.size() != 10 && z.size() != 13) {
        befund.zustand = IsbnZustand::FalscheLaenge;
        return befund;
    }
    if (z.size() == 13 && z.compare(0, 3, "978") != 0 && z.compare(0, 3, "979") != 0) {
        befund.zustand = IsbnZustand::FalschesPraefix;
        return befund;
    }
    const char pruef = z.size() == 10 ? Isbn10Pruefziffer(z) : Isbn13Pruefziffer(z);
    if (pruef != z.back()) {
        befund.zustand = IsbnZustand::FalschePruefziffer;
        befund.richtigePruefziffer = pruef;
        return befund;
    }
    befund.zustand = IsbnZustand::Gueltig;
    if (z.size() == 13) {
        befund.isbn13 = z;
    } else {
        befund.isbn13 = "978" + z.substr(0, 9);
        befund.isbn13 += Isbn13Pruefziffer(befund.isbn13);
    }
    return befund;
}

std::optional<std::string> Isbn13(std::string_view text) {
    Isbnbefund befund = IsbnPruefen(text);
    if (befund.zustand != IsbnZustand::Gueltig) {
        return std::nullopt;
    }
    return std::move(befund.isbn13);
}

std::optional<std::string> Isbn10(std::string_view text) {
    const auto isbn13 = Isbn13(text);
    if (!isbn13 || isbn13->compare(0, 3, "978") != 0) {
        return std::nullopt;
    }
    std::string zehn = isbn13->substr(3, 9);
    zehn += Isbn10Pruefziffer(zehn);
    return zehn;
}

std::optional<std::string> IsbnVergleichsform(std::string_view text) {
    Isbnbefund befund = IsbnPruefen(text);
    switch (befund.zustand) {
        case IsbnZustand::Gueltig:
            return std::move(befund.isbn13);
        case IsbnZustand::FalschePruefziffer:
        case IsbnZustand::FalschesPraefix:
            // Never equal to a valid ISBN-13: those have no "?".
            return "?" + befund.ziffern;
        default:
            return std::nullopt;
    }
}

bool IsbnFragwuerdig(const Isbnbefund& befund) {
    return befund.zustand == IsbnZustand::FalschePruefziffer ||
           befund.zustand == IsbnZustand::FalschesPraefix;
}

std::string IsbnMangel(const Isbnbefund& befund) {
    switch (befund.zustand) {
        case IsbnZustand::Leer:
        case IsbnZustand::Gueltig:
            return {};
        case IsbnZustand::FalschePruefziffer:
            return "Die Prüfziffer ist falsch, richtig wäre " +
                   std::string(1, befund.richtigePruefziffer) + ".";
        case IsbnZustand::FalschesPraefix:
            return "Eine ISBN mit 13 Ziffern beginnt mit 978 oder 979.";
        case IsbnZustand::FalscheLaenge:
            return "Eine ISBN hat 10 oder 13 Ziffern, diese hat " +
                   std::to_string(befund.ziffern.size()) + ".";
        case IsbnZustand::KeineIsbn:
            return "Das ist keine ISBN: außer Ziffern, Leerzeichen und Bindestrichen ist nur ein "
                   "X als letzte von zehn Ziffern erlaubt.";
    }
    return {};
}

}  // namespace folian
