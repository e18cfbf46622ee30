#include "Drucklayout.h"

#include <array>
#include <optional>

namespace folian {

namespace {

// The lines of the card block after its first: a label and its field, or the separator.
struct Blockzeile {
    std::string_view beschriftung;
    std::optional<Feld> feld;  // none: the separator line
};

// "Rückgabetermin" holds the Windows-1252 byte of "ü" (0xFC).
constexpr std::array<Blockzeile, 19> Blockzeilen{{
    {{}, std::nullopt},
    {"Titel:\t\t\t", Feld::Titel},
    {"Untertitel:\t\t", Feld::Untertitel},
    {"Autor(en):\t\t", Feld::Autor},
    {"Verlag:\t\t\t", Feld::Verlag},
    {"Reihe:\t\t\t", Feld::Reihe},
    {"Sachgebiet:\t\t", Feld::Sachgebiet},
    {"Band:\t\t\t", Feld::Band},
    {{}, std::nullopt},
    {"ISBN:\t\t\t", Feld::ISBN},
    {"Jahr:\t\t\t", Feld::Jahr},
    {"Auflage:\t\t", Feld::Auflage},
    {"Seiten:\t\t\t", Feld::Seiten},
    {"Preis:\t\t\t", Feld::Preis},
    {"Standort:\t\t", Feld::Standort},
    {"Geliehen von:\t\t", Feld::Gelvon},
    {"R\xFC"
     "ckgabetermin:\t",
     Feld::Rueck},
    {"Verliehen an:\t\t", Feld::Verlan},
    {"Verliehen am:\t\t", Feld::Verlam},
}};

std::string verbinden(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a);
    s.append(b);
    return s;
}

}  // namespace

void KartenblockDrucken(Druckauftrag& auftrag, const TKarte& karte, std::string_view praefix) {
    auftrag.Zeile({});
    auftrag.Zeile(verbinden(praefix, karte.Text(Feld::MatchCode)));
    for (const auto& z : Blockzeilen) {
        if (z.feld) {
            auftrag.Zeile(verbinden(z.beschriftung, karte.Text(*z.feld)));
        } else {
            auftrag.Zeile(Trennlinie);
        }
    }
}

std::string Listenzeile(const TKarte& karte, const Spaltensatz& satz) {
    std::string s;
    for (std::size_t i = 0; i < satz.felder.size(); ++i) {
        if (i > 0) {
            s.append(", ");
        }
        s.append(karte.Text(satz.felder[i]));
    }
    return s;
}

}  // namespace folian
