// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Katalogmessung.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "nachschlagen/Katalog.h"
#include "nachschlagen/Katalogaufbau.h"
#include "search/Isbn.h"

namespace folian::bench {

namespace {

using Uhr = std::chrono::steady_clock;

std::string ziffern(std::size_t wert, int stellen) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*zu", stellen, wert);
    return text;
}

// The ISBN-13 of record i: 978 or 979, nine digits from i, the check digit.
std::string isbnVon(std::int64_t i) {
    std::string z = (i % 2 == 0 ? "978" : "979") + ziffern(static_cast<std::size_t>(i / 2), 9);
    z += Isbn13Pruefziffer(z);
    return z;
}

struct Feld {
    const char* tag;
    std::string inhalt;  // control field: data; data field: indicators and subfields ("\x1F" a…)
};

void satzSchreiben(std::string& aus, const std::vector<Feld>& felder) {
    std::string verzeichnis;
    std::string daten;
    for (const Feld& f : felder) {
        const std::string inhalt = f.inhalt + '\x1E';
        verzeichnis += std::string(f.tag) + ziffern(inhalt.size(), 4) + ziffern(daten.size(), 5);
        daten += inhalt;
    }
    verzeichnis += '\x1E';
    const std::size_t basis = 24 + verzeichnis.size();
    const std::size_t laenge = basis + daten.size() + 1;
    aus += ziffern(laenge, 5) + "nam a22" + ziffern(basis, 5) + " i 4500";
    aus += verzeichnis;
    aus += daten;
    aus += '\x1D';
}

const char* const Namen[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber",
                             "Meyer",  "Wagner",  "Becker",    "Schulz",  "Hoffmann"};
const char* const Vornamen[] = {"Anna", "Thomas", "Maria", "Peter", "Ursula", "Michael"};
const char* const Woerter[] = {"Geschichte", "der",      "Stadt", "Reise",  "nach",
                               "Norden",     "Garten",   "Licht", "Sommer", "Winter",
                               "Haus",       "am",       "Meer",  "Zeit",   "Spuren",
                               "Briefe",     "Gedichte", "Roman", "Leben",  "Weg"};
const char* const Verlage[] = {"Suhrkamp", "Hanser", "S. Fischer", "Rowohlt", "Reclam", "dtv"};

std::string marcdateiSchreiben(std::int64_t saetze, const std::string& datei) {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    std::mt19937 zufall(17);
    std::string stueck;
    const auto wort = [&] { return std::string(Woerter[zufall() % std::size(Woerter)]); };
    for (std::int64_t i = 0; i < saetze; ++i) {
        const std::string titel = wort() + " " + wort() + " " + wort();
        std::vector<Feld> f{
            {"001", ziffern(static_cast<std::size_t>(1000000000 + i), 10)},
            {"020",
             "  \x1F"
             "a" +
                 isbnVon(i) +
                 "\x1F"
                 "cEUR " +
                 std::to_string(8 + i % 30) + ".00"},
            {"100",
             "1 \x1F"
             "a" +
                 std::string(Namen[i % 10]) + ", " + Vornamen[i % 6]},
            {"245",
             "10\x1F"
             "a" +
                 titel +
                 " :\x1F"
                 "b" +
                 wort() + " " + wort() +
                 " /\x1F"
                 "c" +
                 Vornamen[i % 6]},
            {"264",
             " 1\x1F"
             "aBerlin :\x1F"
             "b" +
                 std::string(Verlage[i % 6]) +
                 ",\x1F"
                 "c" +
                 std::to_string(1950 + i % 75)},
            {"300",
             "  \x1F"
             "a" +
                 std::to_string(80 + i % 700) + " S."},
            {"650",
             " 7\x1F"
             "a" +
                 wort()},
        };
        if (i % 4 == 0) {
            f.push_back({"490",
                         "1 \x1F"
                         "aReihe " +
                             wort() +
                             " ;\x1F"
                             "v" +
                             std::to_string(i % 40)});
        }
        satzSchreiben(stueck, f);
        if (stueck.size() > (1 << 20)) {
            aus.write(stueck.data(), static_cast<std::streamsize>(stueck.size()));
            stueck.clear();
        }
    }
    aus.write(stueck.data(), static_cast<std::streamsize>(stueck.size()));
    return datei;
}

double ms(Uhr::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void KatalogMessen(std::int64_t saetze, const std::string& verzeichnis, bool behalten) {
    const std::string datei = verzeichnis + "/KATALOG" + std::to_string(saetze) + ".mrc";
    const std::string pfad = verzeichnis + "/katalog" + std::to_string(saetze) + ".sqlite";
    const bool vorhanden = behalten && std::filesystem::exists(pfad);
    if (!vorhanden) {
        std::filesystem::remove(pfad);
        const auto a = Uhr::now();
        marcdateiSchreiben(saetze, datei);
        std::printf("%-10lld Katalog: MARC-Datei erzeugt            %10.1f s, %.0f MiB\n",
                    static_cast<long long>(saetze), ms(Uhr::now() - a) / 1000.0,
                    static_cast<double>(std::filesystem::file_size(datei)) / 1048576.0);
        std::fflush(stdout);
        Katalog katalog(QString::fromStdString(pfad), Katalog::Art::Schreiben);
        const auto anfang = Uhr::now();
        const Katalogdateibericht b = KatalogDateiAufnehmen(katalog, datei, false);
        const double sekunden = ms(Uhr::now() - anfang) / 1000.0;
        if (!b.uebernommen || b.aufgenommen != saetze) {
            throw std::runtime_error("der Katalog hat nicht alle Datensätze aufgenommen");
        }
        std::printf(
            "%-10lld Katalog aufbauen                     %10.1f s, %9.0f Datensätze/s "
            "(Grenze 50000), %.0f MiB\n",
            static_cast<long long>(saetze), sekunden, static_cast<double>(saetze) / sekunden,
            static_cast<double>(std::filesystem::file_size(pfad)) / 1048576.0);
        std::fflush(stdout);
        std::filesystem::remove(datei);
    }
    // Lookups in a catalogue opened as the lookup opens it, with a cold start of its own.
    Katalog katalog(QString::fromStdString(pfad), Katalog::Art::Lesen);
    std::mt19937_64 zufall(99);
    std::vector<double> zeiten;
    const auto suchen = [&](const std::string& isbn, bool erwartet) {
        const auto a = Uhr::now();
        const bool gefunden = katalog.NachIsbn(isbn).has_value();
        zeiten.push_back(ms(Uhr::now() - a));
        if (gefunden != erwartet) {
            throw std::runtime_error("Nachschlagen im Katalog: falsches Ergebnis für " + isbn);
        }
    };
    for (int k = 0; k < 2000; ++k) {
        suchen(isbnVon(static_cast<std::int64_t>(zufall() % static_cast<std::uint64_t>(saetze))),
               true);
    }
    for (int k = 0; k < 200; ++k) {
        suchen(isbnVon(saetze + static_cast<std::int64_t>(zufall() % 1000000)), false);
    }
    const double erste = zeiten.front();
    std::sort(zeiten.begin(), zeiten.end());
    std::printf(
        "%-10lld Katalog: ISBN nachschlagen (2200)    Median %.3f ms, 99%% %.3f ms, "
        "höchstens %.3f ms, erste %.3f ms (Grenze 10 ms)\n",
        static_cast<long long>(saetze), zeiten[zeiten.size() / 2], zeiten[zeiten.size() * 99 / 100],
        zeiten.back(), erste);
    const auto a = Uhr::now();
    const auto funde = katalog.NachTitel(QStringLiteral("sommer garten"), 50);
    std::printf("%-10lld Katalog: Titelsuche \"sommer garten\"  %10.1f ms, %zu Treffer\n",
                static_cast<long long>(saetze), ms(Uhr::now() - a), funde.size());
    std::fflush(stdout);
    if (!behalten) {
        std::filesystem::remove(pfad);
    }
}

}  // namespace folian::bench
