// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark of the exchange with other programs: for each format a file of N records
// (300,000 unless told), imported by `kartei import` into a new card file, against the limit of
// reading and parsing the same file with the same reader plus writing a card file of as many
// cards (each the median of several runs in a process of its own); the ratio should stay at or
// below 2, the import's peak resident memory at or below 256 MiB. Also the export into each
// writable format, and how many MARC 21 records a second the readers turn into cards.
//
// Usage: folian_bench_austausch [--karten 300000] [--laeufe 3] [--verzeichnis DIR]
//                               [--kartei PFAD] [--nur TEIL]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "austausch/Ausfuhr.h"
#include "austausch/Bytequelle.h"
#include "austausch/Format.h"
#include "austausch/Kartenbildung.h"
#include "austausch/Satzquelle.h"
#include "austausch/marc21/Marc21Abbildung.h"
#include "austausch/marc21/Marc21Leser.h"
#include "bench/Fremddateien.h"
#include "bench/Messung.h"
#include "bench/Testkartei.h"
#include "store/Dateisystem.h"
#include "store/Kartenimport.h"

namespace folian::bench {
namespace {

struct Quelle {
    std::string name;
    std::string datei;
    austausch::Format format;
};

void entfernen(const std::string& basis) {
    for (const char* e : {".KRT", ".IDX", ".TAG", ".LCK"}) {
        std::filesystem::remove(basis + e);
    }
}

// Reading and parsing the file with the format's reader, nothing else.
void nurLesen(const Quelle& q) {
    auto quelle = austausch::SatzquelleOeffnen(q.datei, q.format);
    austausch::Quellsatz satz;
    std::int64_t n = 0;
    while (quelle->Naechster(satz)) {
        n += satz.Anzahl() > 0 ? 1 : 0;
    }
    if (n == 0) {
        throw std::runtime_error("keine Sätze in " + q.datei);
    }
}

// Writing a new card file of `anzahl` cards as the import writes it.
void nurSchreiben(const std::string& basis, std::int64_t anzahl) {
    Kartenimport import(NamenAusNeuemNamen(basis));
    TKarte karte;
    karte.TextSetzen(Feld::Titel, "Der Stechlin, Roman aus der Mark Brandenburg");
    karte.TextSetzen(Feld::Autor, "Fontane, Theodor");
    karte.TextSetzen(Feld::Verlag, "Aufbau");
    karte.TextSetzen(Feld::ISBN, "978-3-351-03117-4");
    for (std::int64_t i = 0; i < anzahl; ++i) {
        karte.TextSetzen(Feld::MatchCode, "Der Stechlin " + std::to_string((i * 7919) % anzahl));
        import.Karte(karte);
    }
    import.Abschliessen();
}

void zeile(const std::string& name, const Kindlauf& import, Dauer lesen, Dauer schreiben) {
    const double grenze = lesen.count() + schreiben.count();
    std::printf(
        "%-28s %10.0f ms %10.0f ms %10.0f ms %6.2f %8ld KiB%s\n", name.c_str(), import.zeit.count(),
        lesen.count(), schreiben.count(), import.zeit.count() / grenze, import.spitzeKiB,
        import.zeit.count() > 2 * grenze || import.spitzeKiB > 256 * 1024 ? "  ZU LANGSAM/GROSS"
                                                                          : "");
    std::fflush(stdout);
}

}  // namespace
}  // namespace folian::bench

