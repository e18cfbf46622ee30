// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table of damaged card files, built byte by byte: truncated and empty files, a tag value that
// disagrees with the index, record numbers outside the data file, length bytes above their
// maximum, an index out of order, the scratch files of an interrupted replacement and more. The
// reliability tests run every reading command and the marking on each; the window's tests can
// open the same files in the running window.
//
// Every case starts from the same sound card file of three cards ("Apfel", "Birne", "Zitrone";
// "Birne" marked, "Zitrone" by Theodor Fontane) whose records lie in the order 1, 0, 2.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/testhilfe/Kartenbauer.h"

namespace folian::test {

struct Schadensfall {
    std::string name;          // for test names: letters and digits only
    std::string beschreibung;  // what is wrong, in German
    // Writes the card file "<basis>.KRT/.IDX/.TAG" (and any scratch files beside it).
    std::function<void(const Kartendatei&)> schreiben;
    // An interrupted replacement: opening the card file completes or undoes it, and only that
    // may change its files.
    bool unterbrocheneErsetzung = false;
};

const std::vector<Schadensfall>& Schadensfaelle();

// The case's name in test output.
inline void PrintTo(const Schadensfall& f, std::ostream* os) {
    *os << f.name;
}

// The sound card file every case is made from, and its parts.
Bytes GesundeDaten();
Bytes GesunderIndex();
void GesundeKarteiSchreiben(const Kartendatei& k);

}  // namespace folian::test
