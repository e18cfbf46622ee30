// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work split into parts that run side by side, each on a thread of its own (the first on the
// calling thread): the passes over large card files read and test their stretches of a file
// at the same time. A part may change only what belongs to it.

#include <atomic>
#include <cstddef>
#include <functional>

namespace folian {

// How many parts `anzahl` items make with at least `jeTeilMindestens` each, no more than the
// processors and a few; 1 for small work, which then runs on the calling thread alone.
unsigned TeileFuer(std::size_t anzahl, std::size_t jeTeilMindestens);

class Nebeneinander {
  public:
    explicit Nebeneinander(unsigned teile);
    unsigned Teile() const { return teile_; }
    // Whether part `teil` should go on: false once a part in front of it has failed, whose
    // error comes first anyway. The parts in front of a failed one run to their end, as their
    // own errors would come before it.
    bool Weiter(unsigned teil) const { return fehlteil_.load(std::memory_order_relaxed) > teil; }
    // Runs `arbeit(teil)` for every part and waits for all of them. When parts throw, the
    // exception of the first of them (by part number) is thrown here.
    void Ausfuehren(const std::function<void(unsigned)>& arbeit);

  private:
    unsigned teile_;
    std::atomic<unsigned> fehlteil_;
};

}  // namespace folian
