// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Kompaktierung.h"

#include <array>
#include <cstring>
#include <vector>

#include "store/Bytefolge.h"
#include "store/DateiFehler.h"
#include "store/Dateilauf.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Kartenzugriff.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"

namespace folian {

namespace {

// Records held at once: about 128 MiB.
constexpr std::int64_t KartenProFenster = (128 << 20) / static_cast<std::int64_t>(TKarte::Groesse);

// Whether the card at every position p lies in record p and the data file holds no more records
// than there are cards.
bool istKompakt(Satzdatei& index, std::int64_t karten, std::int64_t datensaetze) {
    if (datensaetze != karten) {
        return false;
    }
    TIndexEintrag eintrag;
    for (std::int64_t p = 0; p < karten; ++p) {
        index.Lesen(p, eintrag.Bytes());
        if (eintrag.Datennummer() != p) {
            return false;
        }
    }
    return true;
}

}  // namespace

Kompaktierungsergebnis KarteiKompaktieren(const Kartendateien& dateien) {
    const Kartensperre sperre(dateien.Datendatei);
    if (!Dateisystem::Existiert(dateien.Datendatei) &&
        !Dateisystem::Existiert(dateien.Indexdatei) && !Dateisystem::Existiert(dateien.Tagdatei)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, dateien.Datendatei);
    }
    ErsetzungVervollstaendigen(dateien);
    BeschaedigteKarteiAblehnen(dateien);

    // The check has made sure: the tag value fits the index, every entry points to a record of
    // its own inside the data file.
    Kompaktierungsergebnis ergebnis;
    ergebnis.karten = static_cast<std::int64_t>(TagdateiLesen(dateien.Tagdatei)) + 1;
    Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    const std::int64_t datensaetze = daten.Anzahl();
    if (istKompakt(index, ergebnis.karten, datensaetze)) {
        return ergebnis;
    }

    Karteiersetzung neu(dateien);
    // The old data file is read front to back, a window of positions at a time; the records are
    // written to the new one in index order.
    Dateilauf lauf(index, daten, ergebnis.karten - 1);
    if (lauf.Fehlerhaft()) {
        KartenlesefehlerWerfen(index, daten, static_cast<std::int32_t>(lauf.Lesbar()));
    }
    TIndexEintrag eintrag;
    TKarte karte;
    InIndexfolgeNebeneinander(
        lauf, KartenProFenster, TKarte::Groesse,
        [](std::int32_t, const TKarte& k, Grosstabelle<std::uint8_t>& ablage) {
            ablage.insert(ablage.end(), k.Bytes().begin(), k.Bytes().end());
        },
        [&](std::int32_t position, std::span<const std::uint8_t> bytes) {
            EintragLesen(index, position, eintrag);
            std::memcpy(karte.Bytes().data(), bytes.data(), TKarte::Groesse);
            neu.Datensatz(karte);
            eintrag.DatennummerSetzen(position);
            neu.Eintrag(eintrag);
        });
    index.Schliessen();
    daten.Schliessen();
    neu.Vollenden();
    ergebnis.entfernt = datensaetze - ergebnis.karten;
    ergebnis.umgeschrieben = true;
    return ergebnis;
}

}  // namespace folian
