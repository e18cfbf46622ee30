// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/Markierung.h"

#include <vector>

#include "store/Dateilauf.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Kartenzugriff.h"
#include "store/Satzdatei.h"

namespace folian {

namespace {

// Reads the tag value afresh and makes sure the index holds exactly as many entries as it
// promises and points only into the data file, so that a pass that writes marks never stops
// half-way on a damaged card file.
void vorbereiten(TKartei& kartei) {
    kartei.Vervollstaendigen();
    kartei.TagLesen();
    kartei.IndexgroessePruefen();
    Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    DatennummernPruefen(DatennummernDurchsehen(index, kartei.TagWert, kartei.IndexEintrag),
                        Datensatzanzahl(kartei.Datendatei), kartei.Datendatei);
    BeschaedigteKarteiAblehnen(kartei.Dateien());
}

// After a pass: the entry and the card at the last position in the store's buffers, as a pass
// in index order leaves them.
void letzteKarteLesen(TKartei& kartei, Satzdatei& index, Satzdatei& daten) {
    if (kartei.TagWert < 0) {
        return;
    }
    EintragLesen(index, kartei.TagWert, kartei.IndexEintrag);
    KartensatzLesen(daten, kartei.TagWert, kartei.IndexEintrag, kartei.Karte);
}

std::uint16_t neueMarke(std::uint16_t alt, Massenmarkierung art) {
    switch (art) {
        case Massenmarkierung::AlleAufheben:
            return 0;
        case Massenmarkierung::AlleMarkieren:
            return 1;
        case Massenmarkierung::AlleInvertieren:
            return alt == 0 ? 1 : 0;
    }
    return alt;
}

}  // namespace

void AlleMarkierungenAendern(TKartei& kartei, Massenmarkierung art) {
    const Kartensperre sperre(kartei.Datendatei);
    vorbereiten(kartei);
    Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Schreiben);
    {
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        Dateilauf lauf(index, daten, kartei.TagWert);
        if (lauf.Fehlerhaft()) {
            KartenlesefehlerWerfen(index, daten, static_cast<std::int32_t>(lauf.Lesbar()));
        }
        lauf.Besuchen(0, lauf.Lesbar(), [art](std::int32_t, TKarte& karte) {
            karte.MarkiertSetzen(neueMarke(karte.Markiert(), art));
            return true;  // every card is written, also when its mark stays
        });
        letzteKarteLesen(kartei, index, daten);
    }
    daten.Synchronisieren();
    daten.Schliessen();
}

std::uint16_t MarkeNachAktion(std::uint16_t alt, Markieraktion aktion) {
    switch (aktion) {
        case Markieraktionen::Markieren:
            return 1;
        case Markieraktionen::Invertieren:
            return alt == 1 ? 0 : 1;
        case Markieraktionen::Entfernen:
            return 0;
        default:
            return alt;
    }
}

void NachSuchwortMarkieren(TKartei& kartei, const Suchwort& wort, Markieraktion aktion) {
    const Kartensperre sperre(kartei.Datendatei);
    vorbereiten(kartei);
    Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Schreiben);
    {
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        // The MatchCode searches decide by the entry, the others by the card.
        const bool nachEintrag = !BrauchtKarte(wort.Bereich());
        std::vector<bool> eintragTrifft;
        Dateilauf lauf(index, daten, kartei.TagWert, Dateilauf::Ausserhalb::Anhalten,
                       [&](std::int32_t, const TIndexEintrag& eintrag) {
                           if (nachEintrag) {
                               eintragTrifft.push_back(wort.Trifft(eintrag, kartei.Karte));
                           }
                       });
        if (lauf.Fehlerhaft()) {
            KartenlesefehlerWerfen(index, daten, static_cast<std::int32_t>(lauf.Lesbar()));
        }
        lauf.Besuchen(0, lauf.Lesbar(), [&](std::int32_t p, TKarte& karte) {
            const bool trifft = nachEintrag ? eintragTrifft[static_cast<std::size_t>(p)]
                                            : wort.Trifft(kartei.IndexEintrag, karte);
            if (!trifft) {
                return false;  // cards that do not match are read but not written
            }
            karte.MarkiertSetzen(MarkeNachAktion(karte.Markiert(), aktion));
            return true;
        });
        letzteKarteLesen(kartei, index, daten);
    }
    daten.Synchronisieren();
    daten.Schliessen();
}

void KarteMarkieren(TKartei& kartei, const std::function<void(TKarte&)>& fensterUebernehmen) {
    const Kartensperre sperre(kartei.Datendatei);  // from reading the card to writing it back
    kartei.KarteLesen(kartei.Position);
    if (fensterUebernehmen) {
        fensterUebernehmen(kartei.Karte);
    }
    kartei.Karte.MarkiertSetzen(1);
    kartei.KarteSchreiben();
}

void KarteNichtMarkieren(TKartei& kartei) {
    const Kartensperre sperre(kartei.Datendatei);
    kartei.KarteLesen(kartei.Position);
    kartei.Karte.MarkiertSetzen(0);
    kartei.KarteSchreiben();
}

}  // namespace folian
