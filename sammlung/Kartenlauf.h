// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pass over every card of a card file for the views of the collection: under the shared lock,
// the tag file read, the index and the data file open, the cards read in the order of the data
// file in parts side by side (Dateilauf). A card file that a pass in index order could not read
// to its end is refused at once, with the error naming the card it would have met it at, so that
// nothing is counted of it.

#include "store/Dateilauf.h"
#include "store/Dateinamen.h"
#include "store/Indexersetzung.h"
#include "store/Satzdatei.h"

namespace folian {

class Kartenlauf {
  public:
    explicit Kartenlauf(const Kartendateien& dateien);
    Dateilauf& Lauf() { return lauf_; }

  private:
    Lesesperre sperre_;
    std::int32_t tagWert_;
    Satzdatei index_;
    Satzdatei daten_;
    Dateilauf lauf_;
};

}  // namespace folian
