// SPDX-License-Identifier: GPL-3.0-or-later
// The search commands: by exact MatchCode, by a part of one field, in the whole card, by ISBN.
//
// Every search asks for the word in the search-word dialog, then walks the index from its first
// position: each hit becomes the current card and is shown, and the user decides whether to go
// on. When no further card matches, the window keeps the last hit (or what it showed before).
#include <QString>

#include "dienst/Oberflaeche.h"
#include "search/Suchbefehle.h"
#include "search/Suchlauf.h"
#include "search/gui/TBtnBottomDlg1.h"
#include "window/TForm1.h"

namespace folian {

namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void suchen(TForm1& form, const Suchbefehl& befehl) {
    if (form.KeineDatei() || form.NochKeineKarte()) {
        return;
    }
    const std::string wort = form.Fenster().BtnBottomDlg1.SuchwortErfragen(text(befehl.titel));
    // A hit replaces the form: unsaved typing is asked about before the search begins.
    if (wort.empty() || !form.UngesicherteEingabeKlaeren()) {
        return;
    }
    Suchlauf lauf(form.Kartei(), Suchwort(befehl.feld, wort));
    while (lauf.NaechsterTreffer()) {
        form.KarteAnzeigen();
        if (!form.Ui().Frage(text(Suchmeldungen::Weitersuchen))) {
            return;
        }
    }
    form.Ui().Hinweis(text(Suchmeldungen::KeineWeitereKarte));
}

}  // namespace

void TForm1::nachexaktemMatchCode1Click() {
    suchen(*this, Suchbefehle::ExakterMatchCode);
}

void TForm1::nachInhaltimMatchCode1Click() {
    suchen(*this, Suchbefehle::MatchCode);
}

void TForm1::nachTitelsuchen1Click() {
    suchen(*this, Suchbefehle::Titel);
}

void TForm1::nachAutorsuchen1Click() {
    suchen(*this, Suchbefehle::Autor);
}

void TForm1::nachSachgebiet1Click() {
    suchen(*this, Suchbefehle::Sachgebiet);
}

void TForm1::nachBandsuchen1Click() {
    suchen(*this, Suchbefehle::Band);
}

void TForm1::nachVerlagsuchen1Click() {
    suchen(*this, Suchbefehle::Verlag);
}

void TForm1::nachBemerkungsuchen1Click() {
    suchen(*this, Suchbefehle::Bemerkung);
}

void TForm1::ingesamterKartesuchen1Click() {
    suchen(*this, Suchbefehle::GesamteKarte);
}

void TForm1::nachISBNsuchen1Click() {
    suchen(*this, Suchbefehle::ISBN);
}

void TForm1::BitBtn4Click() {
    suchen(*this, Suchbefehle::GesamteKarteKnopf);
}

}  // namespace folian
