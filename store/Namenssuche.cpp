// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Namenssuche.h"

#include <algorithm>
#include <optional>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

// The characters of a name that is valid UTF-8; none otherwise (overlong forms, surrogates and
// values above U+10FFFF are invalid).
std::optional<std::u32string> utf8Zeichen(std::string_view s) {
    std::u32string z;
    z.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            z.push_back(b);
            ++i;
            continue;
        }
        // The lead byte gives the length: 0xC3 means 2, 0xE2 means 3, 0xF0 means 4. A continuation
        // byte (0x80 to 0xBF) in lead position gives 0 and is refused, as is a sequence that the
        // end of the name cuts off.
        const std::size_t laenge = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (laenge == 0 || b > 0xF4 || i + laenge > s.size()) {
            return std::nullopt;
        }
        // The shifted mask keeps the lead byte's payload bits. For 0xC3 0xA4 it is 0x1F, leaving
        // 3; the loop then makes (3 << 6) | 0x24 = 0xE4, the letter ä.
        char32_t c = b & (0x7F >> laenge);
        for (std::size_t k = 1; k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = (c << 6) | (f & 0x3F);
        }
        // The smallest value each length may encode, indexed by `laenge`: 0xC0 0x80 decodes to 0,
        // below 0x80, and is refused.
        constexpr char32_t Mindestens[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < Mindestens[laenge] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        z.push_back(c);
        i += laenge;
    }
    return z;
}

// A name's characters with the letters that Windows folds in upper case.
std::u32string vergleichsform(std::string_view name) {
    std::u32string z;
    // A name that is not valid UTF-8 is read byte by byte as Windows-1252, so the single byte 0xE4
    // and the UTF-8 pair 0xC3 0xA4 compare equal.
    if (auto u = utf8Zeichen(name)) {
        z = std::move(*u);
    } else {
        z.reserve(name.size());
        for (const char c : name) {
            z.push_back(ZeichenAusByte(static_cast<std::uint8_t>(c)));
        }
    }
    for (char32_t& c : z) {
        if ((c >= U'a' && c <= U'z') || c == U'\u00E4' || c == U'\u00F6' || c == U'\u00FC') {
            c -= 0x20;  // a-z to A-Z, ä ö ü to Ä Ö Ü: the same distance in both ranges
        }
    }
    return z;
}

struct Teile {
    std::string ordner;  // with its closing "/"; empty: the working directory
    std::string name;
};

Teile zerlegen(const std::string& pfad) {
    const auto schnitt = pfad.find_last_of('/');
    if (schnitt == std::string::npos) {
        return {{}, pfad};
    }
    return {pfad.substr(0, schnitt + 1), pfad.substr(schnitt + 1)};
}

std::string lesbar(const std::string& name) {
    return utf8Zeichen(name) ? name : Cp1252NachUtf8(name);
}

// The one name that `pfad` denotes; none when two or more entries match.
std::optional<std::string> suchen(const std::string& pfad, std::vector<std::string>& vettern) {
    // An exact hit wins before the directory is read, even when other entries differ from it only
    // in case; `vettern` then stays empty.
    if (Dateisystem::Existiert(pfad)) {
        return pfad;
    }
    vettern = Namensvettern(pfad);
    if (vettern.empty() || std::find(vettern.begin(), vettern.end(), pfad) != vettern.end()) {
        return pfad;  // nothing of that name, or the name itself (a link, a directory ...)
    }
    if (vettern.size() == 1) {
        return vettern.front();
    }
    // `vettern` keeps the candidates, from which VorhandenerName builds its message.
    return std::nullopt;
}

}  // namespace

bool NamenGleichOhneGrossschreibung(std::string_view a, std::string_view b) {
    return a == b || vergleichsform(a) == vergleichsform(b);
}

// Only the last path component is compared without regard to case; the folder part is used as
// given and put in front of each match. A path ending in "/" or a directory without a listing
// gives an empty list.
std::vector<std::string> Namensvettern(const std::string& pfad) {
    const Teile t = zerlegen(pfad);
    std::vector<std::string> vettern;
    if (t.name.empty()) {
        return vettern;
    }
    const auto eintraege = Dateisystem::Verzeichnisinhalt(t.ordner.empty() ? "." : t.ordner);
    if (!eintraege) {
        return vettern;
    }
    const std::u32string gesucht = vergleichsform(t.name);
    for (const std::string& eintrag : *eintraege) {
        if (eintrag == t.name || vergleichsform(eintrag) == gesucht) {
            vettern.push_back(t.ordner + eintrag);
        }
    }
    // Sorting makes the result, and the message built from it, independent of the order in which
    // the directory lists its entries.
    std::sort(vettern.begin(), vettern.end());
    return vettern;
}

std::string MehrdeutigeNamenText(const std::vector<std::string>& vettern) {
    std::string liste;
    for (std::size_t i = 0; i < vettern.size(); ++i) {
        if (i > 0) {
            // Three names come out as "a, b und c".
            liste += i + 1 == vettern.size() ? " und " : ", ";
        }
        liste += lesbar(vettern[i]);
    }
    return "Die Dateien " + liste +
           " unterscheiden sich nur in der Groß- und Kleinschreibung; unter Windows wären sie "
           "eine Datei.";
}

std::string VorhandenerName(const std::string& pfad) {
    std::vector<std::string> vettern;
    if (auto name = suchen(pfad, vettern)) {
        return *name;
    }
    throw DateiFehler(Fehlercode::UngueltigerDateiname, pfad,
                      MehrdeutigeNamenText(vettern) +
                          " Welche davon gemeint ist, lässt sich nicht sagen; bitte benennen Sie "
                          "die überzähligen um oder entfernen Sie sie.");
}

// Several matches are no error here, unlike in VorhandenerName: the path comes back as given.
std::string VorhandenerNameOderGegeben(const std::string& pfad) {
    std::vector<std::string> vettern;
    return suchen(pfad, vettern).value_or(pfad);
}

}  // namespace folian
