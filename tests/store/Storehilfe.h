// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the store tests share: a fixture with a fresh working directory and the card store, the
// three files of a card file as bytes, and running an operation under a disturbed file layer.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/DateiFehler.h"
#include "store/Dateinamen.h"
#include "store/TKartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian::test {

// The bytes of a card file's three files and whether each exists.
struct Karteistand {
    Bytes krt;
    Bytes idx;
    Bytes tag;
    bool krtDa = false;
    bool idxDa = false;
    bool tagDa = false;
    bool operator==(const Karteistand&) const = default;
};
// The state of a card file written by hand: all three files exist.
Karteistand Stand(Bytes krt, Bytes idx, Bytes tag);
Karteistand StandLesen(const Kartendatei& k);
// Writes the files of `stand` that exist and removes the others.
void StandSchreiben(const Kartendatei& k, const Karteistand& stand);

Kartendateien Namen(const Kartendatei& k);

// The problems that the check of the card file finds, one per line ("" when it is sound).
std::string Probleme(const Kartendatei& k);

// The code of the DateiFehler that `aktion` throws; 0 when it throws none.
int Fehlercode(const std::function<void()>& aktion);
// The same, with the explanation.
DateiFehler FehlerVon(const std::function<void()>& aktion);

// Runs `aktion` in a child process that is killed before its `n`-th file operation. True when
// the child ran to the end (fewer than n operations); a child that ends through an exception
// fails the test.
bool AbbruchVor(long n, const std::function<void()>& aktion);

class StoreTest : public ::testing::Test {
  protected:
    Arbeitsverzeichnis verzeichnis;
    TKartei kartei;

    // A full path in the working directory, as the file dialogs give it.
    std::string Pfad(const std::string& name) const { return verzeichnis.Datei(name); }
    // Makes `k` the card file in memory.
    void Oeffnen(const Kartendatei& k) { kartei.DateienSetzen(Namen(k)); }
};

}  // namespace folian::test
