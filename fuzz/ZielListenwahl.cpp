// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: "vemo.lis", the one line through which the list window hands the chosen row to
// the card window, read as the card window reads it (the first line, a decimal number), and the
// number conversion of the program's text files on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/Fuzzhilfe.h"
#include "store/DateiFehler.h"
#include "store/Textdatei.h"

using namespace folian;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ArbeitsverzeichnisAnlegen();
    return 0;
}

namespace {

// The conversion worked out another way: blanks, a sign, one or more digits, nothing else, and
// a value that 32 bits hold.
std::optional<std::int32_t> erwartet(std::string_view t) {
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return std::nullopt;
    }
    const bool negativ = t[i] == '-';
    if (t[i] == '-' || t[i] == '+') {
        ++i;
    }
    const std::string_view ziffern = t.substr(i);
    if (ziffern.empty() || ziffern.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t erste = ziffern.find_first_not_of('0');
    const std::string_view wert = erste == std::string_view::npos ? "0" : ziffern.substr(erste);
    if (wert.size() > 10) {
        return std::nullopt;
    }
    const long long v = std::stoll(std::string(wert)) * (negativ ? -1 : 1);
    if (v < INT32_MIN || v > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(v);
}

void zahlPruefen(std::string_view text) {
    const auto zahl = ZahlAusText(text);
    if (zahl != erwartet(text)) {
        fuzz::Verletzt("ZahlAusText weicht ab");
    }
    if (zahl && ZahlAusText(std::to_string(*zahl)) != zahl) {
        fuzz::Verletzt("ZahlAusText liest die eigene Schreibweise nicht zurück");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    const std::string_view text(reinterpret_cast<const char*>(daten), anzahl);
    zahlPruefen(text);
    fuzz::DateiSchreiben("vemo.lis", daten, anzahl);
    try {
        Zeilenleser leser("vemo.lis");
        const std::string zeile = leser.Ende() ? std::string() : leser.Zeile(255);
        if (zeile.size() > 255) {
            fuzz::Verletzt("Zeile länger als 255 Zeichen");
        }
        const auto zeilen = ZeilenAusText(text, 1, 255);
        if ((zeilen.empty() ? std::string() : zeilen.front()) != zeile) {
            fuzz::Verletzt("Zeilenleser und ZeilenAusText lesen verschieden");
        }
        zahlPruefen(zeile);
    } catch (const DateiFehler&) {
        fuzz::Verletzt("Dateifehler bei einer lesbaren Datei");
    }
    return 0;
}
