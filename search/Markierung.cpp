#include "Markierung.h"

#include "Kartendaten.h"
#include "Kartenpruefung.h"
#include "Kartensperre.h"
#include "Kartenzugriff.h"
#include "Satzdatei.h"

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
    const std::int32_t t = kartei.TagWert;
    Kartendaten daten(kartei.Datendatei, Oeffnungsart::Schreiben);
    daten.AllesWirdGeschrieben();
    Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    for (std::int64_t i = 0; i <= t; ++i) {
        EintragLesen(index, static_cast<std::int32_t>(i), kartei.IndexEintrag);
        daten.Vormerken(index, i);
        daten.Lesen(static_cast<std::int32_t>(i), kartei.IndexEintrag, kartei.Karte);
        kartei.Karte.MarkiertSetzen(neueMarke(kartei.Karte.Markiert(), art));
        daten.Schreiben(kartei.IndexEintrag, kartei.Karte);
    }
    daten.Abschliessen();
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
    const std::int32_t t = kartei.TagWert;
    Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Kartendaten daten(kartei.Datendatei, Oeffnungsart::Schreiben);
    for (std::int64_t i = 0; i <= t; ++i) {
        EintragLesen(index, static_cast<std::int32_t>(i), kartei.IndexEintrag);
        daten.Vormerken(index, i);
        daten.Lesen(static_cast<std::int32_t>(i), kartei.IndexEintrag, kartei.Karte);
        if (!wort.Trifft(kartei.IndexEintrag, kartei.Karte)) {
            continue;
        }
        kartei.Karte.MarkiertSetzen(MarkeNachAktion(kartei.Karte.Markiert(), aktion));
        daten.Schreiben(kartei.IndexEintrag, kartei.Karte);
    }
    daten.Abschliessen();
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
