// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Suchtext.h"

#include <algorithm>

#include <array>
#include <cstdint>
#include <cstring>

#include "search/Isbn.h"

namespace folian {

bool GleichOhneGrossschreibung(std::string_view a, std::string_view b) {
    const auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return klein(x) == klein(y); });
}

std::string_view OhneLeerzeichen(std::string_view text) {
    const auto anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos) {
        return {};
    }
    return text.substr(anfang, text.find_last_not_of(' ') - anfang + 1);
}

namespace {

constexpr unsigned char falte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Folds `n` bytes into `ziel`, eight at a time: in each byte below 0x80 that lies between "A"
// and "Z" the bit 0x20 is set, every other byte stays.
void faltenNach(const char* quelle, std::size_t n, char* ziel) {
    constexpr std::uint64_t Hoch = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, quelle + i, 8);
        const std::uint64_t sieben = x & ~Hoch;
        const std::uint64_t abA = sieben + 0x3F3F3F3F3F3F3F3FULL;      // high bit: byte >= 'A'
        const std::uint64_t hinterZ = sieben + 0x2525252525252525ULL;  // high bit: byte > 'Z'
        const std::uint64_t gross = abA & ~hinterZ & ~x & Hoch;
        x |= gross >> 2;
        std::memcpy(ziel + i, &x, 8);
    }
    for (; i < n; ++i) {
        ziel[i] = static_cast<char>(falte(static_cast<unsigned char>(quelle[i])));
    }
}

// The card's eighteen searched fields lie together from the MatchCode's length byte to the
// last byte of Verlam.
constexpr std::size_t KartentextAnfang = 2;
constexpr std::size_t KartentextEnde = 754;

constexpr std::array<Feld, 2> TitelFelder{Feld::Titel, Feld::Untertitel};
constexpr std::array<Feld, 1> AutorFelder{Feld::Autor};
constexpr std::array<Feld, 1> SachgebietFelder{Feld::Sachgebiet};
constexpr std::array<Feld, 1> BandFelder{Feld::Band};
constexpr std::array<Feld, 1> VerlagFelder{Feld::Verlag};
constexpr std::array<Feld, 1> BemerkungFelder{Feld::Bemerkung};
constexpr std::array<Feld, 1> IsbnFelder{Feld::ISBN};
constexpr std::array<Feld, 18> KartenFelder{
    Feld::MatchCode,  Feld::Titel,    Feld::Untertitel, Feld::Autor, Feld::Verlag,  Feld::Reihe,
    Feld::Sachgebiet, Feld::Band,     Feld::ISBN,       Feld::Jahr,  Feld::Auflage, Feld::Seiten,
    Feld::Preis,      Feld::Standort, Feld::Gelvon,     Feld::Rueck, Feld::Verlan,  Feld::Verlam,
};

}  // namespace

std::string Falten(std::string_view text) {
    std::string s(text.size(), '\0');
    faltenNach(text.data(), text.size(), s.data());
    return s;
}

bool EnthaeltGefaltet(std::string_view feld, std::string_view wort) {
    if (wort.size() > feld.size()) {
        return false;
    }
    if (wort.empty()) {
        return true;
    }
    // Card fields are at most 255 bytes: fold them into a stack buffer, then search it. A longer
    // text (not from a card) takes the general way.
    std::array<char, 256> puffer{};
    if (feld.size() > puffer.size()) {
        return Falten(feld).find(wort) != std::string::npos;
    }
    faltenNach(feld.data(), feld.size(), puffer.data());
    const std::string_view gefaltet(puffer.data(), feld.size());
    return gefaltet.find(wort) != std::string_view::npos;
}

std::span<const Feld> Felder(Suchfeld f) {
    switch (f) {
        case Suchfeld::ExakterMatchCode:
        case Suchfeld::MatchCode:
            return {};
        case Suchfeld::Titel:
            return TitelFelder;
        case Suchfeld::Autor:
            return AutorFelder;
        case Suchfeld::Sachgebiet:
            return SachgebietFelder;
        case Suchfeld::Band:
            return BandFelder;
        case Suchfeld::Verlag:
            return VerlagFelder;
        case Suchfeld::Bemerkung:
            return BemerkungFelder;
        case Suchfeld::GesamteKarte:
            return KartenFelder;
        case Suchfeld::ISBN:
            return IsbnFelder;
    }
    return {};
}

Suchwort::Suchwort(Suchfeld feld, std::string_view wort)
    : feld_(feld), wort_(feld == Suchfeld::ExakterMatchCode ? std::string(wort) : Falten(wort)) {
    if (feld_ != Suchfeld::ISBN) {
        return;
    }
    isbn_ = IsbnVergleichsform(wort);
    const Isbnbefund befund = IsbnPruefen(wort);
    if (!isbn_ && befund.zustand != IsbnZustand::KeineIsbn) {
        // A part of an ISBN: its digits, wherever the field has its hyphens.
        wort_ = befund.ziffern;
        nurZiffern_ = true;
    }
}

bool Suchwort::isbnTrifft(std::string_view isbn) const {
    if (isbn_) {
        const auto form = IsbnVergleichsform(isbn);
        return form && *form == *isbn_;
    }
    if (nurZiffern_) {
        return IsbnPruefen(isbn).ziffern.find(wort_) != std::string::npos;
    }
    return EnthaeltGefaltet(isbn, wort_);
}

bool Suchwort::Trifft(const TIndexEintrag& eintrag, const TKarte& karte) const {
    switch (feld_) {
        case Suchfeld::ExakterMatchCode:
            return eintrag.MatchCode() == wort_;
        case Suchfeld::MatchCode:
            return EnthaeltGefaltet(eintrag.MatchCode(), wort_);
        case Suchfeld::GesamteKarte: {
            // Fold the eighteen fields in one go, then look into each within its length.
            if (wort_.empty()) {
                return true;
            }
            std::array<char, KartentextEnde - KartentextAnfang> gefaltet;
            const auto bytes = karte.Bytes();
            faltenNach(reinterpret_cast<const char*>(bytes.data()) + KartentextAnfang,
                       gefaltet.size(), gefaltet.data());
            // Most cards hold the word nowhere, not even in the bytes between the texts: one
            // look over the whole stretch settles them.
            if (std::string_view(gefaltet.data(), gefaltet.size()).find(wort_) ==
                std::string_view::npos) {
                return false;
            }
            for (const folian::Feld f : KartenFelder) {
                const std::string_view text = karte.Text(f);
                if (text.size() < wort_.size()) {
                    continue;
                }
                const std::string_view feld(
                    gefaltet.data() + Beschreibung(f).versatz + 1 - KartentextAnfang, text.size());
                if (feld.find(wort_) != std::string_view::npos) {
                    return true;
                }
            }
            return false;
        }
        case Suchfeld::ISBN:
            return isbnTrifft(karte.Text(Feld::ISBN));
        default:
            for (const folian::Feld f : Felder(feld_)) {
                if (EnthaeltGefaltet(karte.Text(f), wort_)) {
                    return true;
                }
            }
            return false;
    }
}

}  // namespace folian
