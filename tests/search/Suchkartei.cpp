// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/search/Suchkartei.h"

#include <stdexcept>
#include <utility>

namespace folian::test {

namespace {

std::vector<std::uint16_t> standardMarken() {
    std::vector<std::uint16_t> m;
    for (int p = 0; p < SuchkarteiAnzahl; ++p) {
        m.push_back(SuchkarteiMarke(p));
    }
    return m;
}

}  // namespace

std::string SuchkarteiMatchCode(int p) {
    if (p == 8) {
        // 50 bytes; sorts after "Karte07" and before "Karte09".
        return "Karte08" + std::string(43, 'x');
    }
    return (p < 10 ? "Karte0" : "Karte") + std::to_string(p);
}

std::map<std::string, std::string> SuchkarteiFelder(int p) {
    std::map<std::string, std::string> f{{"MatchCode", SuchkarteiMatchCode(p)},
                                         {"Titel", "Titel " + std::to_string(p)}};
    switch (p) {
        case 1:
            f["ISBN"] = "3-16-148410-X";
            break;
        case 2:
            f["Titel"] = "Der Zauberberg";
            break;
        case 3:
            f["Autor"] = "GOETHE";
            f["Reihe"] = "Klassiker";
            break;
        case 4:
            f["Bemerkung"] = "Randnotiz";
            f["ISBN"] = "3-16-148410-0";
            break;
        case 5:
            f["Titel"] = "Faust I";
            f["Untertitel"] =
                "Faust, der Trag\xF6"
                "die erster Teil";
            break;
        case 6:
            f["Autor"] = "goethe";
            f["Sachgebiet"] = "Roman";
            break;
        case 7:
            f["Autor"] = "\xC4sop";
            f["Band"] = "Band III";
            break;
        case 9:
            f["Untertitel"] = "Zauberberg, zweiter Teil";
            f["Verlag"] = "Fischer Verlag";
            f["Verlam"] = "1.1.99";
            break;
        case 10:
            f["ISBN"] = "978 3 16 148410 0";
            break;
        default:
            break;
    }
    return f;
}

std::uint16_t SuchkarteiMarke(int p) {
    return (p == 3 || p == 6) ? 1 : 0;
}

Bytes SuchkarteiDaten(const std::vector<std::uint16_t>& marken, std::uint8_t fuell) {
    const std::vector<std::uint16_t> m = marken.empty() ? standardMarken() : marken;
    if (m.size() != SuchkarteiAnzahl) {
        throw std::invalid_argument("eine Marke je Karte");
    }
    Bytes daten;
    for (int d = 0; d < SuchkarteiAnzahl; ++d) {
        const int p = SuchkarteiAnzahl - 1 - d;
        const Bytes satz = Kartensatz(m[static_cast<std::size_t>(p)], SuchkarteiFelder(p), fuell);
        daten.insert(daten.end(), satz.begin(), satz.end());
    }
    return daten;
}

Kartendatei SuchkarteiSchreiben(const std::string& basis, const std::vector<std::uint16_t>& marken,
                                std::uint8_t fuell) {
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (int p = 0; p < SuchkarteiAnzahl; ++p) {
        index.emplace_back(SuchkarteiMatchCode(p), SuchkarteiDatennummer(p));
    }
    Kartendatei k = KarteiSchreiben(basis, {}, index, SuchkarteiAnzahl - 1);
    DateiSchreiben(k.krt(), SuchkarteiDaten(marken, fuell));
    return k;
}

}  // namespace folian::test
