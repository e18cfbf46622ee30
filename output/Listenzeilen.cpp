// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Listenzeilen.h"

#include <algorithm>

#include "output/Indexdurchlauf.h"
#include "store/Dateilauf.h"
#include "store/Feld.h"
#include "store/Indexersetzung.h"
#include "store/Saetze.h"

namespace folian {

std::array<std::string_view, 3> Spaltenkoepfe(int spaltenwahl) {
    return SpaltensatzZu(spaltenwahl).namen;
}

namespace {

// Reads the texts of every card into `texte`, row by row at its index position, announcing the
// number of rows to `anfang` first; `gelesen` gets the rows read before a read error is thrown
// (all of them when there is none).
void TexteLesen(const Kartendateien& dateien, int spaltenwahl, Listentexte& texte,
                const std::function<void(std::int64_t)>& anfang,
                const std::function<void(const Listentexte&)>& gelesen) {
    const Spaltensatz& satz = SpaltensatzZu(spaltenwahl);
    // Tag, index and records of one moment: no writer while the pass reads.
    const Lesesperre sperre(dateien);
    const std::int32_t tagWert = TagwertLesen(dateien);
    Satzdatei index(dateien.Indexdatei, TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(dateien.Datendatei, TKarte::Groesse, Oeffnungsart::Lesen);
    const std::int64_t versprochen = tagWert < 0 ? 0 : static_cast<std::int64_t>(tagWert) + 1;
    const std::int64_t zeilen = std::min(versprochen, index.Anzahl());
    if (anfang) {
        anfang(zeilen);
    }
    // Room for the longest texts: only the pages written take memory.
    std::size_t bytesJeZeile = 0;
    for (const Feld f : satz.felder) {
        bytesJeZeile += 1 + Beschreibung(f).maximum;
    }
    texte.Vorbereiten(zeilen, bytesJeZeile);
    // The data file is read front to back in parts side by side; each card's texts go to the
    // row of its position, each part's into a stretch of its own.
    Dateilauf lauf(index, daten, tagWert);
    texte.TeileVorbereiten(lauf.Teilgroessen(), bytesJeZeile);
    const Feldbeschreibung& s0 = Beschreibung(satz.felder[0]);
    const Feldbeschreibung& s1 = Beschreibung(satz.felder[1]);
    const Feldbeschreibung& s2 = Beschreibung(satz.felder[2]);
    lauf.NebeneinanderBesuchen([&](unsigned teil, std::int32_t p, const TKarte& karte) {
        const std::uint8_t* b = karte.Bytes().data();
        texte.Eintragen(teil, p,
                        {{{b + s0.versatz, s0.maximum},
                          {b + s1.versatz, s1.maximum},
                          {b + s2.versatz, s2.maximum}}});
    });
    texte.TeileAbschliessen();
    texte.Kuerzen(lauf.Lesbar());
    if (gelesen) {
        gelesen(texte);
    }
    if (lauf.Fehlerhaft()) {
        RohenLesefehlerWerfen(index, daten, lauf.Lesbar());
    }
}

}  // namespace

Listentexte ListentexteLesen(const Kartendateien& dateien, int spaltenwahl) {
    Listentexte texte;
    TexteLesen(dateien, spaltenwahl, texte, {}, {});
    return texte;
}

void ListeLesen(const Kartendateien& dateien, int spaltenwahl, const Listenempfaenger& empfaenger) {
    Listentexte texte;
    TexteLesen(dateien, spaltenwahl, texte, empfaenger.anfang, [&](const Listentexte& t) {
        if (!empfaenger.zeile) {
            return;
        }
        for (std::int64_t p = 0; p < t.Anzahl(); ++p) {
            empfaenger.zeile(static_cast<std::int32_t>(p),
                             {t.Text(p, 0), t.Text(p, 1), t.Text(p, 2)});
        }
    });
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
