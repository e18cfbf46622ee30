// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file information of the open card file: its data file name, its number of cards and how
// many of them are marked. The count runs through the second buffers `Karte2` and
// `IndexEintrag2`, so `Karte`, `IndexEintrag` and `Position` stay as they are.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/TKartei.h"

namespace folian {

struct Dateiinfo {
    std::int64_t Datensaetze = 0;  // `TagWert` + 1
    std::int64_t Markierte = 0;    // cards whose `Markiert` is exactly 1

    // The texts of the four value labels of the dialog (UTF-8).
    std::string Label5;  // "Dateiname:"           the data file name as the card store holds it
    std::string Label6;  // "Anzahl Datensätze:"   Datensaetze in decimal
    std::string Label7;  // "..davon markiert:"    Markierte in decimal
    std::string Label8;  // "max. Datensätze:"     always "300.000"
};

inline constexpr std::string_view DateiinfoTitel = "Info zur Datei...";
inline constexpr std::string_view HoechstzahlText = "300.000";

// Reads the tag file into `TagWert`, checks that the index holds `TagWert` + 1 entries and reads
// every entry and its card once. Throws DateiFehler (also for an index that disagrees with the
// tag file, or an entry that points behind the data file).
Dateiinfo DateiinfoErmitteln(TKartei& kartei);

}  // namespace folian
