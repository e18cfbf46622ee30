// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/TKartei.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Indexliste.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Kartenzugriff.h"
#include "store/MatchCode.h"
#include "store/Pruefvermerk.h"
#include "store/Satzdatei.h"
#include "store/Textdatei.h"

namespace folian {

void TKartei::DateienSetzen(const Kartendateien& namen) {
    Datendatei = namen.Datendatei;
    Indexdatei = namen.Indexdatei;
    Tagdatei = namen.Tagdatei;
}

void TKartei::TagLesen() {
    TagWert = TagdateiLesen(Tagdatei);
}

void TKartei::KarteLesen(std::int32_t p) {
    {
        Satzdatei index(Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        EintragLesen(index, p, IndexEintrag);
    }
    Satzdatei daten(Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    KartensatzLesen(daten, p, IndexEintrag, Karte);
}

namespace {

// Reads the entries `von` to `bis` - 1 of `index` in large pieces into `eintrag`, each handed to
// `sehen(position)`, which returns false to stop. A piece the index does not hold whole is read
// entry by entry, so that the missing entry gives the error of `EintragLesen`.
template <class Sehen>
void eintraegeLesen(Satzdatei& index, std::int32_t von, std::int32_t bis, TIndexEintrag& eintrag,
                    Sehen&& sehen) {
    constexpr std::int32_t ProStueck = 4096;
    std::vector<std::uint8_t> stueck;
    for (std::int32_t i = von; i < bis; i += ProStueck) {
        const std::int32_t anzahl = std::min(ProStueck, bis - i);
        stueck.resize(static_cast<std::size_t>(anzahl) * TIndexEintrag::Groesse);
        bool ganz = true;
        try {
            index.LesenMehrere(i, anzahl, stueck);
        } catch (const DateiFehler& f) {
            if (f.Code() != Fehlercode::LesenNachDateiende) {
                throw;
            }
            ganz = false;
        }
        for (std::int32_t j = 0; j < anzahl; ++j) {
            if (ganz) {
                std::memcpy(eintrag.Bytes().data(),
                            stueck.data() + static_cast<std::size_t>(j) * TIndexEintrag::Groesse,
                            TIndexEintrag::Groesse);
            } else {
                EintragLesen(index, i + j, eintrag);
            }
            if (!sehen(i + j)) {
                return;
            }
        }
    }
}

}  // namespace

TKartei::Indexdurchsicht TKartei::indexDurchsehen(std::optional<std::string_view> key,
                                                  bool bisZumEnde) {
    Indexdurchsicht d;
    d.einfuegePosition = TagWert < 0 ? 0 : TagWert + 1;
    bool positionGefunden = false;
    Satzdatei index(Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    eintraegeLesen(index, 0, TagWert < 0 ? 0 : TagWert + 1, IndexEintrag, [&](std::int32_t i) {
        const std::int32_t n = IndexEintrag.Datennummer();
        if (d.nummern.leer || n < d.nummern.kleinste) {
            d.nummern.kleinste = n;
        }
        if (d.nummern.leer || n > d.nummern.groesste) {
            d.nummern.groesste = n;
        }
        d.nummern.leer = false;
        if (key && !positionGefunden && MatchCodeGroesser(IndexEintrag.MatchCode(), *key)) {
            d.einfuegePosition = i;
            positionGefunden = true;
            if (!bisZumEnde) {
                return false;
            }
        }
        return true;
    });
    return d;
}

std::int32_t TKartei::naechsteNummer(const Datennummernbereich& b) const {
    // Numbers below 0 never raise the result (signed comparison with a start of -1).
    const std::int32_t m = b.leer || b.groesste < -1 ? -1 : b.groesste;
    if (m == INT32_MAX) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt, Indexdatei,
                          "Der Index verweist auf den höchsten möglichen Datensatz; eine weitere "
                          "Karte hat keinen Platz.");
    }
    return m + 1;
}

std::int32_t TKartei::NaechsteDatennummer() {
    if (!TagdateiVorhanden()) {
        return 0;
    }
    TagLesen();
    return naechsteNummer(indexDurchsehen(std::nullopt, true).nummern);
}

std::int32_t TKartei::EinfuegePosition(std::string_view key) {
    if (!Dateisystem::Existiert(Indexdatei)) {
        return 0;
    }
    TagLesen();
    // The pass stops at the first greater entry; entries behind it are not read.
    return indexDurchsehen(key, false).einfuegePosition;
}

void TKartei::IndexgroessePruefen() const {
    const auto groesse = Dateisystem::Groesse(Indexdatei);
    if (!groesse) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, Indexdatei);
    }
    const std::int64_t erwartet = (static_cast<std::int64_t>(TagWert) + 1) *
                                  static_cast<std::int64_t>(TIndexEintrag::Groesse);
    if (TagWert < -1 || *groesse != erwartet) {
        throw DateiFehler(
            Fehlercode::KarteiBeschaedigt, Indexdatei,
            "Die Tagdatei nennt " + std::to_string(static_cast<std::int64_t>(TagWert) + 1) +
                " Karten, die Indexdatei ist " + std::to_string(*groesse) +
                " Bytes groß. Die Kartei wird nicht verändert; bitte prüfen Sie sie mit "
                "\"kartei pruefen\".");
    }
}

