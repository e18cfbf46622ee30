// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Statistik.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "output/Drucklayout.h"
#include "output/Indexdurchlauf.h"
#include "sammlung/DeutscheOrdnung.h"
#include "store/Dateilauf.h"
#include "store/Indexersetzung.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"

namespace folian {

namespace {

std::string_view ohneLeerzeichen(std::string_view t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) {
        return {};
    }
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Lower case of Windows-1252 (umlauts too: Ä as ä, not as a), so that "Heyne" and "HEYNE" are
// one group and "Müller" and "Muller" two.
const std::array<char, 256>& kleintafel() {
    static const std::array<char, 256> tafel = [] {
        std::array<char, 256> t{};
        for (unsigned b = 0; b < 256; ++b) {
            unsigned k = b;
            if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
                k = b + 0x20;
            } else if (b == 0x8A || b == 0x8C || b == 0x8E) {  // Š Œ Ž
                k = b + 0x10;
            } else if (b == 0x9F) {  // Ÿ
                k = 0xFF;
            }
            t[b] = static_cast<char>(k);
        }
        return t;
    }();
    return tafel;
}

// The key that tells groups apart: the text without blanks around it, inner runs of blanks as
// one, in lower case.
void schluesselBilden(std::string& schluessel, std::string_view text) {
    const auto& klein = kleintafel();
    schluessel.clear();
    bool leer = false;
    for (const char c : text) {
        if (c == ' ') {
            leer = true;
            continue;
        }
        if (leer && !schluessel.empty()) {
            schluessel.push_back(' ');
        }
        leer = false;
        schluessel.push_back(klein[static_cast<unsigned char>(c)]);
    }
}

// A year of four digits as the Jahr field holds it.
std::optional<int> jahrAus(std::string_view text) {
    text = ohneLeerzeichen(text);
    if (text.size() != 4) {
        return std::nullopt;
    }
    int jahr = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        jahr = jahr * 10 + (c - '0');
    }
    return jahr;
}

struct Sammlung {
    std::int64_t karten = 0;
    std::int64_t mitPreis = 0;
    Betrag wert;
    std::int32_t erste = 0;  // index position of the first card (for its spelling)
    std::string schreibweise;
};

// What one part of the pass collects.
struct Teil {
    Statistik zahlen;
    std::vector<std::unordered_map<std::string, Sammlung>> gruppen;
    std::string schluessel;  // scratch
};

constexpr std::string_view KeinJahrSchluessel = "\x01";

void karteZaehlen(Teil& teil, const Statistikwahl& wahl, std::int32_t position,
                  const TKarte& karte) {
    Statistik& z = teil.zahlen;
    ++z.karten;
    if (IstMarkiert(karte)) {
        ++z.markiert;
    }
    if (IstVerliehen(karte)) {
        ++z.verliehen;
        if (IstLangeWeg(DatumLesen(karte.Text(Feld::Verlam), wahl.stichtag.jahr), wahl.stichtag,
                        wahl.langeWegWochen)) {
            ++z.langeWeg;
        }
    }
    if (IstGeliehen(karte)) {
        ++z.geliehen;
        if (IstUeberfaellig(DatumLesen(karte.Text(Feld::Rueck), wahl.stichtag.jahr),
                            wahl.stichtag)) {
            ++z.ueberfaellig;
        }
    }
    const std::string_view preistext = karte.Text(Feld::Preis);
    std::optional<Preisangabe> preis;
    if (IstLeer(preistext)) {
        ++z.ohnePreis;
    } else if ((preis = PreisLesen(preistext))) {
        ++z.mitPreis;
        z.wert.Dazu(*preis, wahl.ohneAngabe);
        if (!preis->waehrung) {
            ++z.ohneWaehrung;
        } else if (*preis->waehrung == Waehrung::DM) {
            ++z.inDm;
        }
    } else {
        z.unlesbar.push_back(
            {position, std::string(karte.Text(Feld::MatchCode)), std::string(preistext)});
    }
    for (std::size_t g = 0; g < wahl.gruppierungen.size(); ++g) {
        const Gruppierung& gr = wahl.gruppierungen[g];
        const std::string_view text = karte.Text(gr.feld);
        if (gr.jahrzehnt) {
            const auto jahr = jahrAus(text);
            teil.schluessel = jahr            ? std::to_string(*jahr / 10 * 10)
                              : IstLeer(text) ? std::string()
                                              : std::string(KeinJahrSchluessel);
        } else {
            schluesselBilden(teil.schluessel, text);
        }
        auto [eintrag, neu] = teil.gruppen[g].try_emplace(teil.schluessel);
        Sammlung& s = eintrag->second;
        if (neu || position < s.erste) {
            s.erste = position;
            s.schreibweise = ohneLeerzeichen(text);
        }
        ++s.karten;
        if (preis) {
            ++s.mitPreis;
            s.wert.Dazu(*preis, wahl.ohneAngabe);
        }
    }
}

