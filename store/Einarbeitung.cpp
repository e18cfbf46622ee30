// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Einarbeitung.h"

#include <algorithm>

namespace folian {

void FormularEinarbeiten(const TKarte& angezeigt, const TKarte& formular, TKarte& gespeichert) {
    // Equal bytes leave no foreign change to lose, so the whole record is taken over, MatchCode
    // and remark included.
    if (std::ranges::equal(angezeigt.Bytes(), gespeichert.Bytes())) {
        gespeichert = formular;
        return;
    }
    for (const Feldbeschreibung& f : Kartenfelder) {
        if (f.feld != Feld::MatchCode && f.feld != Feld::Bemerkung &&
            formular.Text(f.feld) != angezeigt.Text(f.feld)) {
            gespeichert.TextSetzen(f.feld, formular.Text(f.feld));
        }
    }
    // Only 1 counts as marked: a mark word going from 0 to 2 is no change, and the stored one
    // stays.
    if ((formular.Markiert() == 1) != (angezeigt.Markiert() == 1)) {
        gespeichert.MarkiertSetzen(formular.Markiert());
    }
}

}  // namespace folian
