// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII export with tab, comma or semicolon as field separator.
#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "output/AsciiExport.h"
#include "store/TKartei.h"
#include "window/TForm1.h"

namespace folian {

namespace {

void exportieren(TForm1& fenster, char trenner) {
    if (fenster.KeineDatei()) {
        return;
    }
    Oberflaeche& ui = fenster.Ui();
    const auto datei = ui.DateiSichern(Dateidialog::SaveDialog2);
    if (!datei) {
        return;
    }
    const bool anfuehrungszeichen =
        ui.Frage(QStringLiteral("Wollen Sie Anführungszeichen als Trenner?"));
    Sanduhr sanduhr(ui);
    ExportiereAscii(fenster.Kartei(), AlsDateiname(*datei), trenner, anfuehrungszeichen);
}

}  // namespace

void TForm1::TABStopalsFeldtrennzeichen1Click() {
    exportieren(*this, '\t');
}

void TForm1::KommaalsFeldtrennzeichen1Click() {
    exportieren(*this, ',');
}

void TForm1::SemikolonalsFeldtrennzeichen1Click() {
    exportieren(*this, ';');
}

}  // namespace folian
