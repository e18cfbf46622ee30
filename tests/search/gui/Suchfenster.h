// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of the search and marking tests in the card window: the card window with its
// dialogs (Fenstertest), the search tests' card file of eleven cards (Suchkartei.h) and the
// steps a user takes in the search-word and the marking dialog.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "search/gui/TBtnBottomDlg1.h"
#include "search/gui/TBtnBottomDlg8.h"
#include "tests/search/Suchkartei.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {

using Marken = std::vector<std::uint16_t>;

// The marks of the card file as written (cards 3 and 6 marked).
Marken Standardmarken();

class Suchfenster : public Fenstertest {
  public:
    // Writes the card file BUECHER (Suchkartei.h) with `marken` and opens it; `position` then
    // becomes the current card and is shown.
    void KarteiOeffnen(const Marken& marken = {}, std::int32_t position = 0);

    // The next search-word dialog: checks the calling protocol (caption `titel`, empty Edit1,
    // focus on OK), then `schritt` does what the user does and closes it.
    void Suchwortdialog(const QString& titel, std::function<void(TBtnBottomDlg1&)> schritt);
    // The next search-word dialog: `wort` typed and confirmed with OK.
    void SuchwortEingeben(const QString& titel, const QString& wort);

    // The next marking dialog: `schritt` gets it and closes it.
    void Markierdialog(std::function<void(TBtnBottomDlg8&)> schritt);
    // The next marking dialog: the radio button `knopf` (1 to 3) chosen, then OK.
    void AktionWaehlen(int knopf);

    // A search hit: the question after it, answered with `weiter`.
    void Treffer(bool weiter);
    void KeineWeitereKarte();

    TBtnBottomDlg1& Dialog1() { return Form().Fenster().BtnBottomDlg1; }
    TBtnBottomDlg8& Dialog8() { return Form().Fenster().BtnBottomDlg8; }

    // The data file holds exactly the fixture's records with `marken`; index and tag are as
    // written.
    void ErwarteMarken(const Marken& marken);
    // The data file as it is now.
    Bytes Daten() const { return DateiLesen(datei.krt()); }

    // The position shown in the window (from 1), as Label21 says it ("3/11": 3).
    int Angezeigt();

    // The hand-over file "vemo.ueb" as bytes (empty when missing).
    Bytes Uebergabe() const { return DateiLesen("vemo.ueb"); }
    bool UebergabeVorhanden() const { return DateiExistiert("vemo.ueb"); }

    Kartendatei datei;

  private:
    Bytes index_;
    Bytes tag_;
};

// Bytes of a text (for comparing files).
Bytes AlsBytes(const std::string& text);

}  // namespace folian::test
