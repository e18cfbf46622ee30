// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Listenzeilen.h"

#include <algorithm>
#include <stdexcept>

#include "output/Indexdurchlauf.h"
#include "store/Dateilauf.h"
#include "store/Feld.h"
#include "store/Indexersetzung.h"
#include "store/Saetze.h"

namespace folian {

std::array<std::string_view, 3> Spaltenkoepfe(int spaltenwahl) {
    return SpaltensatzZu(spaltenwahl).namen;
}

namespace {

// A field slot that a group of three leaves unused: an empty short string.
constexpr std::uint8_t Leer[1] = {0};

// Reads the texts of `felder` of every card into `gruppen` (three fields a group), row by row at
// its index position, with `markiert` each card's mark and with `lesefolge` the positions in the
// order they were read (their texts' order in memory), announcing the number of rows to
// `anfang` first; `gelesen` gets the rows read before a read error is thrown (all of them when
// there is none).
void TexteLesen(const Kartendateien& dateien, std::span<const Feld> felder,
                std::vector<Listentexte>& gruppen, std::vector<std::uint8_t>* markiert,
                std::vector<std::int32_t>* lesefolge,
                const std::function<void(std::int64_t)>& anfang,
                const std::function<void(const std::vector<Listentexte>&)>& gelesen) {
    // Tag, index and records of one moment: no writer while the pass reads.
    const Lesesperre sperre(dateien);
    const std::int32_t tagWert = TagwertLesen(dateien);
    Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    const std::int64_t versprochen = tagWert < 0 ? 0 : static_cast<std::int64_t>(tagWert) + 1;
    const std::int64_t zeilen = std::min(versprochen, index.Anzahl());
    if (anfang) {
        anfang(zeilen);
    }
    // Per group the three slots' offsets and maxima (an unused slot reads the empty string),
    // and room for the longest texts: only the pages written take memory.
    struct Platz {
        std::size_t versatz;
        std::size_t maximum;
    };
    const std::size_t gruppenzahl = (felder.size() + 2) / 3;
    std::vector<std::array<Platz, 3>> plaetze(gruppenzahl);
    std::vector<std::size_t> bytesJeZeile(gruppenzahl, 0);
    for (std::size_t g = 0; g < gruppenzahl; ++g) {
        for (std::size_t s = 0; s < 3; ++s) {
            const std::size_t i = g * 3 + s;
            plaetze[g][s] = i < felder.size() ? Platz{Beschreibung(felder[i]).versatz,
                                                      Beschreibung(felder[i]).maximum}
                                              : Platz{0, 0};
            bytesJeZeile[g] += 1 + plaetze[g][s].maximum;
        }
    }
    gruppen.clear();
    gruppen.resize(gruppenzahl);
    for (std::size_t g = 0; g < gruppenzahl; ++g) {
        gruppen[g].Vorbereiten(zeilen, bytesJeZeile[g]);
    }
    if (markiert) {
        markiert->assign(static_cast<std::size_t>(zeilen), 0);
    }
    // The data file is read front to back in parts side by side; each card's texts go to the
    // row of its position, each part's into a stretch of its own.
    Dateilauf lauf(index, daten, tagWert);
    for (std::size_t g = 0; g < gruppenzahl; ++g) {
        gruppen[g].TeileVorbereiten(lauf.Teilgroessen(), bytesJeZeile[g]);
    }
    std::vector<std::vector<std::int32_t>> teilfolgen(lesefolge ? lauf.Teile() : 0);
    lauf.NebeneinanderBesuchen([&](unsigned teil, std::int32_t p, const TKarte& karte) {
        const std::uint8_t* b = karte.Bytes().data();
        const auto kurztext = [b](const Platz& pl) {
            return Listentexte::Kurztext{pl.maximum > 0 ? b + pl.versatz : Leer, pl.maximum};
        };
        for (std::size_t g = 0; g < gruppenzahl; ++g) {
            const std::array<Platz, 3>& pl = plaetze[g];
            gruppen[g].Eintragen(teil, p, {{kurztext(pl[0]), kurztext(pl[1]), kurztext(pl[2])}});
        }
        if (markiert) {
            (*markiert)[static_cast<std::size_t>(p)] = karte.Markiert() == 1 ? 1 : 0;
        }
        if (lesefolge) {
            teilfolgen[teil].push_back(p);
        }
    });
    if (lesefolge) {
        lesefolge->clear();
        lesefolge->reserve(static_cast<std::size_t>(lauf.Lesbar()));
        for (const auto& t : teilfolgen) {
            lesefolge->insert(lesefolge->end(), t.begin(), t.end());
        }
    }
    for (Listentexte& g : gruppen) {
        g.TeileAbschliessen();
        g.Kuerzen(lauf.Lesbar());
    }
    if (markiert) {
        markiert->resize(static_cast<std::size_t>(lauf.Lesbar()));
    }
    if (gelesen) {
        gelesen(gruppen);
    }
    if (lauf.Fehlerhaft()) {
        RohenLesefehlerWerfen(index, daten, lauf.Lesbar());
    }
}

// The same for the three fields of column set `spaltenwahl`.
void TexteLesen(const Kartendateien& dateien, int spaltenwahl, Listentexte& texte,
                const std::function<void(std::int64_t)>& anfang,
                const std::function<void(const Listentexte&)>& gelesen) {
    const Spaltensatz& satz = SpaltensatzZu(spaltenwahl);
    std::vector<Listentexte> gruppen;
    // The rows read are handed over before a read error is thrown.
    TexteLesen(dateien, satz.felder, gruppen, nullptr, nullptr, anfang,
               [&](const std::vector<Listentexte>&) {
                   texte = std::move(gruppen.front());
                   if (gelesen) {
                       gelesen(texte);
                   }
               });
}

}  // namespace

Listentexte ListentexteLesen(const Kartendateien& dateien, int spaltenwahl) {
    Listentexte texte;
    TexteLesen(dateien, spaltenwahl, texte, {}, {});
    return texte;
}

void ListeLesen(const Kartendateien& dateien, int spaltenwahl, const Listenempfaenger& empfaenger) {
    Listentexte texte;
    TexteLesen(dateien, spaltenwahl, texte, empfaenger.anfang, [&](const Listentexte& t) {
        if (!empfaenger.zeile) {
            return;
        }
        for (std::int64_t p = 0; p < t.Anzahl(); ++p) {
            empfaenger.zeile(static_cast<std::int32_t>(p),
                             {t.Text(p, 0), t.Text(p, 1), t.Text(p, 2)});
        }
    });
}

std::optional<std::size_t> Listenfelder::Stelle(Feld f) const {
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (felder[i] == f) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t Listenfelder::Speicher() const {
    std::size_t s = markiert.capacity() + lesefolge.capacity() * sizeof(std::int32_t);
    for (const Listentexte& g : gruppen) {
        s += g.Speicher();
    }
    return s;
}

Listenfelder ListenfelderLesen(const Kartendateien& dateien, std::span<const Feld> felder) {
    if (felder.empty()) {
        throw std::invalid_argument("Die Liste braucht mindestens ein Feld.");
    }
    Listenfelder l;
    l.felder.assign(felder.begin(), felder.end());
    TexteLesen(dateien, felder, l.gruppen, &l.markiert, &l.lesefolge, {}, {});
    return l;
}

std::vector<std::array<std::string, 3>> ListeLesen(const Kartendateien& dateien, int spaltenwahl) {
    std::vector<std::array<std::string, 3>> zeilen;
    ListeLesen(dateien, spaltenwahl,
               {[&](std::int64_t anzahl) { zeilen.reserve(static_cast<std::size_t>(anzahl)); },
                [&](std::int32_t, const std::array<std::string_view, 3>& s) {
                    zeilen.push_back({std::string(s[0]), std::string(s[1]), std::string(s[2])});
                }});
    return zeilen;
}

}  // namespace folian