// The groups of one grouping in the order shown.
std::vector<Statistikgruppe> gruppenOrdnen(const Gruppierung& gr,
                                           std::unordered_map<std::string, Sammlung>& alle) {
    std::vector<Statistikgruppe> gruppen;
    gruppen.reserve(alle.size());
    std::vector<Statistikgruppe> hinten;
    for (auto& [schluessel, s] : alle) {
        Statistikgruppe g;
        g.karten = s.karten;
        g.mitPreis = s.mitPreis;
        g.wert = s.wert;
        if (schluessel.empty()) {
            g.art = Statistikgruppe::Art::OhneAngabe;
            hinten.push_back(std::move(g));
        } else if (gr.jahrzehnt && schluessel == KeinJahrSchluessel) {
            g.art = Statistikgruppe::Art::KeinJahr;
            hinten.insert(hinten.begin(), std::move(g));
        } else if (gr.jahrzehnt) {
            g.jahrzehnt = std::stoi(schluessel);
            g.text = std::to_string(g.jahrzehnt) + "er";
            gruppen.push_back(std::move(g));
        } else {
            g.text = std::move(s.schreibweise);
            gruppen.push_back(std::move(g));
        }
    }
    if (gr.jahrzehnt) {
        std::sort(gruppen.begin(), gruppen.end(),
                  [](const auto& a, const auto& b) { return a.jahrzehnt < b.jahrzehnt; });
    } else {
        // German order first, then by count (stable): equal counts stay in German order.
        const Deutschfolge folge =
            DeutschOrdnen(static_cast<std::int64_t>(gruppen.size()), [&](std::int64_t i) {
                return std::string_view(gruppen[static_cast<std::size_t>(i)].text);
            });
        std::vector<Statistikgruppe> geordnet;
        geordnet.reserve(gruppen.size());
        for (const std::int32_t i : folge.folge) {
            geordnet.push_back(std::move(gruppen[static_cast<std::size_t>(i)]));
        }
        std::stable_sort(geordnet.begin(), geordnet.end(),
                         [](const auto& a, const auto& b) { return a.karten > b.karten; });
        gruppen = std::move(geordnet);
    }
    for (auto& g : hinten) {
        gruppen.push_back(std::move(g));
    }
    return gruppen;
}

}  // namespace

std::string Gruppierungsname(const Gruppierung& g) {
    return g.jahrzehnt ? std::string("Jahrzehnt") : std::string(Beschreibung(g.feld).name);
}

std::optional<Gruppierung> GruppierungAusName(std::string_view name) {
    const auto gleich = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto k = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            return k(x) == k(y);
        });
    };
    if (gleich(name, "Jahrzehnt")) {
        return Gruppierung{Feld::Jahr, true};
    }
    for (const Feldbeschreibung& f : Kartenfelder) {
        if (gleich(name, f.name)) {
            return Gruppierung{f.feld, false};
        }
    }
    return std::nullopt;
}

std::vector<Gruppierung> StandardGruppierungen() {
    return {{Feld::Sachgebiet, false},
            {Feld::Standort, false},
            {Feld::Verlag, false},
            {Feld::Autor, false},
            {Feld::Jahr, true}};
}

Statistik StatistikErmitteln(const Kartendateien& dateien, const Statistikwahl& wahl) {
    // Tag, index and records of one moment: no writer while the pass reads.
    const Lesesperre sperre(dateien);
    const std::int32_t tagWert = TagwertLesen(dateien);
    Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    Dateilauf lauf(index, daten, tagWert);
    if (lauf.Fehlerhaft()) {
        // Nothing is counted of a card file that a pass in index order cannot read to its end.
        RohenLesefehlerWerfen(index, daten, lauf.Lesbar());
    }
    std::vector<Teil> teile(lauf.Teile());
    for (Teil& t : teile) {
        t.gruppen.resize(wahl.gruppierungen.size());
    }
    lauf.NebeneinanderBesuchen([&](unsigned teil, std::int32_t position, const TKarte& karte) {
        karteZaehlen(teile[teil], wahl, position, karte);
    });

    Statistik ergebnis;
    ergebnis.stichtag = wahl.stichtag;
    ergebnis.ohneAngabe = wahl.ohneAngabe;
    std::vector<std::unordered_map<std::string, Sammlung>> gruppen(wahl.gruppierungen.size());
    for (Teil& t : teile) {
        const Statistik& z = t.zahlen;
        ergebnis.karten += z.karten;
        ergebnis.markiert += z.markiert;
        ergebnis.verliehen += z.verliehen;
        ergebnis.langeWeg += z.langeWeg;
        ergebnis.geliehen += z.geliehen;
        ergebnis.ueberfaellig += z.ueberfaellig;
        ergebnis.mitPreis += z.mitPreis;
        ergebnis.ohnePreis += z.ohnePreis;
        ergebnis.ohneWaehrung += z.ohneWaehrung;
        ergebnis.inDm += z.inDm;
        ergebnis.wert += z.wert;
        ergebnis.unlesbar.insert(ergebnis.unlesbar.end(), z.unlesbar.begin(), z.unlesbar.end());
        for (std::size_t g = 0; g < gruppen.size(); ++g) {
            if (gruppen[g].empty()) {
                gruppen[g] = std::move(t.gruppen[g]);
                continue;
            }
            for (auto& [schluessel, s] : t.gruppen[g]) {
                auto [eintrag, neu] = gruppen[g].try_emplace(schluessel, std::move(s));
                if (neu) {
                    continue;
                }
                Sammlung& alt = eintrag->second;
                alt.karten += s.karten;
                alt.mitPreis += s.mitPreis;
                alt.wert += s.wert;
                if (s.erste < alt.erste) {
                    alt.erste = s.erste;
                    alt.schreibweise = std::move(s.schreibweise);
                }
            }
        }
    }
    std::sort(ergebnis.unlesbar.begin(), ergebnis.unlesbar.end(),
              [](const auto& a, const auto& b) { return a.position < b.position; });
    for (std::size_t g = 0; g < gruppen.size(); ++g) {
        ergebnis.gruppen.emplace_back(wahl.gruppierungen[g],
                                      gruppenOrdnen(wahl.gruppierungen[g], gruppen[g]));
    }
    return ergebnis;
}

}  // namespace folian
