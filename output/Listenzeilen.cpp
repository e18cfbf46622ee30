// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Listenzeilen.h"

#include <algorithm>

#include "output/Indexdurchlauf.h"
#include "store/Dateilauf.h"
#include "store/Indexersetzung.h"
#include "store/Saetze.h"

namespace folian {

std::array<std::string_view, 3> Spaltenkoepfe(int spaltenwahl) {
    return SpaltensatzZu(spaltenwahl).namen;
}

namespace {
// Cards whose three texts are held at once before they are handed over in index order.
constexpr std::int64_t KartenProFenster = 1 << 20;
}  // namespace

void ListeLesen(const Kartendateien& dateien, int spaltenwahl, const Listenempfaenger& empfaenger) {
    const Spaltensatz& satz = SpaltensatzZu(spaltenwahl);
    // Tag, index and records of one moment: no writer while the pass reads.
    const Lesesperre sperre(dateien);
    const std::int32_t tagWert = TagwertLesen(dateien);
    Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    if (empfaenger.anfang) {
        const std::int64_t versprochen = tagWert < 0 ? 0 : static_cast<std::int64_t>(tagWert) + 1;
        empfaenger.anfang(std::min(versprochen, index.Anzahl()));
    }
    // The data file is read front to back; each card's three texts are kept (length byte and
    // bytes) and handed over in index order.
    Dateilauf lauf(index, daten, tagWert);
    InIndexfolge(
        lauf, KartenProFenster, 3 * 81,
        [&](std::int32_t, const TKarte& karte, Grosstabelle<std::uint8_t>& ablage) {
            for (const Feld f : satz.felder) {
                const std::string_view text = karte.Text(f);
                ablage.push_back(static_cast<std::uint8_t>(text.size()));
                ablage.insert(ablage.end(), text.begin(), text.end());
            }
        },
        [&](std::int32_t p, std::span<const std::uint8_t> bytes) {
            std::array<std::string_view, 3> texte;
            std::size_t stelle = 0;
            for (auto& text : texte) {
                const std::size_t laenge = bytes[stelle];
                text = std::string_view(reinterpret_cast<const char*>(bytes.data()) + stelle + 1,
                                        laenge);
                stelle += 1 + laenge;
            }
            if (empfaenger.zeile) {
                empfaenger.zeile(p, texte);
            }
        });
    if (lauf.Fehlerhaft()) {
        RohenLesefehlerWerfen(index, daten, lauf.Lesbar());
    }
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
