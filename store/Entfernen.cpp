// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Entfernen.h"

#include <cerrno>

#include "store/DateiFehler.h"
#include "store/Dateilauf.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Kartensperre.h"
#include "store/Kartenzugriff.h"
#include "store/Namenssuche.h"
#include "store/Satzdatei.h"

namespace folian {

namespace {

// Creates `name` anew holding the one record `satz` and flushes it to the disk.
void einzelsatzSchreiben(const std::string& name, std::span<const std::uint8_t> satz) {
    Satzdatei datei(name, satz.size(), Oeffnungsart::Neu);
    datei.Schreiben(0, satz);
    datei.Synchronisieren();
    datei.Schliessen();
}

void einzelsatzLesen(const std::string& name, std::span<std::uint8_t> satz) {
    Satzdatei datei(name, satz.size(), Oeffnungsart::Lesen);
    datei.Lesen(0, satz);
}

// Erases `name`; a file that is not there (any more) is no error.
void loeschenWennVorhanden(const std::string& name) {
    if (Dateisystem::Loeschen(name) != 0 && errno != ENOENT) {
        SystemfehlerWerfen(name);
    }
}

// An undo file under the name it has in the working directory, maybe in another case (brought
// over from Windows); a new one gets the name as given.
std::string undoDatei(std::string_view name) {
    return VorhandenerName(std::string(name));
}

}  // namespace

Loeschergebnis AktuelleKarteLoeschen(TKartei& kartei) {
    const Kartensperre sperre(kartei.Datendatei);
    kartei.Vervollstaendigen();
    kartei.TagLesen();
    kartei.IndexgroessePruefen();
    if (kartei.TagWert < 0) {
        return Loeschergebnis::KeineKarte;
    }
    const std::int32_t p = kartei.Position;
    // Every check that can refuse the deletion runs before the undo files are written: the
    // card's entry and record are read, and every other entry must point into the data file.
    // A refused deletion thus leaves the undo files of the card deleted before.
    const std::int64_t datensaetze = Datensatzanzahl(kartei.Datendatei);
    {
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        TIndexEintrag eintrag;
        for (std::int32_t i = 0; i <= kartei.TagWert; ++i) {
            EintragLesen(index, i, eintrag);
            VerweisPruefen(eintrag, i, datensaetze, kartei.Datendatei);
        }
    }
    const std::string eintragDatei = undoDatei(WiederherstellungsEintragName);
    const std::string kartenDatei = undoDatei(WiederherstellungsKartenName);
    kartei.KarteLesen(p);
    einzelsatzSchreiben(eintragDatei, kartei.IndexEintrag.Bytes());
    einzelsatzSchreiben(kartenDatei, kartei.Karte.Bytes());
    if (kartei.TagWert == 0) {
        return Loeschergebnis::LetzteKarte;
    }
    {
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        Indexersetzung neu(kartei.Indexdatei, kartei.Tagdatei);
        TIndexEintrag eintrag;
        for (std::int32_t i = 0; i <= kartei.TagWert; ++i) {
            if (i == p) {
                continue;
            }
            EintragLesen(index, i, eintrag);
            neu.Eintrag(eintrag);
        }
        neu.Vollenden(kartei.TagWert - 1);
    }
    kartei.TagWert -= 1;
    kartei.Position = p > 0 ? p - 1 : 0;
    return Loeschergebnis::Geloescht;
}

bool WiederherstellungVorhanden() {
    return Dateisystem::Existiert(undoDatei(WiederherstellungsEintragName)) &&
           Dateisystem::Existiert(undoDatei(WiederherstellungsKartenName));
}

std::optional<TKarte> WiederherstellungsKarte() {
    if (!WiederherstellungVorhanden()) {
        return std::nullopt;
    }
    TKarte karte;
    einzelsatzLesen(undoDatei(WiederherstellungsKartenName), karte.Bytes());
    return karte;
}

bool KarteWiederherstellen(TKartei& kartei) {
    if (!WiederherstellungVorhanden()) {
        return false;
    }
    // Held until the undo files are erased, so that two programs restoring at once do not both
    // add the card.
    const Kartensperre sperre(kartei.Datendatei);
    if (!WiederherstellungVorhanden()) {
        return false;
    }
    const std::string eintragDatei = undoDatei(WiederherstellungsEintragName);
    const std::string kartenDatei = undoDatei(WiederherstellungsKartenName);
    einzelsatzLesen(eintragDatei, kartei.IndexEintrag.Bytes());
    einzelsatzLesen(kartenDatei, kartei.Karte.Bytes());
    // The card goes in under its record's own MatchCode at the next free record number; the
    // saved entry's number is not used. Only a card that is in the index uses up the undo files.
    kartei.KarteHinzufuegen();
    loeschenWennVorhanden(eintragDatei);
    loeschenWennVorhanden(kartenDatei);
    return true;
}

std::int32_t MarkierteKartenLoeschen(TKartei& kartei) {
    const Kartensperre sperre(kartei.Datendatei);
    kartei.Vervollstaendigen();
    kartei.TagLesen();
    kartei.IndexgroessePruefen();
    std::int32_t behalten = 0;
    {
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
        // The marks are read in the order of the data file, the index then in its own.
        const auto marken = Markenwoerter(index, daten, kartei.TagWert);
        Indexersetzung neu(kartei.Indexdatei, kartei.Tagdatei);
        for (std::int32_t i = 0; i <= kartei.TagWert; ++i) {
            EintragLesen(index, i, kartei.IndexEintrag);
            if (marken[static_cast<std::size_t>(i)] == 0) {
                neu.Eintrag(kartei.IndexEintrag);
                ++behalten;
            }
        }
        neu.Vollenden(behalten - 1);
    }
    const std::int32_t geloescht = kartei.TagWert + 1 - behalten;
    kartei.TagWert = behalten - 1;
    kartei.Position = 0;
    return geloescht;
}

bool IstOffeneKartei(const TKartei& kartei, const std::string& datendatei) {
    if (kartei.Datendatei.empty()) {
        return false;
    }
    return datendatei == kartei.Datendatei ||
           Dateisystem::DieselbeDatei(datendatei, kartei.Datendatei);
}

void KarteiLoeschen(const Kartendateien& dateien) {
    if (!Dateisystem::Existiert(dateien.Datendatei)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, dateien.Datendatei);
    }
    // Not while another program writes the card file; a damaged one may be erased too.
    const Kartensperre sperre(dateien.Datendatei, Kartensperre::Art::Entfernen);
    // An interrupted replacement is resolved first, so none of its scratch files outlives the
    // card file and turns up in a new card file of the same name.
    ErsetzungVervollstaendigen(dateien);
    if (Dateisystem::Loeschen(dateien.Datendatei) != 0) {
        SystemfehlerWerfen(dateien.Datendatei);
    }
    for (const std::string& basis : {dateien.Indexdatei, dateien.Tagdatei}) {
        if (basis.empty()) {
            continue;
        }
        for (const std::string& name : {basis, Ersatzname(basis)}) {
            if (Dateisystem::Existiert(name)) {
                loeschenWennVorhanden(name);
            }
        }
    }
    SperrdateiLoeschen(dateien.Datendatei);
}

}  // namespace folian
