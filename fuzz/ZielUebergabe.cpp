// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the hand-over file "vemo.ueb" as the mark-by-search command takes the marking
// action out of it. The result is the first line's number when it is a 16-bit decimal number,
// otherwise 0; the file is gone afterwards.

#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/Fuzzhilfe.h"
#include "search/Uebergabedatei.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Textdatei.h"

using namespace folian;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ArbeitsverzeichnisAnlegen();
    return 0;
}

namespace {

// The expected action, worked out without the program's reader.
std::int32_t erwartet(std::string_view text) {
    std::string zeile;
    for (const char c : text) {
        if (c == '\r' || c == 26) {
            break;
        }
        if (zeile.size() < 255) {
            zeile.push_back(c);
        }
    }
    std::size_t i = 0;
    while (i < zeile.size() && zeile[i] == ' ') {
        ++i;
    }
    bool negativ = false;
    if (i < zeile.size() && (zeile[i] == '-' || zeile[i] == '+')) {
        negativ = zeile[i] == '-';
        ++i;
    }
    if (i == zeile.size()) {
        return 0;
    }
    long long wert = 0;
    for (; i < zeile.size(); ++i) {
        if (zeile[i] < '0' || zeile[i] > '9') {
            return 0;
        }
        wert = wert * 10 + (zeile[i] - '0');
        if (wert > 100000) {
            return 0;
        }
    }
    wert = negativ ? -wert : wert;
    return wert < -32768 || wert > 32767 ? 0 : static_cast<std::int32_t>(wert);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    const std::string name(UebergabedateiName);
    fuzz::DateiSchreiben(name, daten, anzahl);
    try {
        const std::optional<Markieraktion> aktion = MarkieraktionAbholen();
        if (!aktion) {
            fuzz::Verletzt("vorhandene Übergabedatei nicht gelesen");
        }
        if (*aktion != erwartet({reinterpret_cast<const char*>(daten), anzahl})) {
            fuzz::Verletzt("falsche Markieraktion");
        }
        if (Dateisystem::Existiert(name)) {
            fuzz::Verletzt("Übergabedatei nicht gelöscht");
        }
        if (MarkieraktionAbholen()) {
            fuzz::Verletzt("Markieraktion zweimal abgeholt");
        }
    } catch (const DateiFehler&) {
        fuzz::Verletzt("Dateifehler bei einer lesbaren Übergabedatei");
    }
    return 0;
}
