// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/austausch/Grenzkarten.h"

#include <algorithm>

namespace folian::test {

const std::vector<Grenzkarte>& Grenzkarten() {
    static const std::vector<Grenzkarte> karten{
        {1,
         {{"MatchCode", "Fontane, Der Stechlin"},
          {"Titel", "Der Stechlin"},
          {"Untertitel", "Roman"},
          {"Autor", "Fontane, Theodor"},
          {"Verlag", "Aufbau"},
          {"Reihe", "Werke; Band 17"},
          {"Sachgebiet",
           "Roman; Preu\xDF"
           "en"},
          {"Band", "17"},
          {"ISBN", "978-3-351-03117-4"},
          {"Jahr", "1898"},
          {"Auflage", "1. Aufl."},
          {"Seiten", "512"},
          {"Preis", "24,90 \x80"},
          {"Standort", "Regal 3"},
          {"Rueck", "01.12.2026"},
          {"Verlan", "Lena M\xFCller"},
          {"Verlam", "04.11.2026"},
          {"Bemerkung", "Erste Zeile\r\nZweite Zeile mit <b>Tag</b> & Zeichen"}}},
        {0,
         {{"MatchCode", "Sonderzeichen {x} \\ $ % & # _ ~ ^"},
          {"Titel", "\"Zitat\", 'einfach' -- und --- ``ja'' 1990--1995"},
          {"Untertitel", "  zwei  Leer zeichen "},
          {"Autor", "Schmidt and Partner; M\xFCller, A."},
          {"Verlag", "Caf\xE9 \xA0mit NBSP"},
          {"Reihe", "A;B"},
          {"Sachgebiet", "Geschichte, Neuzeit"},
          {"Band", "3a"},
          {"Jahr", "o.J."},
          {"Preis", "\x81 unbelegt"},
          {"Gelvon", "Stadtbibliothek"},
          {"Bemerkung", "einzelnes LF\nund CR\rund Tab\tEnde  "}}},
        {0, {{"MatchCode", ""}, {"Titel", "Ohne MatchCode"}, {"Autor", "Anonym"}}},
        {0, {}},
        {1,
         {{"MatchCode", std::string(48, 'M') + "\xC4\xD6"},
          {"Titel", std::string(79, 't') + "\xFC"},
          {"Untertitel", std::string(80, 'u')},
          {"Autor", std::string(40, 'a') + "; " + std::string(38, 'b')},
          {"Verlag", std::string(50, 'v')},
          {"Reihe", std::string(80, 'r')},
          {"Sachgebiet", std::string(80, 's')},
          {"Band", std::string(50, '9')},
          {"ISBN", std::string(20, '1')},
          {"Jahr", "2024"},
          {"Auflage", std::string(20, 'A')},
          {"Seiten", std::string(20, 'S')},
          {"Preis", std::string(20, 'P')},
          {"Standort", std::string(20, 'O')},
          {"Gelvon", std::string(20, 'G')},
          {"Rueck", std::string(20, 'R')},
          {"Verlan", std::string(20, 'V')},
          {"Verlam", std::string(20, 'W')},
          {"Bemerkung", std::string(120, 'x') + "\r\n" + std::string(126, 'y') + "\r\n"}}},
    };
    return karten;
}

Kartendatei GrenzkarteiSchreiben(const std::string& basis) {
    const auto& karten = Grenzkarten();
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (std::size_t i = 0; i < karten.size(); ++i) {
        saetze.push_back(Kartensatz(karten[i].markiert, karten[i].felder));
        const auto m = karten[i].felder.find("MatchCode");
        index.emplace_back(m == karten[i].felder.end() ? "" : m->second,
                           static_cast<std::int32_t>(i));
    }
    std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(
            a.first.begin(), a.first.end(), b.first.begin(), b.first.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
    return KarteiSchreiben(basis, saetze, index, static_cast<std::int32_t>(karten.size()) - 1);
}

}  // namespace folian::test
