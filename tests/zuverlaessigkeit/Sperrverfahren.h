// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ways of taking a card file's lock as the parameter of a test: flock on a local file
// system, the record locks of a lock service, the lock files of a shared folder without one.
// The test makes every folder count as of that kind.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "store/Ordnerart.h"

namespace folian {

inline void PrintTo(Sperrverfahren v, std::ostream* aus) {
    *aus << (v == Sperrverfahren::Lokal         ? "Lokal"
             : v == Sperrverfahren::Sperrdienst ? "Sperrdienst"
                                                : "Sperrdateien");
}

namespace test {

inline auto AlleSperrverfahren() {
    return ::testing::Values(Sperrverfahren::Lokal, Sperrverfahren::Sperrdienst,
                             Sperrverfahren::Sperrdateien);
}

inline std::string SperrverfahrenName(const ::testing::TestParamInfo<Sperrverfahren>& info) {
    return ::testing::PrintToString(info.param);
}

// Every folder counts as one of kind `v` (shared, but for Lokal) while the object lives.
class Sperrverfahrenvorgabe {
  public:
    explicit Sperrverfahrenvorgabe(Sperrverfahren v) {
        if (v != Sperrverfahren::Lokal) {
            Ordnerart art;
            art.verfahren = v;
            art.geteilt = true;
            OrdnerartVorgeben(art);
        }
    }
    ~Sperrverfahrenvorgabe() { OrdnerartVorgeben(std::nullopt); }
    Sperrverfahrenvorgabe(const Sperrverfahrenvorgabe&) = delete;
    Sperrverfahrenvorgabe& operator=(const Sperrverfahrenvorgabe&) = delete;
};

}  // namespace test
}  // namespace folian
