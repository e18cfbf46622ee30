// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Seitenbereich.h"

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <utility>

namespace folian {

namespace {

// The size of the system's large pages (transparent huge pages on x86-64).
constexpr std::size_t GrosseSeite = std::size_t{2} << 20;

}  // namespace

std::size_t Seitenbereich::AufSeiten(std::size_t bytes) {
    static const auto seite = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (bytes + seite - 1) / seite * seite;
}

Seitenbereich::Seitenbereich(Seitenbereich&& anderer) noexcept
    : anfang_(std::exchange(anderer.anfang_, nullptr)),
      groesse_(std::exchange(anderer.groesse_, 0)) {}

Seitenbereich& Seitenbereich::operator=(Seitenbereich&& anderer) noexcept {
    if (this != &anderer) {
        freigeben();
        anfang_ = std::exchange(anderer.anfang_, nullptr);
        groesse_ = std::exchange(anderer.groesse_, 0);
    }
    return *this;
}

Seitenbereich::~Seitenbereich() {
    freigeben();
}

void Seitenbereich::freigeben() noexcept {
    if (anfang_ != nullptr) {
        ::munmap(anfang_, groesse_);
    }
    anfang_ = nullptr;
    groesse_ = 0;
}

void Seitenbereich::Bemessen(std::size_t bytes) {
    const std::size_t neu = AufSeiten(bytes);
    if (neu == groesse_) {
        return;
    }
    if (neu == 0) {
        freigeben();
        return;
    }
    void* ort = MAP_FAILED;
    if (anfang_ == nullptr) {
        // Reserved, not committed: only the pages written take memory.
        ort = ::mmap(nullptr, neu, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    } else {
        ort = ::mremap(anfang_, groesse_, neu, MREMAP_MAYMOVE);
    }
    if (ort == MAP_FAILED) {
        throw std::bad_alloc();
    }
    if (neu > groesse_ && neu >= GrosseSeite) {
        // Only advice: where the system has no large pages it keeps to small ones.
        ::madvise(ort, neu, MADV_HUGEPAGE);
    }
    anfang_ = static_cast<char*>(ort);
    groesse_ = neu;
}

}  // namespace folian
