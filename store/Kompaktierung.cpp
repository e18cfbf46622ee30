#include "Kompaktierung.h"

#include "DateiFehler.h"
#include "Dateisystem.h"
#include "Indexersetzung.h"
#include "Kartenpruefung.h"
#include "Kartensperre.h"
#include "Kartenzugriff.h"
#include "Saetze.h"
#include "Satzdatei.h"

namespace folian {

namespace {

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
    TIndexEintrag eintrag;
    TKarte karte;
    for (std::int64_t p = 0; p < ergebnis.karten; ++p) {
        const auto position = static_cast<std::int32_t>(p);
        EintragLesen(index, position, eintrag);
        SpaeterenSatzVormerken(index, daten, p);
        KartensatzLesen(daten, position, eintrag, karte);
        neu.Datensatz(karte);
        eintrag.DatennummerSetzen(position);
        neu.Eintrag(eintrag);
    }
    index.Schliessen();
    daten.Schliessen();
    neu.Vollenden();
    ergebnis.entfernt = datensaetze - ergebnis.karten;
    ergebnis.umgeschrieben = true;
    return ergebnis;
}

}  // namespace folian
