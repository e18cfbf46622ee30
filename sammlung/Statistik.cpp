// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Statistik.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "output/Drucklayout.h"
#include "sammlung/DeutscheOrdnung.h"
#include "sammlung/Kartenlauf.h"
#include "search/Suchtext.h"
#include "store/Nebeneinander.h"
#include "store/Saetze.h"

namespace folian {

namespace {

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

// A year of four digits as the Jahr field holds it.
std::optional<int> jahrAus(std::string_view text) {
    text = OhneLeerzeichen(text);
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

// What a group collects.
struct Sammlung {
    std::int64_t karten = 0;
    std::int64_t mitPreis = 0;
    Betrag wert;
    std::int32_t erste = 0;          // index position of the first card (for its spelling)
    std::uint32_t schreibweise = 0;  // the spelling's place in the table's bytes
    std::uint32_t schreibweiseLaenge = 0;
    std::uint32_t schluessel = 0;  // the key's place in the table's bytes
    std::uint32_t schluesselLaenge = 0;
    std::uint64_t streuwert = 0;
};

// The groups of one grouping, found by their key: an open table of places (a power of two, at
// most half full) that hold each group's hash and key length beside its number, the keys and
// spellings side by side in one area of bytes; so a card of a group already there costs a fold, a
// hash, one look at its place and one comparison, and no allocation.
class Gruppentafel {
  public:
    Gruppentafel() : plaetze_(1024) {}

    // The group of the key `schluessel` (folded, hash `h`); `neu` says whether it was made.
    Sammlung& Finden(std::string_view schluessel, std::uint64_t h, bool& neu) {
        const std::size_t maske = plaetze_.size() - 1;
        const auto laenge = static_cast<std::uint32_t>(schluessel.size());
        for (std::size_t i = h & maske;; i = (i + 1) & maske) {
            Platz& platz = plaetze_[i];
            if (platz.gruppe == 0) {
                neu = true;
                Sammlung s;
                s.streuwert = h;
                s.schluessel = anhaengen(schluessel);
                s.schluesselLaenge = laenge;
                gruppen_.push_back(s);
                platz = {h, static_cast<std::uint32_t>(gruppen_.size()), laenge};
                if (2 * gruppen_.size() > plaetze_.size()) {
                    vergroessern();
                }
                return gruppen_.back();
            }
            if (platz.streuwert == h && platz.laenge == laenge &&
                std::memcmp(bytes_.data() + gruppen_[platz.gruppe - 1].schluessel,
                            schluessel.data(), laenge) == 0) {
                neu = false;
                return gruppen_[platz.gruppe - 1];
            }
        }
    }
    void SchreibweiseSetzen(Sammlung& g, std::string_view text) {
        g.schreibweise = anhaengen(text);
        g.schreibweiseLaenge = static_cast<std::uint32_t>(text.size());
    }
    std::string_view Schluessel(const Sammlung& g) const {
        return {bytes_.data() + g.schluessel, g.schluesselLaenge};
    }
    std::string_view Schreibweise(const Sammlung& g) const {
        return {bytes_.data() + g.schreibweise, g.schreibweiseLaenge};
    }
    std::vector<Sammlung>& Gruppen() { return gruppen_; }

    // Adds the groups of `andere` (of the same grouping) to these: those of share `anteil` of
    // `anteile` by their hash.
    void Dazu(const Gruppentafel& andere, unsigned anteil, unsigned anteile) {
        for (const Sammlung& s : andere.gruppen_) {
            if ((s.streuwert >> 32) % anteile != anteil) {
                continue;
            }
            bool neu = false;
            Sammlung& g = Finden(andere.Schluessel(s), s.streuwert, neu);
            if (neu || s.erste < g.erste) {
                g.erste = s.erste;
                SchreibweiseSetzen(g, andere.Schreibweise(s));
            }
            g.karten += s.karten;
            g.mitPreis += s.mitPreis;
            g.wert += s.wert;
        }
    }

  private:
    std::uint32_t anhaengen(std::string_view text) {
        const auto anfang = static_cast<std::uint32_t>(bytes_.size());
        bytes_.append(text);
        return anfang;
    }
    void vergroessern() {
        std::vector<Platz> neu(plaetze_.size() * 2);
        const std::size_t maske = neu.size() - 1;
        for (std::size_t g = 0; g < gruppen_.size(); ++g) {
            std::size_t i = gruppen_[g].streuwert & maske;
            while (neu[i].gruppe != 0) {
                i = (i + 1) & maske;
            }
            neu[i] = {gruppen_[g].streuwert, static_cast<std::uint32_t>(g + 1),
                      gruppen_[g].schluesselLaenge};
        }
        plaetze_ = std::move(neu);
    }

    struct Platz {
        std::uint64_t streuwert = 0;
        std::uint32_t gruppe = 0;  // group number + 1, 0 for a free place
        std::uint32_t laenge = 0;  // of the key
    };
    std::vector<Platz> plaetze_;
    std::vector<Sammlung> gruppen_;
    std::string bytes_;
};

// The key that tells groups apart: the text without blanks around it, inner runs of blanks as
// one, in lower case. Written into `ziel` (room for 256 bytes); returns its length.
std::size_t schluesselBilden(char* ziel, std::string_view text) {
    const auto& klein = kleintafel();
    std::size_t n = 0;
    bool leer = false;
    for (const char c : text) {
        if (c == ' ') {
            leer = true;
            continue;
        }
        if (leer && n > 0) {
            ziel[n++] = ' ';
        }
        leer = false;
        ziel[n++] = klein[static_cast<unsigned char>(c)];
    }
    return n;
}

// A hash of a key, eight bytes at a time.
std::uint64_t streuwert(std::string_view s) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, s.data() + i, s.size() - i);
    h = (h ^ rest) * 0xC4CEB9FE1A85EC53ULL;
    return h ^ (h >> 29);
}

// What one part of the pass collects.
struct Teil {
    Statistik zahlen;
    std::vector<Gruppentafel> gruppen;
    std::array<char, 256> schluessel;  // scratch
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
        std::string_view schluessel;
        if (gr.jahrzehnt) {
            // The decade as four digits ("1980"), or one byte for no year.
            if (const auto jahr = jahrAus(text)) {
                std::snprintf(teil.schluessel.data(), teil.schluessel.size(), "%04d",
                              *jahr / 10 * 10);
                schluessel = {teil.schluessel.data(), 4};
            } else if (!IstLeer(text)) {
                schluessel = KeinJahrSchluessel;
            }
        } else {
            schluessel = {teil.schluessel.data(), schluesselBilden(teil.schluessel.data(), text)};
        }
        Gruppentafel& tafel = teil.gruppen[g];
        bool neu = false;
        Sammlung& s = tafel.Finden(schluessel, streuwert(schluessel), neu);
        if (neu || position < s.erste) {
            s.erste = position;
            tafel.SchreibweiseSetzen(s, OhneLeerzeichen(text));
        }
        ++s.karten;
        if (preis) {
            ++s.mitPreis;
            s.wert.Dazu(*preis, wahl.ohneAngabe);
        }
    }
}

