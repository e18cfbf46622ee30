// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Dateilauf.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <string>

#include "store/DateiFehler.h"
#include "store/Kartenzugriff.h"
#include "store/Nebeneinander.h"

namespace folian {

namespace {
// Entries of the index read at once.
constexpr std::int64_t EintraegeProStueck = 4096;
// Records of the data file read at once (about 1 MiB), and the most records between two wanted
// ones that are read along rather than skipped by a new read.
constexpr std::int64_t SaetzeProStueck = 1024;
constexpr std::int64_t LueckeHoechstens = 32;
// A part of a pass side by side covers at least this many cards (about 16 MiB of the data
// file): fewer are read faster than a thread starts.
constexpr std::size_t KartenJeTeilMindestens = 16 * SaetzeProStueck;
// The pieces of a part are smaller: read into a buffer that stays in the processor's own cache,
// the cards are visited there rather than fetched again from memory.
constexpr std::int64_t SaetzeProTeilstueck = 128;
}  // namespace

Dateilauf::Dateilauf(Satzdatei& index, Satzdatei& daten, std::int64_t letztePosition,
                     Ausserhalb ausserhalb,
                     const std::function<void(std::int32_t, const TIndexEintrag&)>& eintragSehen)
    : daten_(daten), letzte_(letztePosition) {
    const std::int64_t versprochen = letztePosition < 0 ? 0 : letztePosition + 1;
    const std::int64_t eintraege = std::min(versprochen, index.Anzahl());
    datensaetze_ = daten.Anzahl();
    index.FolgeAnkuendigen();
    daten.FolgeAnkuendigen();
    if (!eintragSehen && nebeneinanderOrdnen(index, eintraege, ausserhalb)) {
        teile_ = TeileFuer(folge_.size(), KartenJeTeilMindestens);
        return;
    }

    Grosstabelle<std::int32_t> nummern(static_cast<std::size_t>(eintraege));
    lesbar_ = eintraege;
    TIndexEintrag eintrag;
    const auto ausserhalbDerDaten = [this](std::int32_t d) {
        return d < 0 || static_cast<std::int64_t>(d) >= datensaetze_;
    };
    index.StueckweiseLesen(0, eintraege, EintraegeProStueck,
                           [&](std::int64_t i, const std::uint8_t* bytes) {
                               const auto p = static_cast<std::int32_t>(i);
                               std::memcpy(eintrag.Bytes().data(), bytes, TIndexEintrag::Groesse);
                               const std::int32_t d = eintrag.Datennummer();
                               if (ausserhalb == Ausserhalb::Anhalten && ausserhalbDerDaten(d)) {
                                   lesbar_ = p;
                                   return false;
                               }
                               if (eintragSehen) {
                                   eintragSehen(p, eintrag);
                               }
                               nummern[static_cast<std::size_t>(p)] = d;
                               return true;
                           });
    nummern.resize(static_cast<std::size_t>(lesbar_));

    // Counting sort by record number; stable, so equal numbers keep their index order.
    Grosstabelle<std::uint32_t> zaehler(static_cast<std::size_t>(datensaetze_) + 1, 0);
    std::size_t enthalten = 0;
    for (const std::int32_t d : nummern) {
        if (!ausserhalbDerDaten(d)) {
            ++zaehler[static_cast<std::size_t>(d) + 1];
            ++enthalten;
        }
    }
    for (std::size_t i = 1; i < zaehler.size(); ++i) {
        zaehler[i] += zaehler[i - 1];
    }
    folge_.resize(enthalten);
    for (std::size_t p = 0; p < nummern.size(); ++p) {
        const std::int32_t d = nummern[p];
        if (!ausserhalbDerDaten(d)) {
            folge_[zaehler[static_cast<std::size_t>(d)]++] = {d, static_cast<std::uint32_t>(p)};
        }
    }
    teile_ = TeileFuer(folge_.size(), KartenJeTeilMindestens);
}

bool Dateilauf::nebeneinanderOrdnen(Satzdatei& index, std::int64_t eintraege,
                                    Ausserhalb ausserhalb) {
    Nebeneinander teile(TeileFuer(static_cast<std::size_t>(eintraege), KartenJeTeilMindestens));
    if (teile.Teile() < 2) {
        return false;
    }
    // Per record the position that names it; a record named twice leaves the way to the
    // counting sort, which keeps such positions in index order.
    constexpr std::uint32_t Frei = UINT32_MAX;
    Grosstabelle<std::uint32_t> stelleVon(static_cast<std::size_t>(datensaetze_), Frei);
    std::vector<std::int64_t> ersteAusserhalb(teile.Teile(), eintraege);
    std::atomic<bool> mehrfach{false};
    teile.Ausfuehren([&](unsigned t) {
        const std::int64_t von = eintraege * t / teile.Teile();
        const std::int64_t bis = eintraege * (t + 1) / teile.Teile();
        index.StueckweiseLesen(
            von, bis, EintraegeProStueck, [&](std::int64_t i, const std::uint8_t* bytes) {
                // The record number: the entry's last four bytes.
                const std::int32_t d = LeseI32(bytes + TIndexEintrag::Groesse - 4);
                if (d < 0 || static_cast<std::int64_t>(d) >= datensaetze_) {
                    if (ausserhalb == Ausserhalb::Anhalten) {
                        ersteAusserhalb[t] = i;
                        return false;
                    }
                    return teile.Weiter(t);
                }
                const std::uint32_t alt =
                    std::atomic_ref<std::uint32_t>(stelleVon[static_cast<std::size_t>(d)])
                        .exchange(static_cast<std::uint32_t>(i), std::memory_order_relaxed);
                if (alt != Frei) {
                    mehrfach.store(true, std::memory_order_relaxed);
                }
                return teile.Weiter(t);
            });
    });
    if (mehrfach) {
        return false;
    }
    lesbar_ = *std::min_element(ersteAusserhalb.begin(), ersteAusserhalb.end());
    // The records in ascending order, each with its position in front of `lesbar_`: the parts
    // count theirs, then each writes its share.
    const auto lesbar = static_cast<std::uint32_t>(lesbar_);
    std::vector<std::size_t> anfaenge(teile.Teile() + 1, 0);
    const auto bereich = [&](unsigned t) {
        return std::pair{static_cast<std::size_t>(datensaetze_ * t / teile.Teile()),
                         static_cast<std::size_t>(datensaetze_ * (t + 1) / teile.Teile())};
    };
    teile.Ausfuehren([&](unsigned t) {
        const auto [von, bis] = bereich(t);
        std::size_t n = 0;
        for (std::size_t d = von; d < bis; ++d) {
            n += stelleVon[d] < lesbar ? 1 : 0;
        }
        anfaenge[t + 1] = n;
    });
    for (std::size_t t = 1; t < anfaenge.size(); ++t) {
        anfaenge[t] += anfaenge[t - 1];
    }
    folge_.resize(anfaenge.back());
    teile.Ausfuehren([&](unsigned t) {
        const auto [von, bis] = bereich(t);
        std::size_t k = anfaenge[t];
        for (std::size_t d = von; d < bis; ++d) {
            if (stelleVon[d] < lesbar) {
                folge_[k++] = {static_cast<std::int32_t>(d), stelleVon[d]};
            }
        }
    });
    return true;
}

std::vector<std::size_t> Dateilauf::teilgrenzen(
    std::size_t n, const std::function<const Stelle&(std::size_t)>& stelle) const {
    // Equal shares; equal record numbers stay in one part.
    std::vector<std::size_t> grenzen(teile_ + 1, n);
    grenzen[0] = 0;
    for (unsigned t = 1; t < teile_; ++t) {
        std::size_t r = std::max(grenzen[t - 1], n * t / teile_);
        while (r > 0 && r < n && stelle(r).datennummer == stelle(r - 1).datennummer) {
            ++r;
        }
        grenzen[t] = r;
    }
    return grenzen;
}

std::vector<std::size_t> Dateilauf::Teilgroessen() const {
    const auto grenzen =
        teilgrenzen(folge_.size(), [this](std::size_t r) -> const Stelle& { return folge_[r]; });
    std::vector<std::size_t> groessen(teile_);
    for (unsigned t = 0; t < teile_; ++t) {
        groessen[t] = grenzen[t + 1] - grenzen[t];
    }
    return groessen;
}

void Dateilauf::MehrfachVerwendete(const std::function<void(std::int32_t)>& sehen) const {
    // Sorted stably: of the positions with one record, the first in index order comes first.
    for (std::size_t k = 1; k < folge_.size(); ++k) {
        if (folge_[k].datennummer == folge_[k - 1].datennummer) {
            sehen(static_cast<std::int32_t>(folge_[k].position));
        }
    }
}

void Dateilauf::NebeneinanderBesuchen(const Lesebesucher& besuchen) {
    NebeneinanderBesuchen(0, lesbar_, besuchen);
}

void Dateilauf::NebeneinanderBesuchen(std::int64_t von, std::int64_t bis,
                                      const Lesebesucher& besuchen) {
    bis = std::min(bis, lesbar_);
    if (von >= bis) {
        return;
    }
    // The wanted entries of `folge_`: all of them, or those of the positions asked for, picked
    // out first so that every part gets an equal share of them.
    const bool alle = von == 0 && bis == lesbar_;
    std::vector<std::uint32_t> gewollt;
    if (!alle) {
        gewollt.reserve(static_cast<std::size_t>(bis - von));
        for (std::size_t k = 0; k < folge_.size(); ++k) {
            const std::int64_t p = folge_[k].position;
            if (p >= von && p < bis) {
                gewollt.push_back(static_cast<std::uint32_t>(k));
            }
        }
    }
    const std::size_t n = alle ? folge_.size() : gewollt.size();
    const auto stelle = [&](std::size_t r) -> const Stelle& {
        return folge_[alle ? r : gewollt[r]];
    };
    const std::vector<std::size_t> grenzen = teilgrenzen(n, stelle);
    Nebeneinander teile(teile_);
    teile.Ausfuehren([&](unsigned t) {
        static_assert(sizeof(TKarte) == TKarte::Groesse);
        std::vector<TKarte> puffer(static_cast<std::size_t>(SaetzeProTeilstueck));
        const std::size_t ende = grenzen[t + 1];
        for (std::size_t r = grenzen[t]; r < ende && teile.Weiter(t);) {
            // One piece: wanted records close enough to each other, read together straight
            // into the card buffers.
            const std::size_t erste = r;
            const std::int64_t anfang = stelle(r).datennummer;
            std::int64_t letzte = anfang;
            for (; r < ende; ++r) {
                const std::int64_t d = stelle(r).datennummer;
                if (d - anfang >= SaetzeProTeilstueck || d - letzte > LueckeHoechstens) {
                    break;
                }
                letzte = d;
            }
            const std::int64_t anzahl = letzte - anfang + 1;
            daten_.LesenMehrere(anfang, anzahl,
                                std::span(reinterpret_cast<std::uint8_t*>(puffer.data()),
                                          static_cast<std::size_t>(anzahl) * TKarte::Groesse));
            for (std::size_t i = erste; i < r; ++i) {
                besuchen(t, static_cast<std::int32_t>(stelle(i).position),
                         puffer[static_cast<std::size_t>(stelle(i).datennummer - anfang)]);
            }
        }
    });
}

void Dateilauf::Besuchen(std::int64_t von, std::int64_t bis, const Besucher& besuchen) {
    bis = std::min(bis, lesbar_);
    if (von >= bis) {
        return;
    }
    const bool alle = von == 0 && bis == lesbar_;
    const auto drin = [&](std::uint32_t p) {
        return alle || (static_cast<std::int64_t>(p) >= von && static_cast<std::int64_t>(p) < bis);
    };
    // The piece is read straight into card buffers, so no card is copied on its way.
    static_assert(sizeof(TKarte) == TKarte::Groesse);
    std::vector<TKarte> puffer;
    std::vector<Stelle> stellen;
    std::vector<bool> geaendert;
    const std::size_t n = folge_.size();
    std::size_t k = 0;
    while (true) {
        while (k < n && !drin(folge_[k].position)) {
            ++k;
        }
        if (k == n) {
            break;
        }
        // One piece: wanted records close enough to each other, read together.
        stellen.clear();
        const std::int64_t anfang = folge_[k].datennummer;
        std::int64_t ende = anfang;
        for (; k < n; ++k) {
            const std::uint32_t p = folge_[k].position;
            if (!drin(p)) {
                continue;
            }
            const std::int64_t d = folge_[k].datennummer;
            if (d - anfang >= SaetzeProStueck || d - ende > LueckeHoechstens) {
                break;
            }
            stellen.push_back(folge_[k]);
            ende = d;
        }
        const std::int64_t anzahl = ende - anfang + 1;
        const std::size_t bytes = static_cast<std::size_t>(anzahl) * TKarte::Groesse;
        if (puffer.size() < static_cast<std::size_t>(anzahl)) {
            puffer.resize(static_cast<std::size_t>(SaetzeProStueck));
        }
        daten_.LesenMehrere(anfang, anzahl,
                            std::span(reinterpret_cast<std::uint8_t*>(puffer.data()), bytes));
        geaendert.assign(static_cast<std::size_t>(anzahl), false);
        bool etwasGeaendert = false;
        for (const Stelle& s : stellen) {
            const auto stelle = static_cast<std::size_t>(s.datennummer - anfang);
            if (besuchen(static_cast<std::int32_t>(s.position), puffer[stelle])) {
                geaendert[stelle] = true;
                etwasGeaendert = true;
            }
        }
        // Changed records go back in runs of neighbours, each run in one write.
        for (std::size_t i = 0; etwasGeaendert && i < geaendert.size();) {
            if (!geaendert[i]) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < geaendert.size() && geaendert[j]) {
                ++j;
            }
            daten_.SchreibenMehrere(
                anfang + static_cast<std::int64_t>(i),
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&puffer[i]),
                                              (j - i) * TKarte::Groesse));
            i = j;
        }
    }
}

