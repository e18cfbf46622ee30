#include "Suchlauf.h"

#include <utility>

#include "Indexersetzung.h"
#include "Kartendaten.h"
#include "Kartenzugriff.h"
#include "Satzdatei.h"

namespace folian {

Suchlauf::Suchlauf(TKartei& kartei, Suchwort wort)
    : kartei_(kartei), wort_(std::move(wort)), letzte_(0) {
    const Lesesperre sperre(kartei_.Dateien());
    kartei_.TagLesen();
    letzte_ = kartei_.TagWert;
}

std::optional<std::int32_t> Suchlauf::NaechsterTreffer() {
    if (beendet_) {
        return std::nullopt;
    }
    // Opened for this stretch of the run only, under the card file's shared lock; closed again
    // at the hit or at the end.
    const Lesesperre sperre(kartei_.Dateien());
    Satzdatei index(kartei_.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    std::optional<Kartendaten> daten;
    if (BrauchtKarte(wort_.Bereich())) {
        daten.emplace(kartei_.Datendatei, Oeffnungsart::Lesen);
    }
    while (naechste_ <= letzte_) {
        const std::int64_t i = naechste_++;
        const auto p = static_cast<std::int32_t>(i);
        EintragLesen(index, p, kartei_.IndexEintrag);
        if (daten) {
            daten->Vormerken(index, i);
            daten->Lesen(p, kartei_.IndexEintrag, kartei_.Karte);
        }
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
