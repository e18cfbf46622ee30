// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Label sheets of A4 paper: how many labels a sheet holds, their size and where each lies on the
// sheet, in millimetres from the sheet's top left corner. A print starts at any label of a partly
// used sheet and goes on sheet by sheet.
//
// Twelve labels of 25.4 mm are 304.8 mm, more than an A4 sheet is high; sheets of labels of
// 48.5 × 25.4 mm hold four columns of eleven.

#include <string>
#include <string_view>
#include <vector>

#include "store/Dateinamen.h"

namespace folian {

struct Etikettenbogen {
    std::string_view name;  // UTF-8, as the choice shows it
    int spalten = 0;
    int zeilen = 0;
    double breite = 0;  // of a label
    double hoehe = 0;
    double links = 0;  // of the first label
    double oben = 0;
    double schrittX = 0;  // from one label's left edge to the next one's
    double schrittY = 0;
    int JeBogen() const { return spalten * zeilen; }
};

inline constexpr double A4Breite = 210.0;
inline constexpr double A4Hoehe = 297.0;

const std::vector<Etikettenbogen>& Etikettenboegen();

struct Etikettlage {
    int bogen = 0;  // from 0
    int zeile = 0;  // from 0, on its sheet
    int spalte = 0;
    double x = 0;  // millimetres from the sheet's top left corner
    double y = 0;
};

// Where the `nummer`-th label of a print lies (from 0) when the print begins at label `anfang`
// (from 1, row by row) of the first sheet; the sheet's offset moves every label.
Etikettlage EtikettLage(const Etikettenbogen& bogen, int anfang, int nummer, double versatzX = 0,
                        double versatzY = 0);

// What one label shows, Windows-1252 as the card holds it.
struct Etikettinhalt {
    std::string matchCode;
    std::string standort;
    std::string isbn;
};

// The labels of the card file's cards (of the marked ones only, with `nurMarkierte`), in index
// order. Reads the card file itself; file errors are `DateiFehler`.
std::vector<Etikettinhalt> EtikettenLesen(const Kartendateien& dateien, bool nurMarkierte);

}  // namespace folian