void InIndexfolge(
    Dateilauf& lauf, std::int64_t proFenster, std::size_t bytesJeKarte,
    const std::function<void(std::int32_t, const TKarte&, Grosstabelle<std::uint8_t>&)>& behalten,
    const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& ausgeben) {
    proFenster = std::max<std::int64_t>(1, proFenster);
    Grosstabelle<std::uint8_t> ablage;
    Grosstabelle<std::uint64_t> anfaenge;  // per position of the window: where its bytes begin
    for (std::int64_t von = 0; von < lauf.Lesbar(); von += proFenster) {
        const std::int64_t bis = std::min(lauf.Lesbar(), von + proFenster);
        ablage.clear();
        // Reserved at once: a growing buffer would hold its old and its new copy for a moment.
        ablage.reserve(static_cast<std::size_t>(bis - von) * bytesJeKarte);
        anfaenge.assign(static_cast<std::size_t>(bis - von) * 2, 0);
        lauf.Besuchen(von, bis, [&](std::int32_t p, TKarte& karte) {
            const auto i = static_cast<std::size_t>(p - von) * 2;
            anfaenge[i] = ablage.size();
            behalten(p, karte, ablage);
            anfaenge[i + 1] = ablage.size();
            return false;
        });
        // The kept bytes lie in the order of the data file: fetched a few positions ahead, so
        // that the jumps through them do not wait for the memory one by one.
        constexpr std::int64_t Voraus = 16;
        for (std::int64_t p = von; p < bis; ++p) {
            if (p + Voraus < bis) {
                __builtin_prefetch(ablage.data() +
                                   anfaenge[static_cast<std::size_t>(p + Voraus - von) * 2]);
            }
            const auto i = static_cast<std::size_t>(p - von) * 2;
            ausgeben(static_cast<std::int32_t>(p),
                     std::span<const std::uint8_t>(ablage.data() + anfaenge[i],
                                                   anfaenge[i + 1] - anfaenge[i]));
        }
    }
}

