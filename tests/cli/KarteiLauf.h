// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the `kartei` tool in-process in a fresh scratch working directory per test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian::test {

struct Lauf {
    int code = -1;
    std::string aus;
    std::string fehler;
};

// Runs `kartei` with these arguments (without the program name).
Lauf Kartei(const std::vector<std::string>& argumente);

// The lines of a text, without their line feeds; a text ending in a line feed has no empty
// last line.
std::vector<std::string> Zeilen(const std::string& text);

// A card file's three files as they are on disk, to see that a command left them alone.
struct Dateistand {
    Bytes krt;
    Bytes idx;
    Bytes tag;
    bool operator==(const Dateistand&) const = default;
};
Dateistand StandLesen(const Kartendatei& k);

class KarteiTest : public ::testing::Test {
  protected:
    Arbeitsverzeichnis verzeichnis;
};

}  // namespace folian::test
