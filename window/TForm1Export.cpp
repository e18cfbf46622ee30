// SPDX-License-Identifier: GPL-3.0-or-later
// The ASCII export with tab, comma or semicolon as field separator, in Windows-1252 or, with the
// check mark "In UTF-8 schreiben" of the same submenu (remembered across starts), in UTF-8.
#include <QAction>
#include <QDir>
#include <QMenu>

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "einstellungen/Einstellungen.h"
#include "output/AsciiExport.h"
#include "store/TKartei.h"
#include "window/TForm1.h"

namespace folian {

namespace {

const QString KodierungSchluessel = QStringLiteral("Export/Kodierung");
const QString Utf8Name = QStringLiteral("utf-8");

QString fertigMeldung(const QString& datei, std::int64_t karten, Kodierung kodierung) {
    return QStringLiteral("Der Export ist fertig: %1 in der Datei\r%2\r(Zeichensatz %3).")
        .arg(karten == 1 ? QStringLiteral("1 Karte") : QStringLiteral("%1 Karten").arg(karten),
             QDir::toNativeSeparators(datei),
             kodierung == Kodierung::Utf8 ? QStringLiteral("UTF-8")
                                          : QStringLiteral("Windows-1252"));
}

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
    const Kodierung kodierung = fenster.Menuepunkt("InUTF8schreiben1")->isChecked()
                                    ? Kodierung::Utf8
                                    : Kodierung::Windows1252;
    {
        Sanduhr sanduhr(ui);
        ExportiereAscii(fenster.Kartei(), AlsDateiname(*datei), trenner, anfuehrungszeichen,
                        kodierung);
    }
    ui.Hinweis(fertigMeldung(*datei, std::int64_t{fenster.Kartei().TagWert} + 1, kodierung));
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

void TForm1::InUTF8schreiben1Click() {
    EinstellungenOeffnen()->setValue(
        KodierungSchluessel,
        Menuepunkt("InUTF8schreiben1")->isChecked() ? Utf8Name : QStringLiteral("windows-1252"));
}

void TForm1::exportkodierungEinrichten() {
    QAction* utf8 = Menuepunkt("InUTF8schreiben1");
    utf8->setCheckable(true);
    utf8->setChecked(EinstellungenOeffnen()->value(KodierungSchluessel).toString() == Utf8Name);
    // Lines between the three separators, their character set and the formats of other programs.
    if (QMenu* untermenue = findChild<QMenu*>(QStringLiteral("Exportieren1"))) {
        untermenue->insertSeparator(utf8);
        untermenue->insertSeparator(Menuepunkt("TellicoSammlung1"));
    }
}

}  // namespace folian
