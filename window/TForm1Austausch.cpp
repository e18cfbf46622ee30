// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange with other programs: "Datei → Importieren..." (the assistant of austausch/gui)
// and the export of all cards as a Tellico collection, BibTeX, CSV in UTF-8 or JSON lines.
#include <QFileInfo>

#include "austausch/Ausfuhr.h"
#include "austausch/gui/Importassistent.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "store/TKartei.h"
#include "window/TForm1.h"

namespace folian {

namespace {

void exportieren(TForm1& fenster, austausch::Format format, Dateidialog dialog,
                 const char* endung) {
    if (fenster.KeineDatei()) {
        return;
    }
    Oberflaeche& ui = fenster.Ui();
    const auto datei = ui.DateiSichern(dialog);
    if (!datei) {
        return;
    }
    QString ziel = *datei;
    if (QFileInfo(ziel).suffix().isEmpty()) {
        ziel += QLatin1String(endung);
    }
    std::int64_t anzahl = 0;
    {
        Sanduhr sanduhr(ui);
        anzahl = austausch::Ausfuehren(fenster.Kartei().Dateien(), AlsDateiname(ziel), format);
    }
    ui.Hinweis(
        QStringLiteral("%1 %2 als %3 exportiert:\r%4")
            .arg(anzahl)
            .arg(anzahl == 1 ? QStringLiteral("Karte") : QStringLiteral("Karten"))
            .arg(QString::fromUtf8(austausch::Angaben(format).titel.data(),
                                   static_cast<qsizetype>(austausch::Angaben(format).titel.size())))
            .arg(ziel));
}

}  // namespace

void TForm1::Importieren1Click() {
    // The import ends by showing a card of the card file it wrote: typing in the form is asked
    // about first.
    if (!UngesicherteEingabeKlaeren()) {
        return;
    }
    std::optional<Kartendateien> offen;
    if (!Kartei().Datendatei.empty()) {
        offen = Kartei().Dateien();
    }
    austausch::Importassistent assistent(Ui(), offen, this);
    Ui().ZeigeModal(assistent);
    if (const auto& geschrieben = assistent.Geschrieben()) {
        if (assistent.NeueKartei() && (!offen || geschrieben->Datendatei != offen->Datendatei)) {
            KarteiOeffnen(geschrieben->Datendatei);
        } else {
            KarteAnzeigen();
        }
    }
}

void TForm1::TellicoSammlung1Click() {
    exportieren(*this, austausch::Format::Tellico, Dateidialog::ExportTellico, ".tc");
}

void TForm1::BibTeX1Click() {
    exportieren(*this, austausch::Format::Bibtex, Dateidialog::ExportBibtex, ".bib");
}

void TForm1::CSVUTF81Click() {
    exportieren(*this, austausch::Format::CsvUtf8, Dateidialog::ExportCsv, ".csv");
}

void TForm1::JSONLines1Click() {
    exportieren(*this, austausch::Format::Jsonl, Dateidialog::ExportJsonl, ".jsonl");
}

}  // namespace folian
