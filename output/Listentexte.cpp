// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Listentexte.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace folian {

namespace {

// Room that a growing area takes at least, and what appended rows are guessed to need (three
// length bytes and about a hundred bytes of text in a collection's cards).
constexpr std::size_t KleinsterBereich = std::size_t{64} << 10;
constexpr std::size_t GeschaetztJeZeile = 128;
// Offsets up to here fit into the table's 32 bits.
constexpr std::size_t SchmalHoechstens = std::size_t{1} << 32;

}  // namespace

Listentexte::Listentexte(Listentexte&& andere) noexcept
    : bereich_(std::move(andere.bereich_)),
      belegt_(std::exchange(andere.belegt_, 0)),
      zeilen_(std::exchange(andere.zeilen_, 0)),
      anfaenge_(std::move(andere.anfaenge_)),
      hoch_(std::move(andere.hoch_)),
      breit_(std::exchange(andere.breit_, false)),
      luecken_(std::exchange(andere.luecken_, 0)) {}

Listentexte& Listentexte::operator=(Listentexte&& andere) noexcept {
    if (this != &andere) {
        bereich_ = std::move(andere.bereich_);
        belegt_ = std::exchange(andere.belegt_, 0);
        zeilen_ = std::exchange(andere.zeilen_, 0);
        anfaenge_ = std::move(andere.anfaenge_);
        hoch_ = std::move(andere.hoch_);
        breit_ = std::exchange(andere.breit_, false);
        luecken_ = std::exchange(andere.luecken_, 0);
    }
    return *this;
}

void Listentexte::Vorbereiten(std::int64_t anzahl, std::size_t bytesJeZeile) {
    // Fresh pages: the old rows go back to the system, the new table starts as zeros.
    bereich_ = Seitenbereich();
    anfaenge_ = Seitenbereich();
    hoch_ = Seitenbereich();
    breit_ = false;
    belegt_ = 0;
    luecken_ = 0;
    zeilen_ = 0;
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(anzahl, 0));
    bemessen(n * bytesJeZeile, n);
    zeilen_ = n;
}

void Listentexte::Reservieren(std::int64_t anzahl) {
    if (anzahl <= 0) {
        return;
    }
    const auto n = static_cast<std::size_t>(anzahl);
    bemessen(std::max(bereich_.Groesse(), belegt_ + n * GeschaetztJeZeile),
             std::max(anfaenge_.Groesse() / sizeof(std::uint32_t), zeilen_ + n));
}

void Listentexte::Anhaengen(const std::array<std::string_view, Spalten>& texte) {
    if (zeilen_ + 1 > anfaenge_.Groesse() / sizeof(std::uint32_t)) {
        bemessen(bereich_.Groesse(), std::max<std::size_t>(2 * zeilen_, 1024));
    }
    ++zeilen_;
    Eintragen(Anzahl() - 1, texte);
}

void Listentexte::TeileVorbereiten(const std::vector<std::size_t>& zeilenJeTeil,
                                   std::size_t bytesJeZeile) {
    teile_.clear();
    std::size_t anfang = 0;
    for (const std::size_t zeilen : zeilenJeTeil) {
        teile_.push_back({anfang, anfang});
        anfang += zeilen * bytesJeZeile;
    }
    bemessen(anfang, zeilen_);
}

void Listentexte::TeileAbschliessen() {
    if (teile_.empty()) {
        return;
    }
    // The stretches stay where they are: the room behind each one's texts was never written
    // and takes no memory. The area ends behind the last stretch's texts.
    luecken_ = 0;
    for (std::size_t t = 0; t + 1 < teile_.size(); ++t) {
        luecken_ += teile_[t + 1].anfang - teile_[t].belegt;
    }
    belegt_ = teile_.back().belegt;
    teile_.clear();
}

void Listentexte::Kuerzen(std::int64_t anzahl) {
    zeilen_ = std::min(zeilen_, static_cast<std::size_t>(std::max<std::int64_t>(anzahl, 0)));
    bemessen(belegt_, zeilen_);
}

std::string_view Listentexte::Text(std::int64_t zeile, int spalte) const {
    if (zeile < 0 || zeile >= Anzahl() || spalte < 0 || spalte >= Spalten ||
        bereich_.Daten() == nullptr) {
        return {};
    }
    const char* b = bereich_.Daten();
    std::size_t stelle = anfang(static_cast<std::size_t>(zeile));
    for (int i = 0; i < spalte; ++i) {
        stelle += 1 + static_cast<unsigned char>(b[stelle]);
    }
    const std::size_t laenge = static_cast<unsigned char>(b[stelle]);
    return {b + stelle + 1, laenge};
}

std::size_t Listentexte::Speicher() const {
    return Seitenbereich::AufSeiten(belegt_ - luecken_) + anfaenge_.Groesse() + hoch_.Groesse();
}

void Listentexte::wachsen(std::size_t mehr) {
    bemessen(std::max({bereich_.Groesse() * 2, belegt_ + mehr, KleinsterBereich}),
             anfaenge_.Groesse() / sizeof(std::uint32_t));
}

void Listentexte::bemessen(std::size_t bytes, std::size_t zeilen) {
    bereich_.Bemessen(std::max(bytes, belegt_));
    anfaenge_.Bemessen(std::max(zeilen, zeilen_) * sizeof(std::uint32_t));
    if (!breit_ && bereich_.Groesse() > SchmalHoechstens) {
        // Every offset so far lies below 4 GiB: the bits above are zero, as the new pages are.
        breit_ = true;
    }
    if (breit_) {
        hoch_.Bemessen(anfaenge_.Groesse() / sizeof(std::uint32_t));
    }
}

}  // namespace folian
