// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Drucklayout.h"

#include <algorithm>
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

// A label or prefix and a field's text, joined in a buffer of the caller's: a card field holds
// at most 255 bytes and a label a few dozen, so a block's lines need no allocation.
class Zeilenpuffer {
  public:
    std::string_view Verbinden(std::string_view a, std::string_view b) {
        const std::size_t n = std::min(a.size(), puffer_.size());
        const std::size_t m = std::min(b.size(), puffer_.size() - n);
        std::copy_n(a.data(), n, puffer_.data());
        std::copy_n(b.data(), m, puffer_.data() + n);
        return {puffer_.data(), n + m};
    }

  private:
    std::array<char, 512> puffer_;
};

}  // namespace

void KartenblockDrucken(Druckauftrag& auftrag, const TKarte& karte, std::string_view praefix) {
    Zeilenpuffer puffer;
    auftrag.Zeile({});
    auftrag.Zeile(puffer.Verbinden(praefix, karte.Text(Feld::MatchCode)));
    for (const auto& z : Blockzeilen) {
        if (z.feld) {
            auftrag.Zeile(puffer.Verbinden(z.beschriftung, karte.Text(*z.feld)));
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
