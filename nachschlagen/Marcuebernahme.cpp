// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/Marcuebernahme.h"

#include <array>
#include <string_view>

#include "austausch/marc21/Marc21Abbildung.h"
#include "search/Isbn.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

// Whether a loss of the card concerns one of the fields taken ("Titel: …", "Titel auf 80 …").
bool betrifftBuchfeld(std::string_view verlust) {
    for (const Feld feld : Buchfelder) {
        const std::string_view name = Beschreibung(feld).name;
        if (verlust.size() > name.size() && verlust.substr(0, name.size()) == name &&
            (verlust[name.size()] == ':' || verlust[name.size()] == ' ')) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Marcuebernahme::Uebernehmen(const austausch::Marc21Satz& satz, const QString& herkunft,
                                 Katalogsatz& ziel) {
    ziel = Katalogsatz{};
    for (const auto& feld : satz.Felder()) {
        if (feld.kontrollfeld || !feld.TagIst("020")) {
            continue;
        }
        for (austausch::Unterfelder u(satz.Daten(feld)); u.Weiter();) {
            if (u.Feld().code != 'a') {
                continue;
            }
            // The number in front of a qualifier ("3-446-12345-6 (Gb.)").
            std::string_view wert = u.Feld().wert;
            const auto ende = wert.find_first_of(" (:;");
            if (const auto isbn = Isbn13(wert.substr(0, ende))) {
                ziel.isbn13.push_back(*isbn);
            }
        }
    }
    austausch::Marc21Abbilden(satz, quelle_);
    bildung_.Bilden(quelle_, befund_);
    ziel.fund.quelle = QStringLiteral("Katalog");
    ziel.fund.herkunft = herkunft;
    for (const Feld feld : Buchfelder) {
        ziel.fund.Setzen(feld, QString::fromStdString(Cp1252NachUtf8(befund_.karte.Text(feld))));
    }
    for (const std::string& verlust : befund_.verluste) {
        if (betrifftBuchfeld(verlust)) {
            ziel.fund.hinweise << QString::fromStdString(verlust);
        }
    }
    for (const std::string& verlust : quelle_.Verluste()) {
        ziel.fund.hinweise << QString::fromStdString(verlust);
    }
}

}  // namespace folian