void InIndexfolgeNebeneinander(
    Dateilauf& lauf, std::int64_t proFenster, std::size_t bytesJeKarte,
    const std::function<void(std::int32_t, const TKarte&, Grosstabelle<std::uint8_t>&)>& behalten,
    const std::function<void(std::int32_t, std::span<const std::uint8_t>)>& ausgeben) {
    proFenster = std::max<std::int64_t>(1, proFenster);
    const unsigned teile = lauf.Teile();
    // Each part keeps its cards' bytes in a store of its own; per position of the window the
    // part and where its bytes begin and end.
    std::vector<Grosstabelle<std::uint8_t>> ablagen(teile);
    struct Fundstelle {
        std::uint64_t anfang;
        std::uint32_t laenge;
        std::uint32_t teil;
    };
    Grosstabelle<Fundstelle> stellen;
    for (std::int64_t von = 0; von < lauf.Lesbar(); von += proFenster) {
        const std::int64_t bis = std::min(lauf.Lesbar(), von + proFenster);
        const auto karten = static_cast<std::size_t>(bis - von);
        for (auto& a : ablagen) {
            a.clear();
            // Reserved at once: a growing buffer would hold its old and its new copy for a
            // moment. The parts get equal shares of the window's cards.
            a.reserve((karten / teile + 1) * bytesJeKarte);
        }
        stellen.assign(karten, Fundstelle{0, 0, 0});
        lauf.NebeneinanderBesuchen(von, bis, [&](unsigned t, std::int32_t p, const TKarte& karte) {
            auto& ablage = ablagen[t];
            const std::size_t anfang = ablage.size();
            behalten(p, karte, ablage);
            stellen[static_cast<std::size_t>(p - von)] = {
                anfang, static_cast<std::uint32_t>(ablage.size() - anfang), t};
        });
        constexpr std::int64_t Voraus = 16;
        for (std::int64_t p = von; p < bis; ++p) {
            if (p + Voraus < bis) {
                const Fundstelle& f = stellen[static_cast<std::size_t>(p + Voraus - von)];
                __builtin_prefetch(ablagen[f.teil].data() + f.anfang);
            }
            const Fundstelle& f = stellen[static_cast<std::size_t>(p - von)];
            ausgeben(static_cast<std::int32_t>(p),
                     std::span<const std::uint8_t>(ablagen[f.teil].data() + f.anfang, f.laenge));
        }
    }
}

