// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Katalogaufbau.h"

#include <memory>

#include "austausch/Bytequelle.h"
#include "austausch/Formatfehler.h"
#include "austausch/marc21/Marc21Leser.h"
#include "nachschlagen/Marcuebernahme.h"

namespace folian {

namespace {
constexpr std::size_t GenannteFehler = 20;
constexpr std::int64_t FortschrittAlle = 4096;
}  // namespace

Katalogdateibericht KatalogDateiAufnehmen(
    Katalog& katalog, const std::string& datei, bool teilweise,
    const std::function<void(std::uint64_t, std::uint64_t)>& fortschritt) {
    Katalogdateibericht bericht;
    bericht.datei = datei;
    const bool iso = austausch::SiehtAusWieIso2709(austausch::DateianfangLesen(datei, 64));
    austausch::Dateiquelle quelle(datei);
    std::unique_ptr<austausch::Marc21Leser> leser;
    if (iso) {
        leser = std::make_unique<austausch::Iso2709Leser>(quelle);
    } else {
        leser = std::make_unique<austausch::MarcXmlLeser>(quelle);
    }
    const std::size_t schraegstrich = datei.find_last_of('/');
    const QString kurzname = QString::fromStdString(
        schraegstrich == std::string::npos ? datei : datei.substr(schraegstrich + 1));

    Katalog::Aufnahme aufnahme(katalog);
    austausch::Marc21Satz satz;
    Marcuebernahme uebernahme;
    Katalogsatz k;
    std::string fehler;
    std::int64_t gelesen = 0;
    try {
        while (leser->Naechster(satz, fehler)) {
            if (++gelesen % FortschrittAlle == 0 && fortschritt) {
                fortschritt(quelle.Gelesen(), quelle.Groesse());
            }
            if (!fehler.empty()) {
                ++bericht.fehlerhaft;
                if (bericht.fehler.size() < GenannteFehler) {
                    bericht.fehler.push_back(fehler);
                }
                fehler.clear();
                continue;
            }
            QString herkunft = kurzname + QStringLiteral(", Datensatz ") + QString::number(gelesen);
            if (const std::string_view nummer = satz.Kontrollnummer(); !nummer.empty()) {
                herkunft += QStringLiteral(", 001 ") +
                            QString::fromUtf8(nummer.data(), static_cast<qsizetype>(nummer.size()));
            }
            uebernahme.Uebernehmen(satz, herkunft, k);
            if (aufnahme.Aufnehmen(k)) {
                ++bericht.aufgenommen;
            } else {
                ++bericht.ohneIsbn;
            }
        }
    } catch (const austausch::Formatfehler& f) {
        bericht.abgebrochen = true;
        bericht.fehler.push_back(f.what());
    }
    if (const auto* xml = dynamic_cast<austausch::MarcXmlLeser*>(leser.get())) {
        for (const std::string& diagnose : xml->Diagnosen()) {
            bericht.fehler.push_back("Fehlermeldung des Dienstes in der Antwort: " + diagnose);
            bericht.abgebrochen = true;
        }
    }
    if (fortschritt) {
        fortschritt(quelle.Gelesen(), quelle.Groesse());
    }
    bericht.ersetzt = aufnahme.Ersetzt();
    if (teilweise || (bericht.fehlerhaft == 0 && !bericht.abgebrochen)) {
        aufnahme.Abschliessen();
        bericht.uebernommen = true;
    }
    return bericht;
}

}  // namespace folian
