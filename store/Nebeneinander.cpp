// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Nebeneinander.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#include "store/Stoerung.h"

namespace folian {

namespace {
// More parts do not read the page cache any faster.
constexpr unsigned TeileHoechstens = 4;
// Forced for tests: no more than the passes can tell apart.
constexpr unsigned TeileErzwungenHoechstens = 8;

// Zero means that no number is forced.
std::atomic<unsigned>& erzwungen() {
    static std::atomic<unsigned> teile{0};
    return teile;
}
}  // namespace

void TeileErzwingen(unsigned teile) {
    erzwungen() = teile;
}

unsigned TeileFuer(std::size_t anzahl, std::size_t jeTeilMindestens) {
    if (const unsigned t = erzwungen(); t > 0) {
        return std::min(t, TeileErzwungenHoechstens);
    }
    const unsigned kerne = std::max(1U, std::thread::hardware_concurrency());
    // Only full shares count: with 100 per part and eight processors, 350 items make 3 parts,
    // while 50 items come to 0 and are raised to 1.
    return static_cast<unsigned>(std::clamp<std::size_t>(
        anzahl / std::max<std::size_t>(1, jeTeilMindestens), 1, std::min(kerne, TeileHoechstens)));
}

// fehlteil_ starts one past the last part number, so Weiter holds for every part until one fails.
Nebeneinander::Nebeneinander(unsigned teile) : teile_(std::max(1U, teile)), fehlteil_(teile_) {}

void Nebeneinander::Ausfuehren(const std::function<void(unsigned)>& arbeit) {
    std::vector<std::exception_ptr> fehler(teile_);
    const auto teil = [&](unsigned t) {
        try {
            arbeit(t);
        } catch (...) {
            fehler[t] = std::current_exception();
            unsigned bisher = fehlteil_.load();
            // Lowers fehlteil_ to the smallest failed part; a failed exchange reloads bisher, so a
            // smaller number stored meanwhile ends the loop.
            while (t < bisher && !fehlteil_.compare_exchange_weak(bisher, t)) {
            }
        }
    };
    {
        // The threads join where this block ends, also when starting one throws, so fehler is
        // complete before it is searched.
        std::vector<std::jthread> faeden;
        for (unsigned t = 1; t < teile_; ++t) {
            faeden.emplace_back(teil, t);
        }
        teil(0);
    }
    for (const auto& f : fehler) {
        if (f) {
            std::rethrow_exception(f);
        }
    }
}

}  // namespace folian
