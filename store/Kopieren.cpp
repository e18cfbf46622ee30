// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Kopieren.h"

#include "store/DateiFehler.h"
#include "store/Dateilauf.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Indexliste.h"
#include "store/Kartensperre.h"
#include "store/Kartenzugriff.h"
#include "store/Satzdatei.h"
#include "store/Textdatei.h"

namespace folian {

namespace {

// Erases the data file of a new card file again, unless the export got as far as putting its
// index in place.
class NeueDateiWache {
  public:
    explicit NeueDateiWache(std::string name) : name_(std::move(name)) {}
    ~NeueDateiWache() {
        if (!behalten_) {
            Dateisystem::Loeschen(name_);
        }
    }
    NeueDateiWache(const NeueDateiWache&) = delete;
    NeueDateiWache& operator=(const NeueDateiWache&) = delete;
    void Behalten() { behalten_ = true; }

  private:
    std::string name_;
    bool behalten_ = false;
};

// Puts the new card file's index and tag in place. Once the index stands, the card file is kept
// even if the tag's rename fails: the next use of the card file completes it.
void exportVollenden(Indexersetzung& neu, std::int32_t tagWert, NeueDateiWache& wache) {
    try {
        neu.Vollenden(tagWert);
    } catch (...) {
        if (neu.IndexErsetzt()) {
            wache.Behalten();
        }
        throw;
    }
    wache.Behalten();
}

}  // namespace

std::string DuplikatVorschlag(const TKartei& kartei) {
    return std::string(kartei.Karte.Text(Feld::MatchCode)) + std::string(KopieZusatz);
}

bool KarteDuplizieren(TKartei& kartei, std::string_view matchCode) {
    if (matchCode.empty()) {
        return false;
    }
    const Kartensperre sperre(kartei.Datendatei);
    kartei.Karte.TextSetzen(Feld::MatchCode, matchCode);
    kartei.KarteHinzufuegen();
    return true;
}

Exportergebnis AktuelleKarteExportieren(TKartei& kartei, const Kartendateien& ziel) {
    if (Dateisystem::Existiert(ziel.Datendatei)) {
        return Exportergebnis::ZielVorhanden;
    }
    const Kartensperre zielsperre(ziel.Datendatei);
    if (Dateisystem::Existiert(ziel.Datendatei)) {
        return Exportergebnis::ZielVorhanden;  // made by another program meanwhile
    }
    Satzdatei daten(ziel.Datendatei, TKarte::Groesse, Oeffnungsart::NeuExklusiv);
    NeueDateiWache wache(ziel.Datendatei);
    daten.Schreiben(0, kartei.Karte.Bytes());
    daten.Synchronisieren();
    daten.Schliessen();

    // The entry carries the record's own MatchCode, whatever `IndexEintrag` holds after a scan.
    TIndexEintrag eintrag;
    eintrag.MatchCodeSetzen(kartei.Karte.Text(Feld::MatchCode));
    eintrag.DatennummerSetzen(0);
    Indexersetzung neu(ziel.Indexdatei, ziel.Tagdatei);
    neu.Eintrag(eintrag);
    exportVollenden(neu, 0, wache);
    return Exportergebnis::Exportiert;
}

Exportergebnis MarkierteKartenExportieren(TKartei& kartei, const Kartendateien& ziel) {
    if (Dateisystem::Existiert(ziel.Datendatei)) {
        return Exportergebnis::ZielVorhanden;
    }
    // The open card file too, shared: no marking pass of another program runs while its cards
    // are read, and a write-protected card file may still be copied from.
    const Kartensperre sperre(kartei.Datendatei, Kartensperre::Art::Lesen);
    const Kartensperre zielsperre(ziel.Datendatei);
    if (Dateisystem::Existiert(ziel.Datendatei)) {
        return Exportergebnis::ZielVorhanden;  // made by another program meanwhile
    }
    kartei.Vervollstaendigen();
    kartei.TagLesen();
    kartei.IndexgroessePruefen();
    Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei quelle(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    // The marks are read in the order of the data file; only the marked cards are read again,
    // in index order, to be copied.
    const auto marken = Markenwoerter(index, quelle, kartei.TagWert);

    Satzdatei daten(ziel.Datendatei, TKarte::Groesse, Oeffnungsart::NeuExklusiv);
    NeueDateiWache wache(ziel.Datendatei);
    Indexersetzung neu(ziel.Indexdatei, ziel.Tagdatei);
    std::int32_t k = 0;
    for (std::int32_t i = 0; i <= kartei.TagWert; ++i) {
        EintragLesen(index, i, kartei.IndexEintrag);
        if (marken[static_cast<std::size_t>(i)] != 1 && i < kartei.TagWert) {
            continue;
        }
        // The last card is read whatever its mark: it is left in `Karte`, as after a pass in
        // index order.
        KartensatzLesen(quelle, i, kartei.IndexEintrag, kartei.Karte);
        if (kartei.Karte.Markiert() != 1) {
            continue;
        }
        daten.Schreiben(k, kartei.Karte.Bytes());
        kartei.IndexEintrag.DatennummerSetzen(k);
        neu.Eintrag(kartei.IndexEintrag);
        ++k;
    }
    daten.Synchronisieren();
    daten.Schliessen();
    exportVollenden(neu, k - 1, wache);
    return Exportergebnis::Exportiert;
}

Aenderungsergebnis MatchCodeAendern(TKartei& kartei, std::string_view neu) {
    if (neu.empty()) {
        return Aenderungsergebnis::KeinMatchCode;
    }
    const Kartensperre sperre(kartei.Datendatei);
    kartei.Vervollstaendigen();
    kartei.TagLesen();
    kartei.IndexgroessePruefen();
    if (kartei.TagWert < 0) {
        return Aenderungsergebnis::KeineKarte;
    }
    const std::int32_t tagWert = kartei.TagWert;
    const std::int32_t c = kartei.Position;
    kartei.KarteLesen(c);
    kartei.Karte.TextSetzen(Feld::MatchCode, neu);
    const std::string matchCode(kartei.Karte.Text(Feld::MatchCode));

    // The record with the new MatchCode goes to the next free record number first; until the
    // index is replaced nothing refers to it.
    std::int32_t n;
    {
        Satzdatei daten(kartei.Datendatei, TKarte::Groesse, Oeffnungsart::Schreiben);
        Datennummernbereich bereich;
        {
            Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
            bereich = DatennummernDurchsehen(index, tagWert, kartei.IndexEintrag);
        }
        DatennummernPruefen(bereich, daten.Anzahl(), kartei.Datendatei);
        n = bereich.leer ? 0 : bereich.groesste + 1;
        daten.Schreiben(n, kartei.Karte.Bytes());
        daten.Synchronisieren();
        daten.Schliessen();
    }
    const std::int32_t q = kartei.EinfuegePosition(matchCode);

    // One pass over the old index gives both lists and the new index: the new entry goes in
    // front of old position q, the old entry at c stays out of the new index.
    TIndexEintrag neuerEintrag;
    neuerEintrag.MatchCodeSetzen(matchCode);
    neuerEintrag.DatennummerSetzen(n);
    {
        Satzdatei index(kartei.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        Textschreiber mitBeiden{std::string(IndexlistenName)};
        Textschreiber ohneAlten{std::string(AenderungslistenName)};
        Indexersetzung ersatz(kartei.Indexdatei, kartei.Tagdatei);
        const auto neuenEintragen = [&] {
            ListeneintragSchreiben(mitBeiden, matchCode, n);
            ListeneintragSchreiben(ohneAlten, matchCode, n);
            ersatz.Eintrag(neuerEintrag);
        };
        for (std::int32_t i = 0; i <= tagWert; ++i) {
            if (i == q) {
                neuenEintragen();
            }
            EintragLesen(index, i, kartei.IndexEintrag);
            ListeneintragSchreiben(mitBeiden, kartei.IndexEintrag.MatchCode(),
                                   kartei.IndexEintrag.Datennummer());
            if (i != c) {
                ListeneintragSchreiben(ohneAlten, kartei.IndexEintrag.MatchCode(),
                                       kartei.IndexEintrag.Datennummer());
                ersatz.Eintrag(kartei.IndexEintrag);
            }
        }
        if (q > tagWert) {
            neuenEintragen();
        }
        mitBeiden.Schliessen();
        ohneAlten.Schliessen();
        ersatz.Vollenden(tagWert);
    }
    kartei.TagWert = tagWert;
    kartei.Position = 0;
    return Aenderungsergebnis::Geaendert;
}

}  // namespace folian
