// The benchmark of the card store and the commands built on it: card files of 1,000, 30,000 and
// 300,000 cards, every operation timed as the median of several runs against a limit measured
// in the same run (reading the data and index files once as cat does, copying the data file or
// the index file as cp does), plus the peak heap memory of each operation.
//
// Usage: folian_bench [--groessen 1000,30000,300000] [--laeufe 5] [--verzeichnis DIR]
//                     [--nur TEIL]   (only the operations whose name contains TEIL)
//                     [--behalten ja] (keep the card files and use them again in the next run)

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "AsciiExport.h"
#include "Dateiinfo.h"
#include "Drucken.h"
#include "Entfernen.h"
#include "Listenmodell.h"
#include "Listenzeilen.h"
#include "Markierung.h"
#include "Messung.h"
#include "Suchlauf.h"
#include "Suchtext.h"
#include "TKartei.h"
#include "Testkartei.h"
#include "Zeilengeraet.h"

namespace folian::bench {
namespace {

// The printer as the layouts see it, without drawing anything: counts the lines.
class Zaehlgeraet : public Zeilengeraet {
  public:
    void Oeffnen(std::string_view) override { zeilen = 0; }
    void SchriftSetzen(std::string_view, int) override {}
    void Zeile(std::string_view text) override {
        ++zeilen;
        bytes += text.size();
    }
    void Schliessen() override {}
    void Abbrechen() noexcept override {}
    long zeilen = 0;
    long bytes = 0;
};

enum class Grenze { Lesen, DatenKopieren, IndexKopieren };

struct Operation {
    std::string name;
    Grenze grenze;
    std::function<void(TKartei&)> ausfuehren;
};

std::vector<Operation> Operationen(const std::string& verzeichnis) {
    return {
        {"Karte hinzufügen", Grenze::IndexKopieren,
         [](TKartei& k) {
             k.Karte = TKarte{};
             k.Karte.TextSetzen(Feld::MatchCode, "Neue Karte");
             k.Karte.TextSetzen(Feld::Titel, "Neue Karte");
             k.KarteHinzufuegen();
         }},
        {"Karte löschen", Grenze::IndexKopieren,
         [](TKartei& k) {
             k.TagLesen();
             k.Position = k.TagWert / 2;
             AktuelleKarteLoeschen(k);
         }},
        {"Ganzkartensuche ohne Treffer", Grenze::Lesen,
         [](TKartei& k) {
             if (!AlleTreffer(k, Suchwort(Suchfeld::GesamteKarte, "xq#nichtda")).empty()) {
                 throw std::runtime_error("unerwarteter Treffer");
             }
         }},
        {"Alle Karten markieren", Grenze::DatenKopieren,
         [](TKartei& k) { AlleMarkierungenAendern(k, Massenmarkierung::AlleMarkieren); }},
        {"Markierungen invertieren", Grenze::DatenKopieren,
         [](TKartei& k) { AlleMarkierungenAendern(k, Massenmarkierung::AlleInvertieren); }},
        {"Listenfenster füllen", Grenze::Lesen,
         [](TKartei& k) {
             // The list window's own model, filled as the window fills it.
             Listenmodell modell;
             Listenmodell::Zeilen zeilen;
             ListeLesen(k.Dateien(), 1,
                        Listenempfaenger{
                            [&zeilen](std::int64_t anzahl) { zeilen.Reservieren(anzahl); },
                            [&zeilen](std::int32_t, const std::array<std::string_view, 3>& texte) {
                                zeilen.Anhaengen(texte);
                            }});
             modell.ZeilenSetzen(std::move(zeilen));
         }},
        {"ASCII-Export", Grenze::Lesen,
         [verzeichnis](TKartei& k) {
             ExportiereAscii(k, verzeichnis + "/export.asc", '\t', true);
         }},
        {"Dateiinfo zählen", Grenze::Lesen, [](TKartei& k) { DateiinfoErmitteln(k); }},
        {"Alle Karten drucken (Layout)", Grenze::Lesen,
         [](TKartei& k) {
             Zaehlgeraet g;
             DruckeAlleKarten(k.Dateien(), g);
         }},
        {"Kartei öffnen, erste Karte", Grenze::Lesen,
         [](TKartei& k) {
             k.Vervollstaendigen();
             k.Position = 0;
             k.TagLesen();
             k.KarteLesen(0);
         }},
    };
}

std::string Grenzname(Grenze g) {
    switch (g) {
        case Grenze::Lesen:
            return "cat KRT+IDX";
        case Grenze::DatenKopieren:
            return "cp KRT";
        case Grenze::IndexKopieren:
            return "cp IDX";
    }
    return {};
}

std::vector<long> GroessenLesen(const std::string& text) {
    std::vector<long> g;
    std::stringstream s(text);
    std::string teil;
    while (std::getline(s, teil, ',')) {
        g.push_back(std::stol(teil));
    }
    return g;
}

int Hauptprogramm(int argc, char** argv) {
    std::vector<long> groessen{1000, 30000, 300000};
    int laeufe = 5;
    std::string nur;
    bool behalten = false;
    std::string verzeichnis = std::filesystem::temp_directory_path().string() + "/folian-bench";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--groessen") {
            groessen = GroessenLesen(argv[i + 1]);
        } else if (a == "--laeufe") {
            laeufe = std::stoi(argv[i + 1]);
        } else if (a == "--verzeichnis") {
            verzeichnis = argv[i + 1];
        } else if (a == "--nur") {
            nur = argv[i + 1];
        } else if (a == "--behalten") {
            behalten = std::string(argv[i + 1]) == "ja";
        }
    }
    std::filesystem::create_directories(verzeichnis);
    std::filesystem::current_path(verzeichnis);  // "vemo.idx" and the undo files go here