int main(int argc, char** argv) {
    using namespace folian;
    using namespace folian::bench;
    std::int64_t karten = 300000;
    int laeufe = 3;
    std::string verzeichnis = "/tmp/folian-bench-austausch";
    std::string kartei;
    std::string nur;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--karten") {
            karten = std::stoll(argv[i + 1]);
        } else if (a == "--laeufe") {
            laeufe = std::stoi(argv[i + 1]);
        } else if (a == "--verzeichnis") {
            verzeichnis = argv[i + 1];
        } else if (a == "--kartei") {
            kartei = argv[i + 1];
        } else if (a == "--nur") {
            nur = argv[i + 1];
        }
    }
    if (kartei.empty()) {
        kartei = (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "cli" /
                  "kartei")
                     .string();
    }
    Dateisystem::Einrichten();
    std::filesystem::create_directories(verzeichnis);
    std::filesystem::current_path(verzeichnis);

    std::printf("Austausch mit %lld Karten, Median aus %d Läufen\n", static_cast<long long>(karten),
                laeufe);
    const Kartendateien quelle = TestkarteiSchreiben("QUELLE", static_cast<std::int32_t>(karten));
    std::printf("%-28s %13s\n", "Export", "Median");
    std::vector<Quelle> quellen;
    for (const auto& [format, endung] : std::vector<std::pair<austausch::Format, std::string>>{
             {austausch::Format::Tellico, "tc"},
             {austausch::Format::Bibtex, "bib"},
             {austausch::Format::CsvUtf8, "csv"},
             {austausch::Format::Jsonl, "jsonl"}}) {
        const std::string datei = "quelle." + endung;
        const Kindlauf l = MedianKind(laeufe, [&] {
            return KindMessen([&] { austausch::Ausfuehren(quelle, datei, format); });
        });
        std::printf("%-28s %10.0f ms %8ld KiB\n",
                    std::string(austausch::Angaben(format).titel).c_str(), l.zeit.count(),
                    l.spitzeKiB);
        quellen.push_back({std::string(austausch::Angaben(format).titel), datei, format});
    }
    GoodreadsSchreiben("goodreads.csv", karten);
    LibraryThingSchreiben("librarything.tsv", karten);
    GcstarSchreiben("sammlung.gcs", karten);
    MarcSchreiben("katalog.mrc", "katalog.xml", karten);
    quellen.push_back({"Goodreads", "goodreads.csv", austausch::Format::Goodreads});
    quellen.push_back({"LibraryThing", "librarything.tsv", austausch::Format::LibraryThing});
    quellen.push_back({"GCstar", "sammlung.gcs", austausch::Format::Gcstar});
    quellen.push_back({"MARC 21 (ISO 2709)", "katalog.mrc", austausch::Format::Marc21});
    quellen.push_back({"MARC 21 (MARCXML)", "katalog.xml", austausch::Format::MarcXml});

    std::printf("\n%-28s %13s %13s %13s %6s %12s\n", "Import", "kartei import", "Lesen",
                "Schreiben", "Quot.", "Spitze");
    const Kindlauf schreiben = MedianKind(
        laeufe, [&] { return KindMessen([&] { nurSchreiben("SCHREIBEN", karten); }); },
        [&] { entfernen("SCHREIBEN"); });
    for (const Quelle& q : quellen) {
        if (!nur.empty() && q.name.find(nur) == std::string::npos) {
            continue;
        }
        const Kindlauf lesen = MedianKind(laeufe, [&] { return KindMessen([&] { nurLesen(q); }); });
        const Kindlauf import = MedianKind(
            laeufe,
            [&] {
                // The report goes to standard error, as on a terminal; here into nothing.
                return KommandoMessen({"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null", kartei,
                                       "import", q.datei, "ZIEL.KRT"});
            },
            [&] { entfernen("ZIEL"); });
        zeile(q.name, import, lesen.zeit, schreiben.zeit);
    }

    // MARC 21 records a second: reading, the field table and the card with its losses.
    std::printf("\n%-28s %13s %13s\n", "MARC 21 zur Karte", "Sätze/s", "Dauer");
    for (const auto& [name, datei, xml] : std::vector<std::tuple<std::string, std::string, bool>>{
             {"ISO 2709", "katalog.mrc", false}, {"MARCXML", "katalog.xml", true}}) {
        const Dauer d = Median(laeufe, [&, datei = datei, xml = xml] {
            austausch::Dateiquelle q(datei);
            std::unique_ptr<austausch::Marc21Leser> leser;
            if (xml) {
                leser = std::make_unique<austausch::MarcXmlLeser>(q);
            } else {
                leser = std::make_unique<austausch::Iso2709Leser>(q);
            }
            austausch::Marc21Satz satz;
            austausch::Quellsatz quellsatz;
            austausch::Kartenbildung bildung;
            austausch::Kartenbefund befund;
            std::string fehler;
            while (leser->Naechster(satz, fehler)) {
                austausch::Marc21Abbilden(satz, quellsatz);
                bildung.Bilden(quellsatz, befund);
            }
        });
        std::printf("%-28s %13.0f %10.0f ms\n", name.c_str(),
                    static_cast<double>(karten) / d.count() * 1000.0, d.count());
    }
    return 0;
}
