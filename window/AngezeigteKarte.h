#pragma once
// The check before a command writes what the window shows into the card at `Position` (the save
// of a shown card, marking and unmarking it). The caller holds the card file's lock
// (Kartensperre), so that no other program can change the card file between this check and the
// write.
//
// The card is read afresh; then the card file must be sound (a damaged one is refused, with what
// the check of the card file finds first, before anything is written), and the card stored at
// `Position` must be the card on display: its MatchCode is the one in Label14. It is not when
// another program has added or removed cards since the window showed it, so that another card
// now stands at that place, or when the window shows no card of this card file (after an open
// whose display failed); writing the form there would overwrite another card.
//
// The card itself may have been changed by another program since the window showed it (marked,
// a field corrected). Then the form does not go over it whole: only what the user has changed in
// the form replaces the stored card's fields, and the other program's change stays.

#include <QString>
#include <optional>

#include "Saetze.h"

namespace folian {

class TForm1;

// Reads the card at `Position` into `Karte` and checks it as above. Returns the message for the
// information box when another card stands there (`nichtGeschehen` completes it: "Die Karte wird
// nicht gesichert."), none when it is the card on display. File errors (a missing file, a
// damaged card file) are thrown.
std::optional<QString> AngezeigteKarteLesen(TForm1& form, const char* nichtGeschehen);

// Puts the form into `gespeichert`, the card as stored now. `formular` is that card with the
// form taken over (FormularUebernehmen). While the stored card is still the one the window read
// for display (`angezeigt`), `gespeichert` becomes `formular`. Otherwise only the fields whose
// text in `formular` differs from `angezeigt`, and the mark when CheckBox1 no longer shows the
// displayed one, replace those of `gespeichert`.
void FormularEinarbeiten(const TKarte& angezeigt, const TKarte& formular, TKarte& gespeichert);

}  // namespace folian