    std::printf("%-8s %-32s %12s %12s %-12s %8s %12s\n", "Karten", "Operation", "Median", "Grenze",
                "(Art)", "Faktor", "Heap-Spitze");
    std::vector<std::pair<std::string, std::vector<std::size_t>>> speicher;
    for (const long n : groessen) {
        const std::string basis = verzeichnis + "/BENCH" + std::to_string(n);
        const Kartendateien d = behalten && std::filesystem::exists(basis + ".TAG")
                                    ? NamenAusNeuemNamen(basis)
                                    : TestkarteiSchreiben(basis, static_cast<std::int32_t>(n));
        const std::string kopie = verzeichnis + "/kopie.bin";
        const auto grenze = [&](Grenze g) {
            switch (g) {
                case Grenze::Lesen:
                    return Median(laeufe, [&] { Ausfuehren({"cat", d.Datendatei, d.Indexdatei}); });
                case Grenze::DatenKopieren:
                    return Median(
                        laeufe,
                        [&] {
                            Ausfuehren({"cp", d.Datendatei, kopie});
                        },
                        [&] { std::filesystem::remove(kopie); });
                case Grenze::IndexKopieren:
                    return Median(
                        laeufe,
                        [&] {
                            Ausfuehren({"cp", d.Indexdatei, kopie});
                        },
                        [&] { std::filesystem::remove(kopie); });
            }
            return Dauer{};
        };
        // Warm the page cache once.
        Ausfuehren({"cat", d.Datendatei, d.Indexdatei, d.Tagdatei});
        for (const auto& op : Operationen(verzeichnis)) {
            if (!nur.empty() && op.name.find(nur) == std::string::npos) {
                continue;
            }
            TKartei kartei;
            kartei.DateienSetzen(d);
            const Dauer g = grenze(op.grenze);
            HeapSpitzeZuruecksetzen();
            const std::size_t vorher = HeapAktuell();
            const Dauer t = Median(laeufe, [&] { op.ausfuehren(kartei); });
            const std::size_t spitze = HeapSpitze() - vorher;
            std::printf("%-8ld %-32s %9.2f ms %9.2f ms %-12s %8.2f %9zu KiB\n", n, op.name.c_str(),
                        t.count(), g.count(), ("(" + Grenzname(op.grenze) + ")").c_str(),
                        t.count() / g.count(), spitze / 1024);
            std::fflush(stdout);
        }
        std::filesystem::remove(kopie);
        if (!behalten) {
            std::filesystem::remove(d.Datendatei);
            std::filesystem::remove(d.Indexdatei);
            std::filesystem::remove(d.Tagdatei);
        }
    }
    return 0;
}

}  // namespace
}  // namespace folian::bench

int main(int argc, char** argv) {
    try {
        return folian::bench::Hauptprogramm(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "folian_bench: " << e.what() << "\n";
        return 1;
    }
}
