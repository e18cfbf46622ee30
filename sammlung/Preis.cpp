// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Preis.h"

#include <array>

#include <cstdio>
#include "search/Suchtext.h"

namespace folian {

namespace {

constexpr char Euro = '\x80';         // "€" in Windows-1252
constexpr char Halbgeviert = '\x96';  // "–" in Windows-1252, typed for "5,–"

bool ziffer(char c) {
    return c >= '0' && c <= '9';
}

std::string_view ohneLeerzeichen(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) {
        t.remove_prefix(1);
    }
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) {
        t.remove_suffix(1);
    }
    return t;
}

struct Zeichen {
    std::string_view text;
    Waehrung waehrung;
};
constexpr std::array<Zeichen, 7> Waehrungszeichen{{
    {"DM", Waehrung::DM},
    {"DEM", Waehrung::DM},
    {"D-Mark", Waehrung::DM},
    {"\x80", Waehrung::Euro},
    {"EUR", Waehrung::Euro},
    {"Euro", Waehrung::Euro},
    {"Euros", Waehrung::Euro},
}};

std::optional<Waehrung> waehrungAus(std::string_view wort) {
    for (const Zeichen& z : Waehrungszeichen) {
        if (GleichOhneGrossschreibung(wort, z.text)) {
            return z.waehrung;
        }
    }
    return std::nullopt;
}

// Splits the currency from the front or the back of `t`: the letters (or "€") up to the amount.
bool waehrungAbtrennen(std::string_view& t, std::optional<Waehrung>& waehrung) {
    const auto istWaehrungszeichen = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == Euro;
    };
    std::size_t vorne = 0;
    while (vorne < t.size() && istWaehrungszeichen(t[vorne])) {
        ++vorne;
    }
    // A "-" at the front belongs to a currency only inside it ("D-Mark").
    if (vorne > 0) {
        const auto w = waehrungAus(t.substr(0, vorne));
        if (!w) {
            return false;
        }
        waehrung = w;
        t = ohneLeerzeichen(t.substr(vorne));
        return true;
    }
    std::size_t hinten = t.size();
    while (hinten > 0 && istWaehrungszeichen(t[hinten - 1])) {
        --hinten;
    }
    // A "-" belongs to the amount ("5,-"), not to the currency behind it.
    while (hinten < t.size() && t[hinten] == '-') {
        ++hinten;
    }
    if (hinten < t.size()) {
        const auto w = waehrungAus(t.substr(hinten));
        if (!w) {
            return false;
        }
        waehrung = w;
        t = ohneLeerzeichen(t.substr(0, hinten));
    }
    return true;
}

// The whole part of an amount: digits, with the thousands separator `tausender` only in front of
// groups of exactly three digits.
std::optional<std::int64_t> ganzLesen(std::string_view t, char tausender) {
    if (t.empty() || !ziffer(t.front()) || !ziffer(t.back())) {
        return std::nullopt;
    }
    std::int64_t wert = 0;
    std::size_t gruppe = 0;
    bool getrennt = false;
    for (const char c : t) {
        if (ziffer(c)) {
            wert = wert * 10 + (c - '0');
            ++gruppe;
            if (wert > 1'000'000'000'000LL) {
                return std::nullopt;
            }
            continue;
        }
        if (c != tausender || (getrennt && gruppe != 3) || (!getrennt && gruppe > 3)) {
            return std::nullopt;
        }
        getrennt = true;
        gruppe = 0;
    }
    if (getrennt && gruppe != 3) {
        return std::nullopt;
    }
    return wert;
}

