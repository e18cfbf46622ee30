// SPDX-License-Identifier: GPL-3.0-or-later
// Printing cards and lists, and the printer setup.
//
// Every print command prints one job on the printer selection of the run (Fenster().Druckerwahl,
// created at start beside the windows). The hourglass lasts until the job has been handed to the
// printer; a job that does not go to a printer (none installed, or a PDF file chosen in the
// printer setup) goes into a PDF file of its own and the information box says where.
#include <QString>
#include <string>

#include "dienst/Oberflaeche.h"
#include "output/Drucken.h"
#include "output/gui/Druckertextgeraet.h"
#include "output/gui/Druckerwahl.h"
#include "search/gui/TBtnBottomDlg1.h"
#include "store/TKartei.h"
#include "window/Drucklauf.h"
#include "window/Kartenwache.h"
#include "window/TForm1.h"

namespace folian {

void TextDrucken(TForm1& fenster,
                 const std::function<void(const Kartendateien&, Zeilengeraet&)>& druck) {
    Druckertextgeraet geraet(fenster.Fenster().Druckerwahl);
    {
        Sanduhr sanduhr(fenster.Ui());
        druck(fenster.Kartei().Dateien(), geraet);
    }
    if (const auto hinweis = geraet.Hinweis()) {
        fenster.Ui().Hinweis(QString::fromStdString(*hinweis));
    }
}

void TForm1::Karteikarte1Click() {
    if (KeineDatei() || NochKeineKarte() || KarteiMitLeeremIndex(*this)) {
        return;
    }
    const std::int32_t position = kartei_.Position;
    TextDrucken(*this, [position](const Kartendateien& dateien, Zeilengeraet& geraet) {
        DruckeKarte(dateien, position, geraet);
    });
}

void TForm1::AlleKartendrucken1Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    TextDrucken(*this, [](const Kartendateien& dateien, Zeilengeraet& geraet) {
        DruckeAlleKarten(dateien, geraet);
    });
}

void TForm1::alleMarkiertendrucken1Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    TextDrucken(*this, [](const Kartendateien& dateien, Zeilengeraet& geraet) {
        DruckeMarkierteKarten(dateien, geraet);
    });
}

void TForm1::ListeallerKarten2Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    const int satz = Spaltensatz();
    TextDrucken(*this, [satz](const Kartendateien& dateien, Zeilengeraet& geraet) {
        DruckeListe(dateien, satz, false, geraet);
    });
}

void TForm1::Listedermarkierten1Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    const int satz = Spaltensatz();
    TextDrucken(*this, [satz](const Kartendateien& dateien, Zeilengeraet& geraet) {
        DruckeListe(dateien, satz, true, geraet);
    });
}

void TForm1::Alleeines1Click() {
    if (KeineDatei() || NochKeineKarte()) {
        return;
    }
    auto& dialog = Fenster().BtnBottomDlg1;
    const std::string wort = dialog.SuchwortErfragen(QStringLiteral("Drucke nach Suchwort..."));
    if (wort.empty()) {
        return;
    }
    TextDrucken(*this, [&wort](const Kartendateien& dateien, Zeilengeraet& geraet) {
        DruckeNachSuchwort(dateien, wort, geraet);
    });
}

void TForm1::Druckereinstellen1Click() {
    Fenster().Druckerwahl.Einstellen(ui_, this);
}

}  // namespace folian
