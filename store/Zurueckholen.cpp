// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Zurueckholen.h"

#include <algorithm>
#include <set>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/MatchCode.h"
#include "store/Satzdatei.h"
#include "store/TKartei.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

// For every record of a data file of `datensaetze` records the index position of the card that
// refers to it, -1 for none. Entries outside the data file refer to no record.
std::vector<std::int32_t> kartenDerSaetze(Satzdatei& index, std::int32_t tagWert,
                                          std::int64_t datensaetze) {
    std::vector<std::int32_t> karte(static_cast<std::size_t>(datensaetze), -1);
    TIndexEintrag eintrag;
    for (std::int32_t i = 0; i <= tagWert; ++i) {
        index.Lesen(i, eintrag.Bytes());
        const std::int32_t d = eintrag.Datennummer();
        if (d >= 0 && static_cast<std::int64_t>(d) < datensaetze &&
            karte[static_cast<std::size_t>(d)] < 0) {
            karte[static_cast<std::size_t>(d)] = i;
        }
    }
    return karte;
}

// Why the record `karte` cannot become a card; empty when it can.
std::string satzmangel(const TKarte& karte) {
    for (const auto& f : Kartenfelder) {
        if (karte.Laengenbyte(f.feld) > f.maximum) {
            return "ist beschädigt: das Längenbyte " + std::to_string(karte.Laengenbyte(f.feld)) +
                   " im Feld " + std::string(f.name) + " liegt über " + std::to_string(f.maximum) +
                   ".";
        }
    }
    if (karte.Text(Feld::MatchCode).empty()) {
        return "hat keinen MatchCode und kann keine Karte werden.";
    }
    return {};
}

struct Neueintrag {
    std::size_t argument;  // its place among the arguments
    TIndexEintrag eintrag;
};

}  // namespace

bool SatzOhneText(const TKarte& karte) {
    for (const auto& f : Kartenfelder) {
        if (karte.Laengenbyte(f.feld) != 0) {
            return false;
        }
    }
    return true;
}

std::vector<EntfernteKarte> EntfernteKartenSuchen(const Kartendateien& dateien) {
    const Lesesperre sperre(dateien);
    // The data file first: a card file that is not there at all is reported by the name given.
    Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    TKartei kartei;
    kartei.DateienSetzen(dateien);
    kartei.TagLesen();
    kartei.IndexgroessePruefen();
    Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    const std::int64_t datensaetze = daten.Anzahl();
    const auto karten = kartenDerSaetze(index, kartei.TagWert, datensaetze);
    std::vector<EntfernteKarte> entfernt;
    EntfernteKarte e;
    for (std::int64_t d = 0; d < datensaetze; ++d) {
        if (karten[static_cast<std::size_t>(d)] >= 0) {
            continue;
        }
        daten.Lesen(d, e.karte.Bytes());
        if (SatzOhneText(e.karte)) {
            continue;
        }
        e.datensatz = static_cast<std::int32_t>(d);
        entfernt.push_back(e);
    }
    return entfernt;
}

Zurueckholung KartenZurueckholen(const Kartendateien& dateien,
                                 const std::vector<std::int64_t>& datensaetze) {
    const Kartensperre sperre(dateien.Datendatei);
    if (!Dateisystem::Existiert(dateien.Datendatei) &&
        !Dateisystem::Existiert(dateien.Indexdatei) && !Dateisystem::Existiert(dateien.Tagdatei)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, dateien.Datendatei);
    }
    ErsetzungVervollstaendigen(dateien.Indexdatei, dateien.Tagdatei);
    // An index out of order would give the new entries meaningless places, one that points
    // outside the data file a record that is no removed card: nothing is added to such a one.
    BeschaedigteKarteiAblehnen(dateien);

    TKartei kartei;
    kartei.DateienSetzen(dateien);
    kartei.TagLesen();
    Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    const std::int64_t anzahl = daten.Anzahl();
    const auto karten = kartenDerSaetze(index, kartei.TagWert, anzahl);

    Zurueckholung ergebnis;
    std::vector<Neueintrag> neu;
    std::set<std::int64_t> genannt;
    TKarte karte;
    for (std::size_t a = 0; a < datensaetze.size(); ++a) {
        const std::int64_t d = datensaetze[a];
        const std::string satz = "Datensatz " + std::to_string(d) + " ";
        if (!genannt.insert(d).second) {
            ergebnis.abgelehnt.push_back(satz + "ist mehrfach genannt.");
            continue;
        }
        if (d < 0 || d >= anzahl) {
            ergebnis.abgelehnt.push_back(satz + "liegt außerhalb der Datendatei (" +
                                         std::to_string(anzahl) + " Datensätze, 0 bis " +
                                         std::to_string(anzahl - 1) + ").");
            continue;
        }
        if (const std::int32_t p = karten[static_cast<std::size_t>(d)]; p >= 0) {
            TIndexEintrag eintrag;
            index.Lesen(p, eintrag.Bytes());
            ergebnis.abgelehnt.push_back(satz + "gehört zur Karte an Position " +
                                         std::to_string(static_cast<std::int64_t>(p) + 1) + " (\"" +
                                         Cp1252NachUtf8(eintrag.MatchCode()) + "\").");
            continue;
        }
        daten.Lesen(d, karte.Bytes());
        if (const std::string mangel = satzmangel(karte); !mangel.empty()) {
            ergebnis.abgelehnt.push_back(satz + mangel);
            continue;
        }
        Neueintrag n{a, TIndexEintrag{}};  // zero bytes behind the MatchCode
        n.eintrag.MatchCodeSetzen(karte.Text(Feld::MatchCode));
        n.eintrag.DatennummerSetzen(static_cast<std::int32_t>(d));
        neu.push_back(n);
    }
    if (!ergebnis.abgelehnt.empty() || neu.empty()) {
        return ergebnis;
    }
    const std::int64_t neuerTag =
        static_cast<std::int64_t>(kartei.TagWert) + static_cast<std::int64_t>(neu.size());
    if (neuerTag > INT32_MAX) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt, dateien.Indexdatei,
                          "So viele Karten fasst der Index nicht.");
    }

    // Equal MatchCodes keep the order of the arguments, as if added one after the other.
    std::stable_sort(neu.begin(), neu.end(), [](const Neueintrag& x, const Neueintrag& y) {
        return MatchCodeGroesser(y.eintrag.MatchCode(), x.eintrag.MatchCode());
    });
    ergebnis.positionen.assign(datensaetze.size(), -1);
    Indexersetzung ersetzung(dateien.Indexdatei, dateien.Tagdatei);
    std::size_t j = 0;
    const auto neuenSchreiben = [&] {
        ergebnis.positionen[neu[j].argument] = static_cast<std::int32_t>(ersetzung.Anzahl());
        ersetzung.Eintrag(neu[j].eintrag);
        ++j;
    };
    TIndexEintrag eintrag;
    for (std::int32_t i = 0; i <= kartei.TagWert; ++i) {
        index.Lesen(i, eintrag.Bytes());
        // A new entry goes in front of the first entry whose MatchCode is greater.
        while (j < neu.size() &&
               MatchCodeGroesser(eintrag.MatchCode(), neu[j].eintrag.MatchCode())) {
            neuenSchreiben();
        }
        ersetzung.Eintrag(eintrag);
    }
    while (j < neu.size()) {
        neuenSchreiben();
    }
    index.Schliessen();
    daten.Schliessen();
    ersetzung.Vollenden(static_cast<std::int32_t>(neuerTag));
    return ergebnis;
}

}  // namespace folian
