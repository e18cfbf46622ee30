// SPDX-License-Identifier: GPL-3.0-or-later
// Duplicating the current card, changing its MatchCode, and copying the current or the marked cards
// into a new card file.
#include <QLabel>

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "store/Kopieren.h"
#include "store/TKartei.h"
#include "window/Kartenwache.h"
#include "window/Meldungen.h"
#include "window/Sicherungsfragen.h"
#include "window/TForm1.h"

namespace folian {

namespace {

constexpr const char* ZielVorhandenMeldung =
    "Achtung!\r\rDie Datei existiert bereits. Bitte anderen Namen wählen.";
constexpr const char* MatchCodeZeichenMeldung =
    "Achtung!\r\rDer MatchCode enthält ein Zeichen, das eine Karte nicht aufnehmen kann.";

}  // namespace

void TForm1::Duplizieren1Click() {
    if (KeineDatei() || KarteiOhneKarte(*this) || !UngesicherteEingabeKlaeren()) {
        return;
    }
    if (!DubletteBestaetigt(*this, kartei_.Karte, Dublettenanlass::Duplizieren)) {
        return;
    }
    const QString matchCode = MatchCodeErfragen(ZuQString(DuplikatVorschlag(kartei_)));
    if (matchCode.isEmpty()) {
        return;
    }
    const auto bytes = AusQString(matchCode);
    if (!bytes) {
        ui_.Hinweis(QString::fromUtf8(MatchCodeZeichenMeldung));
        return;
    }
    KarteDuplizieren(kartei_, *bytes);
    KarteAnzeigen();
}

void TForm1::Exportieren2Click() {
    if (KeineDatei() || KarteiOhneKarte(*this) || !UngesicherteEingabeKlaeren()) {
        return;
    }
    const auto datei = ui_.DateiSichern(Dateidialog::SaveDialog1);
    if (!datei || NeuerKarteinameAbgelehnt(AlsDateiname(*datei))) {
        return;
    }
    const Kartendateien ziel = NamenAusNeuemNamen(AlsDateiname(*datei));
    Exportergebnis ergebnis;
    {
        Sanduhr sanduhr(ui_);
        ergebnis = AktuelleKarteExportieren(kartei_, ziel);
    }
    if (ergebnis == Exportergebnis::ZielVorhanden) {
        // Replacing the existing card file would lose its cards.
        ui_.Hinweis(QString::fromUtf8(ZielVorhandenMeldung));
        return;
    }
    KarteAnzeigen();
}

void TForm1::MarkierteKarteninDatei1Click() {
    if (KeineDatei() || KarteiOhneDateien(*this) || !UngesicherteEingabeKlaeren()) {
        return;
    }
    const auto datei = ui_.DateiSichern(Dateidialog::SaveDialog1);
    if (!datei || datei->isEmpty()) {
        return;
    }
    // The extensions are appended to the name as it stands, a dot included.
    const Kartendateien ziel = NamenAusNeuemNamen(AlsDateiname(*datei));
    Exportergebnis ergebnis;
    {
        Sanduhr sanduhr(ui_);
        ergebnis = MarkierteKartenExportieren(kartei_, ziel);
    }
    if (ergebnis == Exportergebnis::ZielVorhanden) {
        ui_.Hinweis(QString::fromUtf8(ZielVorhandenMeldung));
        return;
    }
    // After the deletion of every card the position stands at -1; showing from the first place
    // keeps it there without reading a card that is not in the index.
    if (kartei_.Position < 0) {
        kartei_.Position = 0;
    }
    KarteAnzeigen();
}

void TForm1::MatchCodendern1Click() {
    if (KeineDatei() || KarteiOhneKarte(*this) || !UngesicherteEingabeKlaeren()) {
        return;
    }
    const QString matchCode = MatchCodeErfragen(Label14->text());
    if (matchCode.isEmpty()) {
        ui_.Hinweis(QString::fromUtf8(Meldung::KeinMatchCode));
        KarteAnzeigen();
        return;
    }
    const auto bytes = AusQString(matchCode);
    if (!bytes) {
        ui_.Hinweis(QString::fromUtf8(MatchCodeZeichenMeldung));
        return;
    }
    Aenderungsergebnis ergebnis;
    {
        Sanduhr sanduhr(ui_);
        ergebnis = MatchCodeAendern(kartei_, *bytes);
    }
    if (ergebnis == Aenderungsergebnis::KeineKarte) {
        ui_.Hinweis(QString::fromUtf8(KeineKarteMeldung));
        return;
    }
    KarteAnzeigen();
}

}  // namespace folian
