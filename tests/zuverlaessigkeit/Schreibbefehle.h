// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands that write a card file, each as the card window runs it on the card store, so
// that the reliability tests can run every one of them under a disturbed file layer.

#include <functional>
#include <string>
#include <vector>

#include "store/Dateinamen.h"
#include "store/TKartei.h"

namespace folian::test {

enum class Schreibart {
    Umschreibend,   // rewrites index and tag: afterwards exactly the old or the new card file
    ImPlatz,        // writes records in place: every card is its old or its new record
    Export,         // writes a new card file `ziel`; the open one stays as it is
    Neuschreibend,  // replaces data file and index: afterwards byte for byte the old or the new
                    // card file
};

struct Schreibbefehl {
    std::string name;
    Schreibart art;
    std::vector<int> karten;  // the card files it runs on (Ausgangskartei.h)
    bool sicherung = false;   // the undo files of a deleted card must be there first
    // Running it again from the old card file gives the new one (false for inverting marks).
    bool wiederholbar = true;
    std::function<void(TKartei& kartei, const Kartendateien& ziel)> ausfuehren;
};

const std::vector<Schreibbefehl>& Schreibbefehle();

// The new card that the save of a new card stores.
void NeueKarteFuellen(TKarte& karte);

}  // namespace folian::test
