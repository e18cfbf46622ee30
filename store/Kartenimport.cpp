// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Kartenimport.h"

#include <algorithm>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Indexliste.h"
#include "store/MatchCode.h"
#include "store/Textdatei.h"

namespace folian {

ZielVorhanden::ZielVorhanden(const std::string& datei)
    : Meldefehler("Die Datei \"" + datei +
                  "\" besteht schon. Der Import legt nur eine neue Kartei an und überschreibt "
                  "nichts; bitte einen anderen Namen wählen.") {}

void ZielPruefen(const Kartendateien& ziel) {
    if (AngefangeneAnlage(ziel)) {
        return;  // the data file of an interrupted import or first card: no card file yet
    }
    for (const std::string* datei : {&ziel.Datendatei, &ziel.Indexdatei, &ziel.Tagdatei}) {
        if (Dateisystem::Existiert(*datei)) {
            throw ZielVorhanden(*datei);
        }
    }
}

Kartenimport::Kartenimport(Kartendateien ziel) : ziel_(std::move(ziel)), sperre_(ziel_.Datendatei) {
    // Remains of an interrupted replacement belong to a card file of this name that was there
    // before; resolved now, they cannot later turn up in the new card file.
    ErsetzungVervollstaendigen(ziel_);
    ZielPruefen(ziel_);
    if (AngefangeneAnlage(ziel_)) {
        // What an interrupted import (or first card) left: a data file that no index ever
        // referred to. It is cleared away, so the import can begin anew.
        if (Dateisystem::Loeschen(ziel_.Datendatei) != 0) {
            SystemfehlerWerfen(ziel_.Datendatei);
        }
        Dateisystem::VerzeichnisSynchronisieren(ziel_.Datendatei);
    }
    daten_.emplace(ziel_.Datendatei, TKarte::Groesse, Oeffnungsart::NeuExklusiv, KartenProBlock);
}

Kartenimport::~Kartenimport() {
    if (!fertig_) {
        entfernen();
    }
}

void Kartenimport::entfernen() {
    daten_.reset();
    // Everything here was created by this import: the target files did not exist before. The
    // data file goes last, so that a kill in between leaves what the next use clears away (a
    // replacement's scratch files, a data file alone), never an index without its tag file.
    for (const std::string& datei : {ziel_.Tagdatei, ziel_.Indexdatei, Ersatzname(ziel_.Indexdatei),
                                     Ersatzname(ziel_.Tagdatei), ziel_.Datendatei}) {
        Dateisystem::Loeschen(datei);
    }
    Dateisystem::VerzeichnisSynchronisieren(ziel_.Datendatei);
}

void Kartenimport::Karte(const TKarte& karte) {
    if (eintraege_.size() >= static_cast<std::size_t>(INT32_MAX)) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt, ziel_.Datendatei,
                          "Eine Kartei fasst höchstens " + std::to_string(INT32_MAX) + " Karten.");
    }
    // The entry as the store builds a new one: zero bytes behind the MatchCode.
    TIndexEintrag eintrag;
    eintrag.MatchCodeSetzen(karte.Text(Feld::MatchCode));
    eintrag.DatennummerSetzen(static_cast<std::int32_t>(eintraege_.size()));
    eintraege_.push_back(eintrag);
    daten_->Anhaengen(karte.Bytes());
}

void Kartenimport::Abschliessen() {
    daten_->Abschliessen();
    daten_.reset();

    // Each card enters behind every entry that is less than or equal to it, so equal
    // MatchCodes keep their order of arrival: a stable sort.
    std::vector<std::uint32_t> reihenfolge(eintraege_.size());
    for (std::size_t i = 0; i < reihenfolge.size(); ++i) {
        reihenfolge[i] = static_cast<std::uint32_t>(i);
    }
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](std::uint32_t a, std::uint32_t b) {
        return MatchCodeVergleich(eintraege_[a].MatchCode(), eintraege_[b].MatchCode()) < 0;
    });

    if (eintraege_.size() >= 2) {
        // Removed and written anew rather than truncated, as when a card is added (TKartei.cpp).
        LoeschenFallsVorhanden(std::string(IndexlistenName));
        Textschreiber liste{std::string(IndexlistenName)};
        for (const std::uint32_t i : reihenfolge) {
            ListeneintragSchreiben(liste, eintraege_[i].MatchCode(), eintraege_[i].Datennummer());
        }
        liste.Schliessen();
    }
    Indexersetzung neu(ziel_.Indexdatei, ziel_.Tagdatei);
    for (const std::uint32_t i : reihenfolge) {
        neu.Eintrag(eintraege_[i]);
    }
    neu.Vollenden(static_cast<std::int32_t>(static_cast<std::int64_t>(eintraege_.size()) - 1));
    fertig_ = true;
}

}  // namespace folian
