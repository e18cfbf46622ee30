// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Listentexte.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <utility>

namespace folian {

namespace {

// Room that a growing area takes at least, and what appended rows are guessed to need (three
// length bytes and about a hundred bytes of text in a collection's cards).
constexpr std::size_t KleinsterBereich = std::size_t{64} << 10;
constexpr std::size_t GeschaetztJeZeile = 128;
// The size of the system's large pages (transparent huge pages on x86-64).
constexpr std::size_t GrosseSeite = std::size_t{2} << 20;
// Offsets up to here fit into the table's 32 bits.
constexpr std::size_t SchmalHoechstens = std::size_t{1} << 32;

std::size_t Seitengroesse() {
    static const auto groesse = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return groesse;
}

std::size_t AufSeiten(std::size_t bytes) {
    const std::size_t seite = Seitengroesse();
    return (bytes + seite - 1) / seite * seite;
}

}  // namespace

Listentexte::Listentexte(Listentexte&& andere) noexcept
    : bereich_(std::exchange(andere.bereich_, nullptr)),
      kapazitaet_(std::exchange(andere.kapazitaet_, 0)),
      belegt_(std::exchange(andere.belegt_, 0)),
      anfaenge_(std::move(andere.anfaenge_)),
      hoch_(std::move(andere.hoch_)),
      breit_(std::exchange(andere.breit_, false)) {
    andere.anfaenge_.clear();
    andere.hoch_.clear();
}

Listentexte& Listentexte::operator=(Listentexte&& andere) noexcept {
    if (this != &andere) {
        freigeben();
        bereich_ = std::exchange(andere.bereich_, nullptr);
        kapazitaet_ = std::exchange(andere.kapazitaet_, 0);
        belegt_ = std::exchange(andere.belegt_, 0);
        anfaenge_ = std::move(andere.anfaenge_);
        hoch_ = std::move(andere.hoch_);
        breit_ = std::exchange(andere.breit_, false);
        andere.anfaenge_.clear();
        andere.hoch_.clear();
    }
    return *this;
}

Listentexte::~Listentexte() {
    freigeben();
}

void Listentexte::freigeben() noexcept {
    if (bereich_ != nullptr) {
        ::munmap(bereich_, kapazitaet_);
    }
    bereich_ = nullptr;
    kapazitaet_ = 0;
    belegt_ = 0;
}

void Listentexte::Vorbereiten(std::int64_t anzahl, std::size_t bytesJeZeile) {
    freigeben();
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(anzahl, 0));
    // A fresh table: the pages of the old one go back to the system at once.
    Grosstabelle<std::uint32_t>(n, 0).swap(anfaenge_);
    Grosstabelle<std::uint8_t>().swap(hoch_);
    breit_ = false;
    if (n > 0 && bytesJeZeile > 0) {
        umbauen(n * bytesJeZeile);
    }
}

void Listentexte::Reservieren(std::int64_t anzahl) {
    if (anzahl <= 0) {
        return;
    }
    const auto n = static_cast<std::size_t>(anzahl);
    anfaenge_.reserve(anfaenge_.size() + n);
    if (breit_) {
        hoch_.reserve(hoch_.size() + n);
    }
    if (kapazitaet_ - belegt_ < n * GeschaetztJeZeile) {
        umbauen(belegt_ + n * GeschaetztJeZeile);
    }
}

void Listentexte::Anhaengen(const std::array<std::string_view, Spalten>& texte) {
    anfaenge_.push_back(0);
    if (breit_) {
        hoch_.push_back(0);
    }
    Eintragen(Anzahl() - 1, texte);
}

void Listentexte::Kuerzen(std::int64_t anzahl) {
    const auto n = static_cast<std::size_t>(std::max<std::int64_t>(anzahl, 0));
    if (n < anfaenge_.size()) {
        anfaenge_.resize(n);
        if (breit_) {
            hoch_.resize(n);
        }
    }
    if (AufSeiten(belegt_) < kapazitaet_) {
        umbauen(belegt_);
    }
}

std::string_view Listentexte::Text(std::int64_t zeile, int spalte) const {
    if (zeile < 0 || zeile >= Anzahl() || spalte < 0 || spalte >= Spalten || bereich_ == nullptr) {
        return {};
    }
    std::size_t stelle = anfang(static_cast<std::size_t>(zeile));
    for (int i = 0; i < spalte; ++i) {
        stelle += 1 + static_cast<unsigned char>(bereich_[stelle]);
    }
    const std::size_t laenge = static_cast<unsigned char>(bereich_[stelle]);
    return {bereich_ + stelle + 1, laenge};
}

std::size_t Listentexte::Speicher() const {
    return AufSeiten(belegt_) + anfaenge_.capacity() * sizeof(std::uint32_t) + hoch_.capacity();
}

void Listentexte::wachsen(std::size_t mehr) {
    umbauen(std::max({kapazitaet_ * 2, belegt_ + mehr, KleinsterBereich}));
}

void Listentexte::umbauen(std::size_t bytes) {
    const std::size_t neu = AufSeiten(std::max(bytes, belegt_));
    if (neu == kapazitaet_) {
        return;
    }
    if (neu == 0) {
        freigeben();
        return;
    }
    void* ort = MAP_FAILED;
    if (bereich_ == nullptr) {
        // Reserved, not committed: only the pages written take memory.
        ort = ::mmap(nullptr, neu, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    } else {
        ort = ::mremap(bereich_, kapazitaet_, neu, MREMAP_MAYMOVE);
    }
    if (ort == MAP_FAILED) {
        throw std::bad_alloc();
    }
    if (neu >= GrosseSeite) {
        // Pages of 2 MiB where the system has them: a fresh 4 KiB page costs more to come by
        // than the texts written into it. Only advice; ignored where the system has none.
        ::madvise(ort, neu, MADV_HUGEPAGE);
    }
    bereich_ = static_cast<char*>(ort);
    kapazitaet_ = neu;
    if (!breit_ && kapazitaet_ > SchmalHoechstens) {
        // Every offset so far lies below 4 GiB: the bits above are zero.
        hoch_.assign(anfaenge_.size(), 0);
        breit_ = true;
    }
}

}  // namespace folian
