// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Satzschreiber.h"

namespace folian {

// Gathers records in memory and writes each full block at record position `geschrieben_`, counted
// from 0; `Abschliessen` must end the run to save a partly filled block.
Satzschreiber::Satzschreiber(std::string name, std::size_t satzgroesse, Oeffnungsart art,
                             std::size_t saetzeProBlock)
    : datei_(std::move(name), satzgroesse, art), blockBytes_(saetzeProBlock * satzgroesse) {
    puffer_.reserve(blockBytes_);
}

namespace {
// How much is written before it is handed to the disk in one piece.
constexpr std::int64_t AnstossBytes = 8 << 20;
}  // namespace

void Satzschreiber::Anhaengen(std::span<const std::uint8_t> satz) {
    puffer_.insert(puffer_.end(), satz.begin(), satz.end());
    if (puffer_.size() >= blockBytes_) {
        Leeren();
    }
}

void Satzschreiber::Leeren() {
    if (puffer_.empty()) {
        return;
    }
    // If this throws, counter and buffer are still unchanged, so the same records stay due at the
    // same position.
    datei_.SchreibenMehrere(geschrieben_, puffer_);
    geschrieben_ += static_cast<std::int64_t>(puffer_.size() / datei_.Satzgroesse());
    puffer_.clear();
    const auto satz = static_cast<std::int64_t>(datei_.Satzgroesse());
    // With blocks of 4096 records of 55 bytes (225280 bytes), the 38th block is the first to reach
    // 8388608.
    if ((geschrieben_ - angestossen_) * satz >= AnstossBytes) {
        datei_.ZurueckschreibenAnstossen(angestossen_, geschrieben_ - angestossen_);
        angestossen_ = geschrieben_;
    }
}

void Satzschreiber::Abschliessen() {
    Leeren();
    // Comes after `Leeren`, so the flush covers the last partial block too.
    datei_.Synchronisieren();
    datei_.Schliessen();
}

}  // namespace folian
