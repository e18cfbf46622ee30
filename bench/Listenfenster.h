// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list window at the size of a card file, as the user works with it: filled and shown,
// sorted by the title (the sort keys made anew), turned the other way, and the filter typed
// letter by letter and deleted again. Measured in a child process with Qt's offscreen platform.

#include <functional>
#include <string>

#include "bench/Messung.h"
#include "store/Dateinamen.h"

namespace folian::bench {

struct Listenfensterzeit {
    std::string name;
    Dauer zeit;
    Dauer vorgabe;  // what the operation may take at most
};

// Runs the measurement in a forked child; `zeile` gets each result in the child, the peak
// memory of the child (the whole window with its rows) is returned.
long ListenfensterMessen(const Kartendateien& dateien, int laeufe,
                         const std::function<void(const Listenfensterzeit&)>& zeile);

}  // namespace folian::bench
