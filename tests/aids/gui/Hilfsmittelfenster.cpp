// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/aids/gui/Hilfsmittelfenster.h"
#include "store/Saetze.h"

#include <algorithm>

namespace folian::test {

namespace {
// Treats a data file as records of equal size laid end to end from byte 0, so record 2 starts at 2
// * Satzgroesse; Satz copies one out and SatzErsetzt puts one back.
constexpr std::size_t Satzgroesse = TKarte::Groesse;
}  // namespace

void Hilfsmitteltest::DateiAnlegen(const std::string& name, const std::string& bytes) {
    DateiSchreiben(ort.Datei(name), Bytes(bytes.begin(), bytes.end()));
}

Bytes Hilfsmitteltest::Satz(const Bytes& datendatei, std::size_t nummer) {
    // Record `nummer` must lie wholly within the bytes.
    const auto anfang = datendatei.begin() + static_cast<std::ptrdiff_t>(nummer * Satzgroesse);
    return Bytes(anfang, anfang + static_cast<std::ptrdiff_t>(Satzgroesse));
}

Bytes Hilfsmitteltest::SatzErsetzt(Bytes datendatei, std::size_t nummer, const Bytes& satz) {
    // datendatei is a by-value copy, so the caller's bytes stay unchanged.
    std::copy(satz.begin(), satz.end(),
              datendatei.begin() + static_cast<std::ptrdiff_t>(nummer * Satzgroesse));
    return datendatei;
}

}  // namespace folian::test
