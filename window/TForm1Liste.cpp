// SPDX-License-Identifier: GPL-3.0-or-later
// The list of all cards: the list window shows every card of the card file in the checked
// column set; the card chosen there becomes the current card.
#include "output/Listenuebergabe.h"
#include "output/Listenzeilen.h"
#include "output/gui/TBtnBottomDlg5.h"
#include "store/TKartei.h"
#include "window/TForm1.h"

#include "dienst/Oberflaeche.h"

namespace folian {

void TForm1::ListeallerKarten1Click() {
    // The card chosen in the list replaces the form.
    if (KeineDatei() || NochKeineKarte() || !UngesicherteEingabeKlaeren()) {
        return;
    }
    auto& liste = Fenster().BtnBottomDlg5;
    liste.DateinamenSetzen(kartei_.Datendatei, kartei_.Indexdatei, kartei_.Tagdatei);
    // The column set gives the columns and their headers (or the user's choice for the set).
    liste.SpaltenwahlSetzen(Spaltensatz());
    liste.ListeFuellen();

    // A file left behind by an earlier run must not pass for the choice of this showing.
    ListenuebergabeLoeschen();
    ui_.ZeigeModal(liste);

    // No file: the window was closed without OK. A number that is no position of this card
    // file (no row selected yet, or a row of a larger card file shown earlier) chooses nothing
    // either. In both cases the current card stays as it is.
    const auto gewaehlt = AuswahlAbholen();
    if (!gewaehlt) {
        return;
    }
    kartei_.TagLesen();
    if (*gewaehlt < 0 || *gewaehlt > kartei_.TagWert) {
        return;
    }
    kartei_.Position = *gewaehlt;
    KarteAnzeigen();
}

}  // namespace folian