Grosstabelle<std::uint16_t> Markenwoerter(Satzdatei& index, Satzdatei& daten,
                                          std::int64_t letztePosition) {
    Dateilauf lauf(index, daten, letztePosition);
    Grosstabelle<std::uint16_t> marken(static_cast<std::size_t>(lauf.Lesbar()), 0);
    lauf.NebeneinanderBesuchen([&](unsigned, std::int32_t p, const TKarte& karte) {
        marken[static_cast<std::size_t>(p)] = karte.Markiert();
    });
    if (lauf.Fehlerhaft()) {
        KartenlesefehlerWerfen(index, daten, static_cast<std::int32_t>(lauf.Lesbar()));
    }
    return marken;
}

void RohenLesefehlerWerfen(Satzdatei& index, Satzdatei& daten, std::int64_t position) {
    TIndexEintrag eintrag;
    index.Lesen(position, eintrag.Bytes());
    TKarte karte;
    daten.Lesen(eintrag.Datennummer(), karte.Bytes());
    throw DateiFehler(
        Fehlercode::LesenNachDateiende, daten.Name(),
        "Der Datensatz " + std::to_string(eintrag.Datennummer()) + " liegt außerhalb der Datei.");
}

void KartenlesefehlerWerfen(Satzdatei& index, Satzdatei& daten, std::int32_t position) {
    TIndexEintrag eintrag;
    EintragLesen(index, position, eintrag);
    TKarte karte;
    KartensatzLesen(daten, position, eintrag, karte);
    throw DateiFehler(Fehlercode::LesenNachDateiende, daten.Name(),
                      "Die Karte an Position " +
                          std::to_string(static_cast<std::int64_t>(position) + 1) +
                          " verweist auf Datensatz " + std::to_string(eintrag.Datennummer()) +
                          " außerhalb der Datendatei.");
}

}  // namespace folian
