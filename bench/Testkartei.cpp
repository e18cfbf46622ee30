// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Testkartei.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "store/MatchCode.h"
#include "store/Saetze.h"

namespace folian::bench {

namespace {

// Windows-1252 words with umlauts and ß.
const std::array<std::string, 16> Woerter{
    "M\xFC"
    "ller",
    "Stra\xDF"
    "e",
    "K\xF6"
    "nig",
    "B\xE4"
    "r",
    "Haus",
    "Garten",
    "Zeit",
    "Reise",
    "Nacht",
    "Sommer",
    "\xC4"
    "pfel",
    "Wald",
    "Geschichte",
    "Licht",
    "\xDC"
    "ber",
    "Dorf"};

std::string satz(std::mt19937& zufall, std::size_t minimum, std::size_t maximum) {
    std::uniform_int_distribution<std::size_t> laenge(minimum, maximum);
    const std::size_t ziel = laenge(zufall);
    std::string s;
    while (s.size() < ziel) {
        if (!s.empty()) {
            s.push_back(' ');
        }
        s += Woerter[zufall() % Woerter.size()];
    }
    s.resize(std::min(s.size(), ziel));
    return s;
}

// The values that repeat in a collection: few subjects, some hundred publishers, a few thousand
// shelves, many authors, each drawn from a stock of its own (the first ones more often).
std::string ausVorrat(std::mt19937& zufall, Feld feld) {
    struct Vorrat {
        Feld feld;
        std::size_t anzahl;
        std::size_t minimum;
        std::size_t maximum;
    };
    static constexpr std::array<Vorrat, 4> Vorraete{{
        {Feld::Sachgebiet, 60, 4, 25},
        {Feld::Verlag, 400, 5, 30},
        {Feld::Standort, 2000, 2, 10},
        {Feld::Autor, 60000, 5, 45},
    }};
    static const std::array<std::vector<std::string>, 4> werte = [] {
        std::array<std::vector<std::string>, 4> w;
        for (std::size_t i = 0; i < Vorraete.size(); ++i) {
            std::mt19937 eigener(static_cast<std::uint32_t>(1000 + i));
            for (std::size_t n = 0; n < Vorraete[i].anzahl; ++n) {
                w[i].push_back(satz(eigener, Vorraete[i].minimum, Vorraete[i].maximum) + " " +
                               std::to_string(n));
            }
        }
        return w;
    }();
    for (std::size_t i = 0; i < Vorraete.size(); ++i) {
        if (Vorraete[i].feld == feld) {
            const double u = std::uniform_real_distribution<double>(0, 1)(zufall);
            return werte[i][static_cast<std::size_t>(u * u * static_cast<double>(werte[i].size()))];
        }
    }
    return {};
}

// A price in one of the forms collectors type, now and then one that is no price.
std::string preis(std::mt19937& zufall) {
    const unsigned euro = 1 + zufall() % 60;
    const unsigned cent = zufall() % 100;
    char text[32];
    switch (zufall() % 10) {
        case 0:
        case 1:
            std::snprintf(text, sizeof text, "DM %u,%02u", euro, cent);
            break;
        case 2:
        case 3:
        case 4:
            std::snprintf(text, sizeof text, "%u,%02u \x80", euro, cent);
            break;
        case 5:
            std::snprintf(text, sizeof text, "EUR %u", euro);
            break;
        case 6:
            std::snprintf(text, sizeof text, "%u,-", euro);
            break;
        case 7:
            std::snprintf(text, sizeof text, "%u.%02u", euro, cent);
            break;
        case 8:
            std::snprintf(text, sizeof text, "%u,%02u DM", euro, cent);
            break;
        default:
            std::snprintf(text, sizeof text, "ca. %u", euro);
    }
    return text;
}

// Field lengths as a collection's cards have them: titles, authors and publishers of every
// length, series, volumes, remarks and the lending fields mostly empty; one card in a hundred
// filled to every field's maximum. Subjects, publishers, shelves and authors repeat, years,
// dates and prices are as typed.
std::string feldtext(std::mt19937& zufall, const Feldbeschreibung& f) {
    struct Verteilung {
        Feld feld;
        unsigned leerProzent;
        std::size_t minimum;
        std::size_t maximum;
    };
    static constexpr std::array<Verteilung, 18> Verteilungen{{
        {Feld::Titel, 0, 5, 70},
        {Feld::Untertitel, 50, 5, 70},
        {Feld::Autor, 5, 5, 45},
        {Feld::Verlag, 10, 5, 30},
        {Feld::Reihe, 70, 5, 40},
        {Feld::Sachgebiet, 10, 4, 30},
        {Feld::Band, 80, 1, 10},
        {Feld::ISBN, 20, 13, 17},
        {Feld::Jahr, 5, 4, 4},
        {Feld::Auflage, 60, 1, 12},
        {Feld::Seiten, 10, 2, 4},
        {Feld::Preis, 30, 4, 9},
        {Feld::Standort, 20, 2, 10},
        {Feld::Gelvon, 95, 4, 20},
        {Feld::Rueck, 95, 8, 10},
        {Feld::Verlan, 90, 4, 20},
        {Feld::Verlam, 90, 8, 10},
        {Feld::Bemerkung, 80, 10, 200},
    }};
    if (zufall() % 100 == 0) {
        return satz(zufall, f.maximum, f.maximum);
    }
    for (const auto& v : Verteilungen) {
        if (v.feld == f.feld) {
            if (zufall() % 100 < v.leerProzent) {
                return {};
            }
            switch (f.feld) {
                case Feld::Sachgebiet:
                case Feld::Verlag:
                case Feld::Standort:
                case Feld::Autor:
                    return ausVorrat(zufall, f.feld);
                case Feld::Jahr:
                    return std::to_string(1900 + zufall() % 126);
                case Feld::Rueck:
                case Feld::Verlam:
                    return std::to_string(1 + zufall() % 28) + "." +
                           std::to_string(1 + zufall() % 12) + "." +
                           std::to_string(2020 + zufall() % 10);
                case Feld::Preis:
                    return preis(zufall);
                default:
                    break;
            }
            return satz(zufall, v.minimum, std::min(v.maximum, f.maximum));
        }
    }
    return {};
}

}  // namespace

Kartendateien TestkarteiSchreiben(const std::string& basis, std::int32_t karten,
                                  std::uint32_t startwert) {
    std::mt19937 zufall(startwert);
    const auto dateien = NamenAusNeuemNamen(basis);
    const std::int32_t verwaist = std::max<std::int32_t>(1, karten / 100);
    const std::int32_t saetze = karten + verwaist;

    // Record number of every record; the first `karten` of a shuffled list are referenced.
    std::vector<std::int32_t> nummern(static_cast<std::size_t>(saetze));
    std::iota(nummern.begin(), nummern.end(), 0);
    std::shuffle(nummern.begin(), nummern.end(), zufall);

    struct Eintrag {
        std::string matchCode;
        std::int32_t nummer;
    };
    std::vector<Eintrag> index;
    index.reserve(static_cast<std::size_t>(karten));
    // Written in large pieces, as a card file that was read from disk or copied lies in memory.
    std::vector<char> datenpuffer(4 << 20);
    std::ofstream daten;
    daten.rdbuf()->pubsetbuf(datenpuffer.data(), static_cast<std::streamsize>(datenpuffer.size()));
    daten.open(dateien.Datendatei, std::ios::binary | std::ios::trunc);
    // Write the records in record-number order; remember which card each one is.
    std::vector<std::int32_t> karteZuSatz(static_cast<std::size_t>(saetze), -1);
    for (std::int32_t k = 0; k < saetze; ++k) {
        karteZuSatz[static_cast<std::size_t>(nummern[static_cast<std::size_t>(k)])] = k;
    }
    TKarte karte;
    for (std::int32_t d = 0; d < saetze; ++d) {
        karte = TKarte{};
        karte.MarkiertSetzen(zufall() % 3 == 0 ? 1 : 0);
        for (const auto& f : Kartenfelder) {
            karte.TextSetzen(f.feld, feldtext(zufall, f));
        }
        std::string mc = std::string(karte.Text(Feld::Titel).substr(0, 30)) + ", " +
                         std::to_string(zufall() % 100000);
        karte.TextSetzen(Feld::MatchCode, mc);
        const auto b = karte.Bytes();
        daten.write(reinterpret_cast<const char*>(b.data()),
                    static_cast<std::streamsize>(b.size()));
        if (karteZuSatz[static_cast<std::size_t>(d)] < karten) {
            index.push_back({std::string(karte.Text(Feld::MatchCode)), d});
        }
    }
    std::stable_sort(index.begin(), index.end(), [](const Eintrag& a, const Eintrag& b) {
        return MatchCodeVergleich(a.matchCode, b.matchCode) < 0;
    });
    // Index order must not follow the record order.
    std::ofstream idx(dateien.Indexdatei, std::ios::binary | std::ios::trunc);
    TIndexEintrag e;
    for (const auto& x : index) {
        e = TIndexEintrag{};
        e.MatchCodeSetzen(x.matchCode);
        e.DatennummerSetzen(x.nummer);
        const auto b = e.Bytes();
        idx.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    std::ofstream tag(dateien.Tagdatei, std::ios::binary | std::ios::trunc);
    const auto t = TagKodieren(karten - 1);
    tag.write(reinterpret_cast<const char*>(t.data()), static_cast<std::streamsize>(t.size()));
    if (!daten || !idx || !tag) {
        throw std::runtime_error("Testkartei konnte nicht geschrieben werden: " + basis);
    }
    return dateien;
}

}  // namespace folian::bench
