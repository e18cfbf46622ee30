// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Kartenimport.h"

#include <algorithm>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Grossspeicher.h"
#include "store/Indexersetzung.h"
#include "store/Indexliste.h"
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
    if (anzahl_ >= static_cast<std::int64_t>(INT32_MAX)) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt, ziel_.Datendatei,
                          "Eine Kartei fasst höchstens " + std::to_string(INT32_MAX) + " Karten.");
    }
    const auto i = static_cast<std::size_t>(anzahl_);
    if (i % EintraegeJeBlock == 0) {
        eintraege_.push_back(std::make_unique<Eintragsblock>());
    }
    // The entry as the store builds a new one: zero bytes behind the MatchCode (the block's
    // entries are zero until set).
    TIndexEintrag& eintrag = (*eintraege_.back())[i % EintraegeJeBlock];
    eintrag.MatchCodeSetzen(karte.Text(Feld::MatchCode));
    eintrag.DatennummerSetzen(static_cast<std::int32_t>(anzahl_));
    daten_->Anhaengen(karte.Bytes());
    ++anzahl_;
}

namespace {

// A card's place in the sort: eight bytes of its MatchCode (from `8 * stufe` on, as a number
// that orders as the bytes do, zero bytes for missing ones), how many bytes the MatchCode has
// from there on (9: more than eight), and its number of arrival.
struct Sortierschluessel {
    std::uint64_t praefix;
    std::uint32_t nummer;
    std::uint8_t rest;
};

void schluesselSetzen(Sortierschluessel& s, std::string_view matchCode, std::size_t stufe) {
    const std::size_t ab = 8 * stufe;
    const std::string_view teil = matchCode.size() > ab ? matchCode.substr(ab) : "";
    std::uint64_t wert = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        wert = (wert << 8) | (i < teil.size() ? static_cast<std::uint8_t>(teil[i]) : 0u);
    }
    s.praefix = wert;
    s.rest = static_cast<std::uint8_t>(std::min<std::size_t>(teil.size(), 9));
}

bool vorher(const Sortierschluessel& a, const Sortierschluessel& b) {
    if (a.praefix != b.praefix) {
        return a.praefix < b.praefix;
    }
    if (a.rest != b.rest) {
        return a.rest < b.rest;  // equal bytes so far: the shorter MatchCode first
    }
    return a.nummer < b.nummer;
}

// Sorts the keys of `[anfang, ende)`, which agree in the first `8 * stufe` bytes of their
// MatchCodes, by MatchCode and then by arrival: by the eight bytes at hand, and the cards that
// agree in them and go on further by the next eight, and so on. Equal bytes and equal length
// mean equal MatchCodes, which stay in the order of arrival. Only the keys are compared; the
// MatchCodes are looked up once per card and step.
template <typename MatchCodeVon>
void stufenweiseSortieren(Sortierschluessel* anfang, Sortierschluessel* ende, std::size_t stufe,
                          const MatchCodeVon& matchCode) {
    std::sort(anfang, ende, vorher);
    for (Sortierschluessel* gruppe = anfang; gruppe != ende;) {
        Sortierschluessel* bis = gruppe + 1;
        while (bis != ende && bis->praefix == gruppe->praefix && bis->rest == gruppe->rest) {
            ++bis;
        }
        if (gruppe->rest > 8 && bis - gruppe > 1) {
            constexpr std::ptrdiff_t Voraus = 8;
            for (Sortierschluessel* k = gruppe; k != bis; ++k) {
                if (bis - k > Voraus) {
                    __builtin_prefetch(matchCode((k + Voraus)->nummer).data());
                }
                schluesselSetzen(*k, matchCode(k->nummer), stufe + 1);
            }
            stufenweiseSortieren(gruppe, bis, stufe + 1, matchCode);
        }
        gruppe = bis;
    }
}

}  // namespace

void Kartenimport::Abschliessen() {
    daten_->Abschliessen();
    daten_.reset();

    // Each card enters behind every entry that is less than or equal to it, so equal
    // MatchCodes keep their order of arrival: sorted by MatchCode, then by arrival.
    const auto n = static_cast<std::size_t>(anzahl_);
    Grosstabelle<Sortierschluessel> reihenfolge(n);
    for (std::size_t i = 0; i < n; ++i) {
        reihenfolge[i].nummer = static_cast<std::uint32_t>(i);
        schluesselSetzen(reihenfolge[i], eintrag(i).MatchCode(), 0);
    }
    stufenweiseSortieren(reihenfolge.data(), reihenfolge.data() + n, 0,
                         [this](std::uint32_t i) { return eintrag(i).MatchCode(); });
    // The entries in that order, fetched a few ahead of their turn.
    constexpr std::size_t Voraus = 8;
    const auto inFolge = [&](const auto& aufnehmen) {
        for (std::size_t k = 0; k < n; ++k) {
            if (k + Voraus < n) {
                __builtin_prefetch(&eintrag(reihenfolge[k + Voraus].nummer));
            }
            aufnehmen(eintrag(reihenfolge[k].nummer));
        }
    };

    if (n >= 2) {
        // Removed and written anew rather than truncated, as when a card is added (TKartei.cpp).
        LoeschenFallsVorhanden(std::string(IndexlistenName));
        Textschreiber liste{std::string(IndexlistenName)};
        inFolge([&](const TIndexEintrag& e) {
            ListeneintragSchreiben(liste, e.MatchCode(), e.Datennummer());
        });
        liste.Schliessen();
    }
    Indexersetzung neu(ziel_.Indexdatei, ziel_.Tagdatei);
    inFolge([&](const TIndexEintrag& e) { neu.Eintrag(e); });
    neu.Vollenden(static_cast<std::int32_t>(anzahl_ - 1));
    fertig_ = true;
}

}  // namespace folian
