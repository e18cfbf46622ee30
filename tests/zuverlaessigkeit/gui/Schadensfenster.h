// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card window on a damaged card file: a fresh working directory holding a sound card file
// BUECHER (five cards A ... E, shown first) and the damaged card file KAPUTT of one case of the
// table, the program's windows as at start, the service with standing answers for every dialog
// the commands show, and the checks that follow each command.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "store/TKartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"
#include "tests/zuverlaessigkeit/Schadensfaelle.h"
#include "tests/zuverlaessigkeit/gui/Regeloberflaeche.h"
#include "window/TForm1.h"

namespace folian::test {

// The bytes of every file of a card file (its three files and the scratch files of a
// replacement beside them, not its lock file), by name.
struct Dateistand {
    std::map<std::string, Bytes> dateien;
    bool operator==(const Dateistand&) const = default;
};
void PrintTo(const Dateistand& stand, std::ostream* os);
Dateistand StandLesen(const Arbeitsverzeichnis& ort, const std::string& basisname);

class Schadensfenster {
  public:
    Schadensfenster();
    ~Schadensfenster();

    TForm1& Form() { return *form_; }
    void Waehlen(const char* menuepunkt);
    void Klicken(int bitbtn);
    // Opens a card file through OpenDialog1.
    void Oeffnen(const Kartendatei& datei);
    QString Status() const;
    QString MatchCode() const;

    Arbeitsverzeichnis ort;
    TKartei kartei;
    Regeloberflaeche ui;
    const Kartendatei buecher;  // the sound card file shown before
    const Kartendatei kaputt;   // the damaged one

  private:
    std::unique_ptr<TForm1> form_;
};

}  // namespace folian::test
