// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Kartenausgabe.h"

#include <string>

#include "cli/Ausgabeformat.h"
#include "store/Windows1252.h"

namespace folian::cli {

void KarteAlsTextAnhaengen(std::string& zeilen, const TKarte& karte) {
    for (const Ausgabefeld& f : Ausgabefelder) {
        zeilen += f.name;
        zeilen += ": ";
        if (f.feld) {
            zeilen += WertMaskieren(Cp1252NachUtf8(karte.Text(*f.feld)));
        } else {
            zeilen += std::to_string(karte.Markiert());
        }
        zeilen += '\n';
    }
}

void KarteAlsText(std::ostream& aus, const TKarte& karte) {
    std::string zeilen;
    KarteAlsTextAnhaengen(zeilen, karte);
    aus << zeilen;
}

void JsonObjektAnhaengen(std::string& zeile, const TKarte& karte,
                         std::optional<std::int64_t> position) {
    zeile += '{';
    bool erstesFeld = true;
    if (position) {
        zeile += "\"Position\": " + std::to_string(*position);
        erstesFeld = false;
    }
    for (const Ausgabefeld& f : Ausgabefelder) {
        if (!erstesFeld) {
            zeile += ", ";
        }
        erstesFeld = false;
        zeile += JsonText(f.name);
        zeile += ": ";
        if (f.feld) {
            zeile += JsonText(Cp1252NachUtf8(karte.Text(*f.feld)));
        } else {
            zeile += std::to_string(karte.Markiert());
        }
    }
    zeile += '}';
}

void JsonKartenliste::Karte(const TKarte& karte, std::optional<std::int64_t> position) {
    std::string objekt;
    JsonObjektAnhaengen(objekt, karte, position);
    Objekt(objekt);
}

void JsonKartenliste::Objekt(std::string_view objekt) {
    aus_ << (ersteKarte_ ? "[\n  " : ",\n  ") << objekt;
    ersteKarte_ = false;
}

void JsonKartenliste::Beenden() {
    aus_ << (ersteKarte_ ? "[]\n" : "\n]\n");
}

}  // namespace folian::cli
