// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Kartenzugriff.h"

#include <array>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"

namespace folian {

std::int32_t TagdateiLesen(const std::string& tagdatei) {
    Satzdatei tag(tagdatei, TagGroesse, Oeffnungsart::Lesen);
    std::array<std::uint8_t, TagGroesse> b{};
    tag.Lesen(0, b);
    tag.Schliessen();
    const std::int32_t wert = LeseI32(b.data());
    if (wert < KleinsterTagwert) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt, tagdatei,
                          "Die Tagdatei nennt den Tagwert " + std::to_string(wert) +
                              "; er ist mindestens -1 (eine Kartei ohne Karten). Bitte prüfen "
                              "Sie die Kartei mit \"kartei pruefen\".");
    }
    return wert;
}

void EintragLesen(Satzdatei& index, std::int32_t position, TIndexEintrag& ziel) {
    try {
        index.Lesen(position, ziel.Bytes());
    } catch (const DateiFehler& f) {
        if (f.Code() != Fehlercode::LesenNachDateiende || position < 0) {
            throw;
        }
        // Behind the end of the index: the tag file promises more cards than the index holds.
        throw DateiFehler(
            Fehlercode::LesenNachDateiende, index.Name(),
            "Die Karte an Position " + std::to_string(static_cast<std::int64_t>(position) + 1) +
                " fehlt im Index, die Indexdatei enthält nur " + std::to_string(index.Anzahl()) +
                " Einträge. Bitte prüfen Sie die Kartei mit \"kartei pruefen\".");
    }
}

void KartensatzLesen(Satzdatei& daten, std::int32_t position, const TIndexEintrag& eintrag,
                     TKarte& ziel) {
    const std::int32_t d = eintrag.Datennummer();
    const auto ausserhalb = [&] {
        return DateiFehler(Fehlercode::LesenNachDateiende, daten.Name(),
                           "Die Karte an Position " +
                               std::to_string(static_cast<std::int64_t>(position) + 1) +
                               " verweist auf Datensatz " + std::to_string(d) +
                               ", die Datendatei enthält aber nur " +
                               std::to_string(daten.Anzahl()) + " Datensätze.");
    };
    if (d < 0) {
        throw ausserhalb();
    }
    // The read itself finds a record behind the end; the file's size is asked only then.
    try {
        daten.Lesen(d, ziel.Bytes());
    } catch (const DateiFehler& f) {
        if (f.Code() != Fehlercode::LesenNachDateiende) {
            throw;
        }
        throw ausserhalb();
    }
}

Datennummernbereich DatennummernDurchsehen(Satzdatei& index, std::int32_t tagWert,
                                           TIndexEintrag& puffer) {
    Datennummernbereich b;
    for (std::int64_t i = 0; i <= tagWert; ++i) {
        index.Lesen(i, puffer.Bytes());
        const std::int32_t d = puffer.Datennummer();
        if (b.leer || d < b.kleinste) {
            b.kleinste = d;
        }
        if (b.leer || d > b.groesste) {
            b.groesste = d;
        }
        b.leer = false;
    }
    return b;
}

std::int64_t Datensatzanzahl(const std::string& datendatei) {
    const auto groesse = Dateisystem::Groesse(datendatei);
    if (!groesse) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, datendatei);
    }
    return *groesse / static_cast<std::int64_t>(TKarte::Groesse);
}

void VerweisPruefen(const TIndexEintrag& eintrag, std::int32_t position, std::int64_t datensaetze,
                    const std::string& datendatei) {
    const std::int32_t d = eintrag.Datennummer();
    if (d >= 0 && static_cast<std::int64_t>(d) < datensaetze) {
        return;
    }
    throw DateiFehler(Fehlercode::KarteiBeschaedigt, datendatei,
                      "Die Karte an Position " +
                          std::to_string(static_cast<std::int64_t>(position) + 1) +
                          " verweist auf Datensatz " + std::to_string(d) +
                          ", die Datendatei enthält aber nur " + std::to_string(datensaetze) +
                          " Datensätze. Die Kartei wird nicht verändert; bitte prüfen Sie sie mit "
                          "\"kartei pruefen\".");
}

void DatennummernPruefen(const Datennummernbereich& bereich, std::int64_t datensaetze,
                         const std::string& datendatei) {
    if (bereich.leer) {
        return;
    }
    if (bereich.kleinste < 0) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt, datendatei,
                          "Der Index verweist auf den Datensatz " +
                              std::to_string(bereich.kleinste) +
                              ", den es nicht geben kann. Die Kartei wird nicht verändert; bitte "
                              "prüfen Sie sie mit \"kartei pruefen\".");
    }
    if (static_cast<std::int64_t>(bereich.groesste) >= datensaetze) {
        throw DateiFehler(Fehlercode::KarteiBeschaedigt, datendatei,
                          "Der Index verweist auf Datensatz " + std::to_string(bereich.groesste) +
                              ", die Datendatei enthält aber nur " + std::to_string(datensaetze) +
                              " Datensätze. Die Kartei wird nicht verändert; bitte prüfen Sie sie "
                              "mit \"kartei pruefen\".");
    }
}

}  // namespace folian
