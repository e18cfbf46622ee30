// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Suchlauf.h"

#include <utility>

#include "store/Dateilauf.h"
#include "store/Indexersetzung.h"
#include "store/Kartenzugriff.h"
#include "store/Satzdatei.h"

namespace folian {

Suchlauf::Suchlauf(TKartei& kartei, Suchwort wort)
    : kartei_(kartei), wort_(std::move(wort)), letzte_(0) {
    const Lesesperre sperre(kartei_.Dateien());
    kartei_.TagLesen();
    letzte_ = kartei_.TagWert;
}

void Suchlauf::trefferErmitteln() {
    Satzdatei index(kartei_.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(kartei_.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    Dateilauf lauf(index, daten, letzte_);
    lesbar_ = lauf.Lesbar();
    treffer_.assign(static_cast<std::size_t>(lesbar_), 0);
    lauf.NebeneinanderBesuchen([this](unsigned, std::int32_t p, const TKarte& karte) {
        if (wort_.Trifft(kartei_.IndexEintrag, karte)) {
            treffer_[static_cast<std::size_t>(p)] = 1;
        }
    });
    ermittelt_ = true;
}

std::optional<std::int32_t> Suchlauf::NaechsterTreffer() {
    if (beendet_) {
        return std::nullopt;
    }
    // Under the card file's shared lock for this stretch of the run only; released again at
    // the hit or at the end.
    const Lesesperre sperre(kartei_.Dateien());
    if (!BrauchtKarte(wort_.Bereich())) {
        return naechsterImIndex();
    }
    // The field searches test every card in the order of the data file at the first call, then
    // offer the hits in index order; the entry and the card of a hit are read again when it is
    // offered, as the pass in index order would have left them.
    if (!ermittelt_) {
        trefferErmitteln();
    }
    while (naechste_ < lesbar_ && !treffer_[static_cast<std::size_t>(naechste_)]) {
        ++naechste_;
    }
    Satzdatei index(kartei_.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(kartei_.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    if (naechste_ < lesbar_) {
        const auto p = static_cast<std::int32_t>(naechste_++);
        EintragLesen(index, p, kartei_.IndexEintrag);
        KartensatzLesen(daten, p, kartei_.IndexEintrag, kartei_.Karte);
        kartei_.Position = p;
        return kartei_.Position;
    }
    if (lesbar_ <= letzte_) {
        // Where the pass in index order stopped with an error.
        naechste_ = lesbar_ + 1;
        if (lesbar_ > 0) {
            const auto vorher = static_cast<std::int32_t>(lesbar_ - 1);
            EintragLesen(index, vorher, kartei_.IndexEintrag);
            KartensatzLesen(daten, vorher, kartei_.IndexEintrag, kartei_.Karte);
        }
        KartenlesefehlerWerfen(index, daten, static_cast<std::int32_t>(lesbar_));
    }
    // The last card tested stays in the buffers.
    if (letzte_ >= 0) {
        EintragLesen(index, letzte_, kartei_.IndexEintrag);
        KartensatzLesen(daten, letzte_, kartei_.IndexEintrag, kartei_.Karte);
    }
    naechste_ = static_cast<std::int64_t>(letzte_) + 1;
    beendet_ = true;
    return std::nullopt;
}

std::optional<std::int32_t> Suchlauf::naechsterImIndex() {
    // Opened for this stretch of the run only; closed again at the hit or at the end. The index
    // is read front to back.
    Satzdatei index(kartei_.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    while (naechste_ <= letzte_) {
        const std::int64_t i = naechste_++;
        const auto p = static_cast<std::int32_t>(i);
        EintragLesen(index, p, kartei_.IndexEintrag);
        if (wort_.Trifft(kartei_.IndexEintrag, kartei_.Karte)) {
            kartei_.Position = p;
            return kartei_.Position;
        }
    }
    beendet_ = true;
    return std::nullopt;
}

std::vector<std::int32_t> AlleTreffer(TKartei& kartei, const Suchwort& wort) {
    std::vector<std::int32_t> treffer;
    // One lock for the whole run: every hit comes from the same card file.
    const Lesesperre sperre(kartei.Dateien());
    Suchlauf lauf(kartei, wort);
    while (const auto p = lauf.NaechsterTreffer()) {
        treffer.push_back(*p);
    }
    return treffer;
}

}  // namespace folian