void TKartei::IndexEinfuegen(std::int32_t p, std::string_view m, std::int32_t n) {
    const std::string matchCode(m);  // `m` may view into `IndexEintrag`, which is read into below
    const Kartensperre sperre(Datendatei);
    Vervollstaendigen();
    TagLesen();
    IndexgroessePruefen();
    indexErsetzen(p, matchCode, n);
}

void TKartei::indexErsetzen(std::int32_t p, const std::string& matchCode, std::int32_t n,
                            const std::function<void()>& vorDemAbschluss, bool* ersetzt) {
    if (p < 0 || p > TagWert + 1) {
        throw DateiFehler(
            Fehlercode::KarteiBeschaedigt, Indexdatei,
            "Die Einfügeposition " + std::to_string(p) + " liegt außerhalb des Index.");
    }
    // Every entry of the new index, the new one included, must address a record of the data
    // file; an index that does not is left as it is.
    const std::int64_t datensaetze = Datensatzanzahl(Datendatei);
    {
        TIndexEintrag neuerEintrag;
        neuerEintrag.DatennummerSetzen(n);
        VerweisPruefen(neuerEintrag, p, datensaetze, Datendatei);
    }
    Satzdatei index(Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    // The list of the last card added is written over the old one and cut to its length, not
    // truncated first: the file system writes a file truncated to nothing out at once (to save
    // its new contents from a crash), which would cost as much as the index itself; the list
    // needs no such care.
    Textschreiber liste{std::string(IndexlistenName), Textschreiber::Ueberschreiben{}};
    Indexersetzung neu(Indexdatei, Tagdatei);

    const auto uebernehmen = [&](std::int32_t i) {
        VerweisPruefen(IndexEintrag, i, datensaetze, Datendatei);
        ListeneintragSchreiben(liste, IndexEintrag.MatchCode(), IndexEintrag.Datennummer());
        neu.Eintrag(IndexEintrag);
        return true;
    };
    eintraegeLesen(index, 0, p, IndexEintrag, uebernehmen);
    // The new entry is built in a fresh buffer: zero bytes behind its MatchCode, not what the
    // last entry read left there.
    IndexEintrag = TIndexEintrag{};
    IndexEintrag.MatchCodeSetzen(matchCode);
    IndexEintrag.DatennummerSetzen(n);
    // The list holds the MatchCode as the index keeps it (at most 50 characters).
    ListeneintragSchreiben(liste, IndexEintrag.MatchCode(), n);
    neu.Eintrag(IndexEintrag);
    eintraegeLesen(index, p, TagWert + 1, IndexEintrag, uebernehmen);
    liste.Schliessen();
    if (vorDemAbschluss) {
        vorDemAbschluss();
    }
    try {
        neu.Vollenden(TagWert + 1);
    } catch (...) {
        if (ersetzt) {
            *ersetzt = neu.IndexErsetzt();
        }
        throw;
    }
    if (ersetzt) {
        *ersetzt = true;
    }
    TagWert += 1;
}

namespace {

// Takes back the record `n` that a failed addition wrote: the data file is cut to its former
// length `laenge`, or the record of a removed card it replaced, `ersetzt`, is written back, so
// that no card appears among the removed ones that was never added. Only a repair after a
// failure, whose own failure changes nothing of the error that is reported.
void neuenSatzZuruecknehmen(const std::string& datendatei, std::int32_t n, std::int64_t laenge,
                            const std::optional<TKarte>& ersetzt) {
    try {
        Satzdatei daten(datendatei, TKarte::Groesse, Oeffnungsart::Schreiben);
        if (ersetzt) {
            daten.Schreiben(n, ersetzt->Bytes());
        } else if (daten.Bytegroesse() > laenge) {
            daten.Kuerzen(laenge);
        }
        daten.Synchronisieren();
        daten.Schliessen();
    } catch (const DateiFehler&) {
        // The record stays behind, unreferenced, as a removed card's does.
    }
}

}  // namespace

void TKartei::KarteHinzufuegen() {
    // The lock and the completion of an interrupted replacement once, for the whole operation;
    // then one pass over the index gives the next free record number, the insert position and
    // the check of the record numbers (or, for a card file noted sound, the note and a search
    // by halving), and one more rewrites it with the new entry.
    const Kartensperre sperre(Datendatei);
    Vervollstaendigen();
    // Everything that could refuse the card file is tested before the record is written: a
    // missing tag file, a tag value that disagrees with the index, and record numbers outside
    // the data file. With any of them the next free record number is not known, and writing
    // there could overwrite a card.
    TagLesen();
    IndexgroessePruefen();
    // A card file in which the check finds damage (an index out of MatchCode order, a record
    // that disagrees with its entry ...) takes no new card: the insert position would come from
    // scanning a damaged index. Every caller (the save, duplicate, restore, the command line)
    // gets this refusal here, before anything is written. A card file noted sound since its
    // last change needs no new check: adding a card keeps it sound, and any other change gives
    // its files a new time of change.
    // With the note, the range of record numbers is known and the index is in order: the insert
    // position is found by halving, once the files agree with the note.
    const std::string matchCode(Karte.Text(Feld::MatchCode));
    std::optional<Indexdurchsicht> vermerkt;
    if (const auto bereich = AlsGesundVermerkt(Dateien())) {
        vermerkt = vermerktDurchsehen(*bereich, matchCode);
    }
    if (!vermerkt) {
        BeschaedigteKarteiAblehnen(Dateien());
    }
    Satzdatei daten(Datendatei, TKarte::Groesse, Oeffnungsart::Schreiben);
    const Indexdurchsicht durchsicht = vermerkt ? *vermerkt : indexDurchsehen(matchCode, true);
    DatennummernPruefen(durchsicht.nummern, daten.Anzahl(), Datendatei);
    const std::int32_t n = durchsicht.nummern.leer ? 0 : durchsicht.nummern.groesste + 1;
    // What the record replaces: nothing behind the end of the data file, or the record of a
    // removed card, which a failed addition puts back.
    const std::int64_t laengeVorher = daten.Bytegroesse();
    std::optional<TKarte> ersetzt;
    if (static_cast<std::int64_t>(n) < daten.Anzahl()) {
        ersetzt.emplace();
        daten.Lesen(n, ersetzt->Bytes());
    }
    std::future<void> datenSicher;
    bool indexErsetzt = false;
    try {
        daten.Schreiben(n, Karte.Bytes());
        // The record goes to the disk while the new index is written; it is there before the
        // new index takes the old one's place.
        datenSicher = std::async(std::launch::async, [&daten] { daten.Synchronisieren(); });
        indexErsetzen(
            durchsicht.einfuegePosition, matchCode, n,
            [&] {
                datenSicher.get();
                daten.Schliessen();
            },
            &indexErsetzt);
    } catch (...) {
        // A record that could not be flushed is the first error, as it comes first.
        std::exception_ptr fehler = std::current_exception();
        if (datenSicher.valid()) {
            try {
                datenSicher.get();
            } catch (...) {
                fehler = std::current_exception();
            }
        }
        if (!indexErsetzt) {
            neuenSatzZuruecknehmen(Datendatei, n, laengeVorher, ersetzt);
        }
        std::rethrow_exception(fehler);
    }
    Position = durchsicht.einfuegePosition;
    Datennummernbereich nummern = durchsicht.nummern;
    nummern.kleinste = nummern.leer ? n : std::min(nummern.kleinste, n);
    nummern.groesste = nummern.leer ? n : std::max(nummern.groesste, n);
    nummern.leer = false;
    AlsGesundVermerken(Dateien(), nummern);
}

std::optional<TKartei::Indexdurchsicht> TKartei::vermerktDurchsehen(
    const Datennummernbereich& vermerkt, std::string_view key) {
    const std::int64_t eintraege = static_cast<std::int64_t>(TagWert) + 1;
    if (vermerkt.leer) {
        // Only an empty index is noted as one.
        return eintraege == 0 ? std::optional(Indexdurchsicht{vermerkt, 0}) : std::nullopt;
    }
    const std::int64_t datensaetze = Datensatzanzahl(Datendatei);
    if (eintraege == 0 || vermerkt.kleinste < 0 || vermerkt.kleinste > vermerkt.groesste ||
        vermerkt.groesste >= datensaetze || vermerkt.groesste == INT32_MAX) {
        return std::nullopt;
    }
    Satzdatei index(Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    const std::int32_t p = einfuegestelle(index, key);
    // The entries around the insert position: in order (the halving put the key between them
    // then) and their records inside the noted range.
    const auto imBereich = [&](const TIndexEintrag& e) {
        return e.Datennummer() >= vermerkt.kleinste && e.Datennummer() <= vermerkt.groesste;
    };
    TIndexEintrag vorheriger;
    TIndexEintrag eintrag;
    for (std::int64_t i = std::max<std::int64_t>(0, p - 2);
         i <= std::min<std::int64_t>(eintraege - 1, p + 1); ++i) {
        EintragLesen(index, static_cast<std::int32_t>(i), eintrag);
        if (!imBereich(eintrag) ||
            (i > 0 && i > p - 2 &&
             MatchCodeGroesser(vorheriger.MatchCode(), eintrag.MatchCode()))) {
            return std::nullopt;
        }
        vorheriger = eintrag;
    }
    // The record the new card gets: behind the end of the data file, or one that no entry names.
    // An entry names a record that bears its MatchCode, so only the entries of that MatchCode
    // need looking at.
    const std::int32_t neu = vermerkt.groesste + 1;
    if (neu < datensaetze) {
        Satzdatei daten(Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
        TKarte satz;
        daten.Lesen(neu, satz.Bytes());
        const std::string_view alt = satz.Text(Feld::MatchCode);
        constexpr int GleicheHoechstens = 64;
        int gleiche = 0;
        for (std::int32_t i = einfuegestelle(index, alt) - 1; i >= 0; --i) {
            EintragLesen(index, i, eintrag);
            if (eintrag.MatchCode() != alt) {
                break;
            }
            if (eintrag.Datennummer() == neu || ++gleiche > GleicheHoechstens) {
                return std::nullopt;
            }
        }
    }
    return Indexdurchsicht{vermerkt, p};
}

std::int32_t TKartei::einfuegestelle(Satzdatei& index, std::string_view key) {
    // The first entry greater than the key, in an index sorted by MatchCode.
    std::int32_t von = 0;
    std::int32_t bis = TagWert < 0 ? 0 : TagWert + 1;
    while (von < bis) {
        const std::int32_t mitte = von + (bis - von) / 2;
        EintragLesen(index, mitte, IndexEintrag);
        if (MatchCodeGroesser(IndexEintrag.MatchCode(), key)) {
            bis = mitte;
        } else {
            von = mitte + 1;
        }
    }
    return von;
}

void TKartei::ErsteKarteAnlegen() {
    const Kartensperre sperre(Datendatei);
    Vervollstaendigen();
    // A card file whose tag file is missing while its index still lists cards has lost only its
    // tag file; creating it anew would truncate the data file and lose those cards.
    const auto indexgroesse = Dateisystem::Groesse(Indexdatei);
    const auto datengroesse = Dateisystem::Groesse(Datendatei);
    if (indexgroesse && *indexgroesse >= static_cast<std::int64_t>(TIndexEintrag::Groesse) &&
        datengroesse && *datengroesse >= static_cast<std::int64_t>(TKarte::Groesse)) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt,
                          Dateisystem::Existiert(Tagdatei) ? Datendatei : Tagdatei,
                          Dateisystem::Existiert(Tagdatei)
                              ? "Die Kartei enthält bereits Karten und wird nicht überschrieben."
                              : "Die Tagdatei fehlt, Index- und Datendatei enthalten aber Karten. "
                                "Die Kartei wird nicht überschrieben.");
    }
    {
        Satzdatei daten(Datendatei, TKarte::Groesse, Oeffnungsart::Neu);
        daten.Schreiben(0, Karte.Bytes());
        daten.Synchronisieren();
        daten.Schliessen();
    }
    Indexersetzung neu(Indexdatei, Tagdatei);
    IndexEintrag = TIndexEintrag{};
    IndexEintrag.MatchCodeSetzen(Karte.Text(Feld::MatchCode));
    IndexEintrag.DatennummerSetzen(0);
    neu.Eintrag(IndexEintrag);
    neu.Vollenden(0);
    TagWert = 0;
    Position = 0;
    AlsGesundVermerken(Dateien(), Datennummernbereich{false, 0, 0});
}

void TKartei::KarteSchreiben() {
    const Kartensperre sperre(Datendatei);
    // A compaction that a crash interrupted replaces the data file on the next repair; a record
    // written into the old one before that would be lost.
    Vervollstaendigen();
    {
        Satzdatei index(Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        EintragLesen(index, Position, IndexEintrag);
    }
    Satzdatei daten(Datendatei, TKarte::Groesse, Oeffnungsart::Schreiben);
    const std::int32_t d = IndexEintrag.Datennummer();
    if (d < 0 || static_cast<std::int64_t>(d) >= daten.Anzahl()) {
        throw DateiFehler(
            Fehlercode::LesenNachDateiende, Datendatei,
            "Die Karte an Position " + std::to_string(Position + 1) + " verweist auf Datensatz " +
                std::to_string(d) + ", die Datendatei enthält aber nur " +
                std::to_string(daten.Anzahl()) + " Datensätze. Die Karte wird nicht geschrieben.");
    }
    daten.Schreiben(d, Karte.Bytes());
    daten.Synchronisieren();
    daten.Schliessen();
}

bool TKartei::TagdateiVorhanden() {
    Vervollstaendigen();
    return Dateisystem::Existiert(Tagdatei);
}

void TKartei::Vervollstaendigen() {
    ErsetzungVervollstaendigen(Dateien());
}

}  // namespace folian
