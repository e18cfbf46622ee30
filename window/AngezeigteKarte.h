// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check before a command writes what the window shows into the card at `Position` (the save
// of a shown card, marking and unmarking it). The caller holds the card file's lock
// (Kartensperre), so that no other program can change the card file between this check and the
// write.
//
// The card file must be sound (a damaged one is refused, with what the check of the card file
// finds first, before anything is written), and the card on display must be found again by its
// identity (Kartenidentitaet.h), not by its MatchCode or its place: another program may have
// added or removed cards in front of it, so that another card, perhaps of the same MatchCode, now
// stands at `Position`. When the card stands elsewhere now, `Position` moves to it and Label21
// says so; when the card file holds it no more, or the window shows no card of this card file
// (after an open whose display failed), nothing is written.
//
// The card itself may have been changed by another program since the window showed it (marked,
// a field corrected). Then the form does not go over it whole: only what the user has changed in
// the form replaces the stored card's fields, and the other program's change stays
// (FormularEinarbeiten, store/Einarbeitung.h).

#include <QString>
#include <optional>

namespace folian {

class TForm1;

// Finds the card on display as above and reads it into `Karte`. Returns the message for the
// information box when it cannot be found (`nichtGeschehen` completes it: "Die Karte wird nicht
// gesichert."), none when `Position` and `Karte` are that card. File errors (a missing file, a
// damaged card file) are thrown.
std::optional<QString> AngezeigteKarteLesen(TForm1& form, const char* nichtGeschehen);

// After the card on display has been written (`Karte` and `IndexEintrag` as the write left
// them): the window's identity of it follows what is stored now.
void AngezeigteKarteGeschrieben(TForm1& form);

}  // namespace folian
