// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/Zaehler.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

namespace folian::test {

namespace {

// Sums counts by name in a map created on first use, which makes it independent of the order of
// static initialisation, and prints them sorted by name.
std::map<std::string, long>& summen() {
    static std::map<std::string, long> s;
    return s;
}

class Summenausgabe : public ::testing::Environment {
  public:
    void TearDown() override {
        for (const auto& [was, anzahl] : summen()) {
            std::cout << "Summe " << was << ": " << anzahl << "\n";
        }
    }
};

// Registered during static initialisation, before the tests are run. Googletest takes ownership of
// the object and deletes it.
const auto* const ausgabe = ::testing::AddGlobalTestEnvironment(new Summenausgabe);

}  // namespace

void Zaehlen(const std::string& was, long anzahl) {
    summen()[was] += anzahl;
}

}  // namespace folian::test
