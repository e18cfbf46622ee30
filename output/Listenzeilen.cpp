#include "Listenzeilen.h"

#include "Indexdurchlauf.h"
#include "Indexersetzung.h"
#include "Saetze.h"

namespace folian {

std::array<std::string_view, 3> Spaltenkoepfe(int spaltenwahl) {
    return SpaltensatzZu(spaltenwahl).namen;
}

void ListeLesen(const Kartendateien& dateien, int spaltenwahl, const Listenempfaenger& empfaenger) {
    const Spaltensatz& satz = SpaltensatzZu(spaltenwahl);
    // Tag, index and records of one moment: no writer while the pass reads.
    const Lesesperre sperre(dateien);
    TIndexEintrag eintrag;
    TKarte karte;
    const std::int32_t tagWert = TagwertLesen(dateien);
    Indexdurchlauf durchlauf(dateien, tagWert, eintrag, karte);
    if (empfaenger.anfang) {
        empfaenger.anfang(durchlauf.Hoechstanzahl());
    }
    while (durchlauf.Naechste()) {
        if (empfaenger.zeile) {
            empfaenger.zeile(durchlauf.Position(),
                             {karte.Text(satz.felder[0]), karte.Text(satz.felder[1]),
                              karte.Text(satz.felder[2])});
        }
    }
    durchlauf.Schliessen();
}

std::vector<std::array<std::string, 3>> ListeLesen(const Kartendateien& dateien, int spaltenwahl) {
    std::vector<std::array<std::string, 3>> zeilen;
    ListeLesen(dateien, spaltenwahl,
               {[&](std::int64_t anzahl) { zeilen.reserve(static_cast<std::size_t>(anzahl)); },
                [&](std::int32_t, const std::array<std::string_view, 3>& s) {
                    zeilen.push_back({std::string(s[0]), std::string(s[1]), std::string(s[2])});
                }});
    return zeilen;
}

}  // namespace folian