// The groups of one grouping (in shares by hash): by decade in the order of the years, otherwise
// the most cards first and equal counts by their first card; the cards without a text last.
std::vector<Statistikgruppe> gruppenBilden(const Gruppierung& gr,
                                           std::vector<Gruppentafel>& anteile) {
    std::vector<Statistikgruppe> gruppen;
    std::vector<Statistikgruppe> hinten;
    std::vector<std::int32_t> erste;
    for (Gruppentafel& tafel : anteile)
        for (const Sammlung& s : tafel.Gruppen()) {
            Statistikgruppe g;
            g.karten = s.karten;
            g.mitPreis = s.mitPreis;
            g.wert = s.wert;
            const std::string_view schluessel = tafel.Schluessel(s);
            if (schluessel.empty()) {
                g.art = Statistikgruppe::Art::OhneAngabe;
                hinten.push_back(std::move(g));
            } else if (gr.jahrzehnt && schluessel == KeinJahrSchluessel) {
                g.art = Statistikgruppe::Art::KeinJahr;
                hinten.insert(hinten.begin(), std::move(g));
            } else if (gr.jahrzehnt) {
                g.jahrzehnt = std::stoi(std::string(schluessel));
                g.text = std::to_string(g.jahrzehnt) + "er";
                gruppen.push_back(std::move(g));
            } else {
                g.text = tafel.Schreibweise(s);
                gruppen.push_back(std::move(g));
                erste.push_back(s.erste);
            }
        }
    if (gr.jahrzehnt) {
        std::sort(gruppen.begin(), gruppen.end(),
                  [](const auto& a, const auto& b) { return a.jahrzehnt < b.jahrzehnt; });
    } else {
        std::vector<std::size_t> folge(gruppen.size());
        std::iota(folge.begin(), folge.end(), 0);
        std::sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) {
            return gruppen[a].karten != gruppen[b].karten ? gruppen[a].karten > gruppen[b].karten
                                                          : erste[a] < erste[b];
        });
        std::vector<Statistikgruppe> geordnet;
        geordnet.reserve(gruppen.size());
        for (const std::size_t i : folge) {
            geordnet.push_back(std::move(gruppen[i]));
        }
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
    if (GleichOhneGrossschreibung(name, "Jahrzehnt")) {
        return Gruppierung{Feld::Jahr, true};
    }
    for (const Feldbeschreibung& f : Kartenfelder) {
        if (GleichOhneGrossschreibung(name, f.name)) {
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
    Kartenlauf kartenlauf(dateien);
    Dateilauf& lauf = kartenlauf.Lauf();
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
    }
    std::sort(ergebnis.unlesbar.begin(), ergebnis.unlesbar.end(),
              [](const auto& a, const auto& b) { return a.position < b.position; });
    // Each grouping's parts are put together side by side with the others.
    ergebnis.gruppen.resize(wahl.gruppierungen.size());
    if (wahl.gruppierungen.empty()) {
        return ergebnis;
    }
    // Each grouping's groups are put together from the parts in shares by their hash, the shares
    // of all groupings side by side.
    constexpr unsigned Anteile = 8;
    const std::size_t gruppierungen = wahl.gruppierungen.size();
    std::vector<std::vector<Gruppentafel>> zusammen(gruppierungen,
                                                    std::vector<Gruppentafel>(Anteile));
    const unsigned faeden = TeileFuer(gruppierungen * Anteile, 1);
    Nebeneinander(faeden).Ausfuehren([&](unsigned f) {
        for (std::size_t aufgabe = f; aufgabe < gruppierungen * Anteile; aufgabe += faeden) {
            const std::size_t g = aufgabe / Anteile;
            const auto anteil = static_cast<unsigned>(aufgabe % Anteile);
            for (Teil& t : teile) {
                zusammen[g][anteil].Dazu(t.gruppen[g], anteil, Anteile);
            }
        }
    });
    Nebeneinander(static_cast<unsigned>(gruppierungen)).Ausfuehren([&](unsigned g) {
        ergebnis.gruppen[g] = {wahl.gruppierungen[g],
                               gruppenBilden(wahl.gruppierungen[g], zusammen[g])};
    });
    return ergebnis;
}

