// SPDX-License-Identifier: GPL-3.0-or-later
// Removing cards (the current one, the marked ones), restoring the card removed last, and erasing a
// card file.

#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "store/Entfernen.h"
#include "store/TKartei.h"
#include "window/Kartenwache.h"
#include "window/Sicherungsfragen.h"
#include "window/TForm1.h"

namespace folian {

namespace {

constexpr const char* KarteLoeschenFrage = "Soll die aktuelle Karte gelöscht werden?";
constexpr const char* WirklichFrage = "Wirklich??";
constexpr const char* LetzteKarteMeldung =
    "Achtung!\r\rDie letzte Karte kann nicht gelöscht werden!";
constexpr const char* KeineWiederherstellungMeldung = "Keine Karte zum Wiederherstellen gefunden!";
constexpr const char* MarkierteLoeschenFrage = "Wollen Sie wirklich die markierten Karten löschen?";
constexpr const char* AktuelleDateiMeldung =
    "Achtung!\r\rDie aktuelle Datei kann nicht gelöscht werden!";
constexpr const char* DateiLoeschenFrage = "Soll die Datei gelöscht werden?";

}  // namespace

void TForm1::Lschen2Click() {
    // A card file without a card is refused before the questions; then no undo file changes.
    if (KeineDatei() || KarteiOhneKarte(*this) || !UngesicherteEingabeKlaeren()) {
        return;
    }
    if (!ui_.Frage(QString::fromUtf8(KarteLoeschenFrage)) ||
        !ui_.Frage(QString::fromUtf8(WirklichFrage))) {
        return;
    }
    Loeschergebnis ergebnis;
    {
        Sanduhr sanduhr(ui_);
        ergebnis = AktuelleKarteLoeschen(kartei_);
        if (ergebnis == Loeschergebnis::Geloescht) {
            KarteAnzeigen();
            return;
        }
    }
    ui_.Hinweis(QString::fromUtf8(ergebnis == Loeschergebnis::LetzteKarte ? LetzteKarteMeldung
                                                                          : KeineKarteMeldung));
}

void TForm1::BitBtn6Click() {
    Lschen2Click();
}

void TForm1::Wiederherstellen1Click() {
    if (KeineDatei()) {
        return;
    }
    if (!WiederherstellungVorhanden()) {
        ui_.Hinweis(QString::fromUtf8(KeineWiederherstellungMeldung));
        return;
    }
    // A card file without files cannot take the card; the undo files stay for another one.
    if (KarteiOhneDateien(*this) || !UngesicherteEingabeKlaeren()) {
        return;
    }
    if (const auto karte = WiederherstellungsKarte();
        karte && !DubletteBestaetigt(*this, *karte, Dublettenanlass::Wiederherstellen)) {
        return;
    }
    if (!KarteWiederherstellen(kartei_)) {
        ui_.Hinweis(QString::fromUtf8(KeineWiederherstellungMeldung));
        return;
    }
    KarteAnzeigen();
}

void TForm1::Lsche1Click() {
    if (KeineDatei() || KarteiOhneDateien(*this) || !UngesicherteEingabeKlaeren()) {
        return;
    }
    if (!ui_.Frage(QString::fromUtf8(MarkierteLoeschenFrage))) {
        return;
    }
    {
        Sanduhr sanduhr(ui_);
        MarkierteKartenLoeschen(kartei_);
    }
    if (kartei_.TagWert < 0) {
        // Every card was deleted: shown from the place before the first card, the form empties
        // instead of keeping a deleted card.
        kartei_.Position = -1;
    }
    KarteAnzeigen();
}

void TForm1::Lschen1Click() {
    const auto datei = ui_.DateiOeffnen(Dateidialog::OpenDialog1);
    if (!datei || datei->isEmpty()) {
        return;
    }
    const std::string name = AlsDateiname(*datei);
    if (IstOffeneKartei(kartei_, name)) {
        ui_.Hinweis(QString::fromUtf8(AktuelleDateiMeldung));
        return;
    }
    if (!ui_.Frage(QString::fromUtf8(DateiLoeschenFrage))) {
        return;
    }
    KarteiLoeschen(NamenAusDatendatei(name));
}

}  // namespace folian
