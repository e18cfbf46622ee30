// SPDX-License-Identifier: GPL-3.0-or-later
// Paging: next, previous, first and last card, each behind the no-file guard. A card file that
// has no card yet says so in the status line; unsaved typing is asked about before another card
// replaces it.
#include "store/TKartei.h"
#include "window/TForm1.h"

namespace folian {

void TForm1::naechsteKarte() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    kartei_.TagLesen();
    if (kartei_.TagWert >= -1 && kartei_.Position >= kartei_.TagWert) {
        // At the last card there is no next one: nothing changes, nothing is asked. (A damaged
        // tag value goes on to KarteAnzeigen, which says what is wrong.)
        return;
    }
    if (!UngesicherteEingabeKlaeren()) {
        return;
    }
    // A save may have moved the position (a new card); KarteAnzeigen steps back at the end.
    kartei_.Position += 1;
    KarteAnzeigen();
}

void TForm1::vorherigeKarte() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    if (kartei_.Position > 0) {
        if (!UngesicherteEingabeKlaeren()) {
            return;
        }
        if (kartei_.Position > 0) {
            kartei_.Position -= 1;
        }
        KarteAnzeigen();
    }
}

void TForm1::ersteKarte() {
    if (KeineDatei() || NochKeineKarte() || !UngesicherteEingabeKlaeren()) {
        return;
    }
    kartei_.Position = 0;
    KarteAnzeigen();
}

void TForm1::letzteKarte() {
    if (KeineDatei() || NochKeineKarte() || !UngesicherteEingabeKlaeren()) {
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
