// SPDX-License-Identifier: GPL-3.0-or-later
// Paging: next, previous, first and last card, each behind the no-file guard.
#include "store/TKartei.h"
#include "window/TForm1.h"

namespace folian {

void TForm1::naechsteKarte() {
    if (KeineDatei()) {
        return;
    }
    // At the last card KarteAnzeigen steps back again and shows nothing new.
    kartei_.Position += 1;
    KarteAnzeigen();
}

void TForm1::vorherigeKarte() {
    if (KeineDatei()) {
        return;
    }
    if (kartei_.Position > 0) {
        kartei_.Position -= 1;
        KarteAnzeigen();
    }
}

void TForm1::ersteKarte() {
    if (KeineDatei()) {
        return;
    }
    kartei_.Position = 0;
    KarteAnzeigen();
}

void TForm1::letzteKarte() {
    if (KeineDatei()) {
        return;
    }
    kartei_.TagLesen();
    kartei_.Position = kartei_.TagWert;
    KarteAnzeigen();
}

void TForm1::Vorwrtsblttern1Click() {
    naechsteKarte();
}
void TForm1::BitBtn9Click() {
    naechsteKarte();
}
void TForm1::Zurckblttern1Click() {
    vorherigeKarte();
}
void TForm1::BitBtn8Click() {
    vorherigeKarte();
}
void TForm1::ErsteKarte1Click() {
    ersteKarte();
}
void TForm1::BitBtn7Click() {
    ersteKarte();
}
void TForm1::LetzteKarte1Click() {
    letzteKarte();
}
void TForm1::BitBtn10Click() {
    letzteKarte();
}

}  // namespace folian
