// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Labels drawn on a label sheet: on each the MatchCode (in bold, on up to three lines, as large as
// fits) and below it the Standort; with the QR code, the code of the ISBN on the label's left
// (cards without an ISBN get none). Two millimetres of every label stay free all round.

#include <cstddef>
#include <vector>

#include "sammlung/Etiketten.h"
#include "sammlung/gui/Seitendruck.h"

namespace folian {

struct Etikettenwahl {
    std::size_t bogen = 0;  // in Etikettenboegen()
    int anfang = 1;         // the first label to use on the first sheet, from 1
    bool nurMarkierte = true;
    bool qrCode = false;
    double versatzX = 0;  // millimetres the printer is off (to the right, down)
    double versatzY = 0;
};

// The free margin inside every label, in millimetres.
inline constexpr double Etikettenrand = 2.0;

// Draws `etiketten` as `wahl` says, one sheet a page.
void DruckeEtiketten(const std::vector<Etikettinhalt>& etiketten, const Etikettenwahl& wahl,
                     Seitendruck& druck);

}  // namespace folian
