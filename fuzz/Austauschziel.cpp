// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/Austauschziel.h"

#include <string>

#include "austausch/Einfuhr.h"
#include "fuzz/Fuzzhilfe.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Kartenpruefung.h"
#include "store/Meldefehler.h"
#include "store/TKartei.h"

namespace folian::fuzz {

void AustauschPruefen(austausch::Format format, const std::uint8_t* daten, std::size_t anzahl) {
    const Kartendateien ziel = NamenAusDatendatei("Z.KRT");
    for (const std::string& datei : {ziel.Datendatei, ziel.Indexdatei, ziel.Tagdatei,
                                     std::string("Z.LCK"), std::string("vemo.idx")}) {
        DateiEntfernen(datei);
    }
    DateiSchreiben("quelle", daten, anzahl);
    // The recognition reads any bytes.
    try {
        austausch::FormatErkennen("quelle");
    } catch (const DateiFehler&) {
        Verletzt("die Erkennung scheitert an einer lesbaren Datei");
    }
    austausch::Einfuhrauftrag auftrag;
    auftrag.quelle = "quelle";
    auftrag.format = format;
    auftrag.ziel = ziel;
    auftrag.teilweise = true;
    austausch::Verlustbericht bericht([](std::string_view zeile) {
        std::size_t zeichen = 0;
        if (!GueltigesUtf8(zeile, zeichen)) {
            Verletzt("eine Zeile des Berichts ist kein gültiges UTF-8");
        }
    });
    austausch::Einfuhrergebnis ergebnis;
    try {
        ergebnis = austausch::Einfuehren(auftrag, bericht);
    } catch (const Meldefehler& f) {
        if (std::string(f.what()).empty()) {
            Verletzt("Meldung ohne Text");
        }
    } catch (const DateiFehler& f) {
        if (f.Meldung().empty()) {
            Verletzt("Dateifehler ohne Meldung");
        }
    }
    if (!ergebnis.geschrieben) {
        if (Dateisystem::Existiert(ziel.Datendatei) || Dateisystem::Existiert(ziel.Tagdatei)) {
            Verletzt("ein Import, der nichts schrieb, hat eine Kartei zurückgelassen");
        }
        return;
    }
    if (!KarteiPruefen(ziel).Ok()) {
        Verletzt("der Import hat eine beschädigte Kartei geschrieben");
    }
    TKartei k;
    k.DateienSetzen(ziel);
    k.TagLesen();
    if (static_cast<std::int64_t>(k.TagWert) + 1 != ergebnis.karten) {
        Verletzt("die Kartei hat nicht so viele Karten, wie der Import sagt");
    }
}

}  // namespace folian::fuzz
