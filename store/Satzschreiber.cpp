// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Satzschreiber.h"

namespace folian {

namespace {
constexpr std::size_t HinausschreibenAbBytes = 4 << 20;
}  // namespace

Satzschreiber::Satzschreiber(std::string name, std::size_t satzgroesse, Oeffnungsart art,
                             std::size_t saetzeProBlock)
    : datei_(std::move(name), satzgroesse, art), blockBytes_(saetzeProBlock * satzgroesse) {
    puffer_.reserve(blockBytes_);
}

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
    datei_.SchreibenMehrere(geschrieben_, puffer_);
    geschrieben_ += static_cast<std::int64_t>(puffer_.size() / datei_.Satzgroesse());
    puffer_.clear();
    // What is written goes out to the disk while the next records are made, a few megabytes
    // at a time, so that the flush at the end has little left to wait for.
    const auto proSchub = static_cast<std::int64_t>(HinausschreibenAbBytes / datei_.Satzgroesse());
    if (geschrieben_ - hinausgeschrieben_ >= proSchub) {
        datei_.Hinausschreiben(hinausgeschrieben_, geschrieben_ - hinausgeschrieben_);
        hinausgeschrieben_ = geschrieben_;
    }
}

void Satzschreiber::Abschliessen() {
    Leeren();
    datei_.Synchronisieren();
    datei_.Schliessen();
}

}  // namespace folian
