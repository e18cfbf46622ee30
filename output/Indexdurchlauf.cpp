// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Indexdurchlauf.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "store/Bytefolge.h"
#include "store/Indexersetzung.h"
#include "store/Kartenzugriff.h"

namespace folian {

std::int32_t TagwertLesen(const Kartendateien& dateien) {
    ErsetzungVervollstaendigen(dateien);
    return TagdateiLesen(dateien.Tagdatei);
}

// `eintrag` and `karte` are kept as references and must outlive the pass. The files open in the
// order in which the members are declared.
Indexdurchlauf::Indexdurchlauf(const Kartendateien& dateien, std::int32_t tagWert,
                               TIndexEintrag& eintrag, TKarte& karte)
    : index_(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen),
      daten_(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen),
      letzte_(tagWert),
      eintrag_(eintrag),
      karte_(karte) {}

namespace {
// Records held at once: about 64 MiB.
constexpr std::int64_t KartenProFenster = (64 << 20) / static_cast<std::int64_t>(TKarte::Groesse);
}  // namespace

void Indexdurchlauf::fensterLaden(std::int64_t von) {
    fensterVon_ = von;
    // The window is half open, from `fensterVon_` up to but excluding `fensterBis_`, and ends
    // early at the first unreadable position.
    fensterBis_ = std::min(lauf_->Lesbar(), von + KartenProFenster);
    // Sized before the reading starts, because the visits write into it side by side and it must
    // not move.
    fenster_.resize(static_cast<std::size_t>(fensterBis_ - fensterVon_) * TKarte::Groesse);
    // Read side by side: each card goes to its own place of the window.
    lauf_->NebeneinanderBesuchen(
        fensterVon_, fensterBis_, [this](unsigned, std::int32_t p, const TKarte& karte) {
            // Position 1005 in a window that starts at 1000 goes to slot 5, whatever order the
            // cards arrive in.
            std::memcpy(
                fenster_.data() + static_cast<std::size_t>(p - fensterVon_) * TKarte::Groesse,
                karte.Bytes().data(), TKarte::Groesse);
        });
}

bool Indexdurchlauf::Naechste() {
    // For an empty index `letzte_` is -1, so the first call already ends here.
    if (naechste_ > letzte_) {
        return false;
    }
    if (!lauf_) {
        lauf_ = std::make_unique<Dateilauf>(index_, daten_, letzte_);
    }
    if (naechste_ >= lauf_->Lesbar()) {
        // The first position that cannot be read: its error, as reading it alone gives it.
        RohenLesefehlerWerfen(index_, daten_, naechste_);
    }
    // `fensterBis_` starts at 0, so the first card loads the first window.
    if (naechste_ >= fensterBis_) {
        fensterLaden(naechste_);
    }
    // The window holds only records, so the entry is read separately.
    index_.Lesen(naechste_, eintrag_.Bytes());
    std::memcpy(
        karte_.Bytes().data(),
        fenster_.data() + static_cast<std::size_t>(naechste_ - fensterVon_) * TKarte::Groesse,
        TKarte::Groesse);
    // Advanced only after both reads succeeded; until then `Position` still names the previous
    // card.
    ++naechste_;
    return true;
}

void Indexdurchlauf::Schliessen() {
    index_.Schliessen();
    daten_.Schliessen();
}

}  // namespace folian
