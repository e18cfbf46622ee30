#include "Suchtext.h"

#include <array>
#include <cstring>

namespace folian {

namespace {

constexpr unsigned char falte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

constexpr std::array<Feld, 2> TitelFelder{Feld::Titel, Feld::Untertitel};
constexpr std::array<Feld, 1> AutorFelder{Feld::Autor};
constexpr std::array<Feld, 1> SachgebietFelder{Feld::Sachgebiet};
constexpr std::array<Feld, 1> BandFelder{Feld::Band};
constexpr std::array<Feld, 1> VerlagFelder{Feld::Verlag};
constexpr std::array<Feld, 1> BemerkungFelder{Feld::Bemerkung};
constexpr std::array<Feld, 18> KartenFelder{
    Feld::MatchCode,  Feld::Titel,    Feld::Untertitel, Feld::Autor, Feld::Verlag,  Feld::Reihe,
    Feld::Sachgebiet, Feld::Band,     Feld::ISBN,       Feld::Jahr,  Feld::Auflage, Feld::Seiten,
    Feld::Preis,      Feld::Standort, Feld::Gelvon,     Feld::Rueck, Feld::Verlan,  Feld::Verlam,
};

}  // namespace

std::string Falten(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        c = static_cast<char>(falte(static_cast<unsigned char>(c)));
    }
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
    for (std::size_t i = 0; i < feld.size(); ++i) {
        puffer[i] = static_cast<char>(falte(static_cast<unsigned char>(feld[i])));
    }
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
    }
    return {};
}

Suchwort::Suchwort(Suchfeld feld, std::string_view wort)
    : feld_(feld), wort_(feld == Suchfeld::ExakterMatchCode ? std::string(wort) : Falten(wort)) {}

bool Suchwort::Trifft(const TIndexEintrag& eintrag, const TKarte& karte) const {
    switch (feld_) {
        case Suchfeld::ExakterMatchCode:
            return eintrag.MatchCode() == wort_;
        case Suchfeld::MatchCode:
            return EnthaeltGefaltet(eintrag.MatchCode(), wort_);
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