void GruppenDeutschOrdnen(Statistik& statistik) {
    for (auto& [gruppierung, gruppen] : statistik.gruppen) {
        if (gruppierung.jahrzehnt) {
            continue;
        }
        // Runs of equal counts (of texts; those without one stay last) in German order.
        std::size_t anfang = 0;
        while (anfang < gruppen.size()) {
            std::size_t ende = anfang + 1;
            while (ende < gruppen.size() && gruppen[ende].karten == gruppen[anfang].karten &&
                   gruppen[ende].art == Statistikgruppe::Art::Text) {
                ++ende;
            }
            if (ende - anfang > 1 && gruppen[anfang].art == Statistikgruppe::Art::Text) {
                const Deutschfolge folge =
                    DeutschOrdnen(static_cast<std::int64_t>(ende - anfang), [&](std::int64_t i) {
                        return std::string_view(gruppen[anfang + static_cast<std::size_t>(i)].text);
                    });
                std::vector<Statistikgruppe> lauf;
                lauf.reserve(ende - anfang);
                for (const std::int32_t i : folge.folge) {
                    lauf.push_back(std::move(gruppen[anfang + static_cast<std::size_t>(i)]));
                }
                std::move(lauf.begin(), lauf.end(),
                          gruppen.begin() + static_cast<std::ptrdiff_t>(anfang));
            }
            anfang = ende;
        }
    }
}

}  // namespace folian