// The amount in cents: the whole part, then a decimal separator and one or two digits, or "-",
// "--" or "–" for no cents.
std::optional<std::int64_t> betragLesen(std::string_view t) {
    // "5,-", "5,--", "5.-", "5,–": no cents.
    std::size_t striche = 0;
    while (striche < t.size() && striche < 3 &&
           (t[t.size() - 1 - striche] == '-' || t[t.size() - 1 - striche] == Halbgeviert)) {
        ++striche;
    }
    if (striche > 0) {
        const std::size_t vor = t.size() - striche;
        if (striche > 2 || vor < 2 || (t[vor - 1] != ',' && t[vor - 1] != '.')) {
            return std::nullopt;
        }
        const auto ganz = ganzLesen(t.substr(0, vor - 1), t[vor - 1] == ',' ? '.' : ',');
        return ganz ? std::optional<std::int64_t>(*ganz * 100) : std::nullopt;
    }
    // The decimal separator is the last separator when it has one or two digits behind it and is
    // either the only one of its kind or behind the other kind ("1.234,56", "1,234.56").
    const std::size_t letzter = t.find_last_of(".,");
    if (letzter != std::string_view::npos) {
        const std::size_t hinter = t.size() - letzter - 1;
        const std::string_view vorne = t.substr(0, letzter);
        const bool alleinOderHinten = vorne.find(t[letzter]) == std::string_view::npos;
        if ((hinter == 1 || hinter == 2) && alleinOderHinten) {
            const auto ganz = ganzLesen(vorne, t[letzter] == ',' ? '.' : ',');
            if (!ganz) {
                return std::nullopt;
            }
            std::int64_t cent = 0;
            for (const char c : t.substr(letzter + 1)) {
                if (!ziffer(c)) {
                    return std::nullopt;
                }
                cent = cent * 10 + (c - '0');
            }
            return *ganz * 100 + (hinter == 1 ? cent * 10 : cent);
        }
    }
    // No decimals: only the point separates thousands ("1.234"); a comma before three digits
    // could as well be a decimal comma of a price typed wrong ("9,999").
    const auto ganz = ganzLesen(t, '.');
    return ganz ? std::optional<std::int64_t>(*ganz * 100) : std::nullopt;
}

}  // namespace

bool IstLeer(std::string_view text) {
    return ohneLeerzeichen(text).empty();
}

std::optional<Preisangabe> PreisLesen(std::string_view text) {
    std::string_view t = ohneLeerzeichen(text);
    if (t.empty()) {
        return std::nullopt;
    }
    Preisangabe p;
    if (!waehrungAbtrennen(t, p.waehrung)) {
        return std::nullopt;
    }
    const auto cent = betragLesen(t);
    if (!cent) {
        return std::nullopt;
    }
    p.cent = *cent;
    return p;
}

void Betrag::Dazu(const Preisangabe& p, Waehrung ohneAngabe) {
    (p.waehrung.value_or(ohneAngabe) == Waehrung::DM ? dmCent : euroCent) += p.cent;
}

std::int64_t Betrag::InEuroCent() const {
    // dmCent / 1.95583, rounded half up, in whole numbers: 195583 DM cents are 100000 euro cents.
    return euroCent + (dmCent * 100000 + 195583 / 2) / 195583;
}

std::string EuroText(std::int64_t cent) {
    const bool negativ = cent < 0;
    const std::uint64_t betrag =
        negativ ? static_cast<std::uint64_t>(-cent) : static_cast<std::uint64_t>(cent);
    const std::string ziffern = std::to_string(betrag / 100);
    std::string ganz;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0) {
            ganz.push_back('.');
        }
        ganz.push_back(ziffern[i]);
    }
    char rest[8];
    std::snprintf(rest, sizeof rest, ",%02u", static_cast<unsigned>(betrag % 100));
    std::string text = negativ ? "-" : "";
    text += ganz;
    text += rest;
    text += " \xE2\x82\xAC";
    return text;
}

std::string EuroZahl(std::int64_t cent) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cent < 0 ? "-" : "",
                  static_cast<long long>((cent < 0 ? -cent : cent) / 100),
                  static_cast<long long>((cent < 0 ? -cent : cent) % 100));
    return text;
}

}  // namespace folian
