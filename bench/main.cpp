// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark of the card store and the commands built on it: card files of 30,000, 300,000
// and 3,000,000 cards with record numbers shuffled against the index (as years of removing and
// adding cards leave them). Every operation is timed as the median of several runs against a
// limit measured in the same run: reading the data and index files once as cat does, or a
// durable copy (cp, then sync of the copy) of the data file, the index or the written files.
// Each operation runs in a child process of its own, whose peak resident memory (VmHWM, from
// wait4) is shown: the store's operations in a forked child, the kartei commands as the user
// starts them, process start included. The largest size is left out when the disk lacks room.
//
// Usage: folian_bench [--groessen 30000,300000,3000000] [--laeufe 5] [--verzeichnis DIR]
//                     [--kartei PFAD] (the kartei tool; default: beside the benchmark's build)
//                     [--nur TEIL]   (only the operations whose name contains TEIL)
//                     [--behalten ja] (keep the card files and use them again in the next run)
//                     [--katalog 1000000] (records of the catalogue's benchmark; 0: none)

#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "aids/Dateiinfo.h"
#include "bench/Katalogmessung.h"
#include "bench/Listenfenster.h"
#include "bench/Messung.h"
#include "bench/Testkartei.h"
#include "output/AsciiExport.h"
#include "output/Drucken.h"
#include "output/Listenzeilen.h"
#include "output/Zeilengeraet.h"
#include "output/gui/Listenmodell.h"
#include "sammlung/Kartenlauf.h"
#include "sammlung/Statistik.h"
#include "search/Dubletten.h"
#include "search/Markierung.h"
#include "search/Suchlauf.h"
#include "search/Suchtext.h"
#include "store/Dateilauf.h"
#include "store/Entfernen.h"
#include "store/TKartei.h"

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

// The limits: cat of data and index; a durable copy of the data file, of the index, of both; cat
// of data and index plus a durable copy of the export written; cat of the export plus a durable
// copy of the data and index files that the import wrote; the check of the sound card file; the
// program's own pass over every card.
enum class Grenze {
    Lesen,
    DatenKopieren,
    IndexKopieren,
    BeideKopieren,
    Export,
    Import,
    Pruefen,
    KartenLesen
};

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
        {"Dublettenfrage vor dem Sichern", Grenze::Lesen,
         [](TKartei& k) {
             // The question before a new card is saved: a title that the card file holds, an
             // ISBN that it does not.
             TKarte neu;
             neu.TextSetzen(Feld::Titel, "xq#nichtda");
             neu.TextSetzen(Feld::Autor, "Niemand");
             neu.TextSetzen(Feld::ISBN, "978-3-16-148410-0");
             DublettenSuchen(k.Dateien(), neu);
         }},
        {"Alle Karten markieren", Grenze::DatenKopieren,
         [](TKartei& k) { AlleMarkierungenAendern(k, Massenmarkierung::AlleMarkieren); }},
        {"Markierungen invertieren", Grenze::DatenKopieren,
         [](TKartei& k) { AlleMarkierungenAendern(k, Massenmarkierung::AlleInvertieren); }},
        {"Listenfenster füllen", Grenze::Lesen,
         [](TKartei& k) {
             // The list window's own model, filled as the window fills it.
             Listenmodell modell;
             const std::vector<Listenspalte> spalten{Feldspalte(Feld::MatchCode),
                                                     Feldspalte(Feld::Titel),
                                                     Feldspalte(Feld::Untertitel)};
             modell.ZeilenSetzen(ListenfelderLesen(k.Dateien(), BenoetigteFelder(spalten)), spalten,
                                 {HeutigesDatum(), LangeWegWochenVorgabe});
         }},
        {"ASCII-Export", Grenze::Lesen,
         [verzeichnis](TKartei& k) {
             ExportiereAscii(k, verzeichnis + "/export.asc", '\t', true);
         }},
        {"Dateiinfo zählen", Grenze::Lesen, [](TKartei& k) { DateiinfoErmitteln(k); }},
        {"Statistik und Wert (Durchlauf)", Grenze::KartenLesen,
         [](TKartei& k) {
             Statistikwahl wahl;
             wahl.stichtag = HeutigesDatum();
             StatistikErmitteln(k.Dateien(), wahl);
         }},
        {"Statistik, Gruppen deutsch geordnet", Grenze::KartenLesen,
         [](TKartei& k) {
             Statistikwahl wahl;
             wahl.stichtag = HeutigesDatum();
             Statistik s = StatistikErmitteln(k.Dateien(), wahl);
             GruppenDeutschOrdnen(s);
         }},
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

// Reads every card of the card file as the passes do (in the order of the data file, in parts
// side by side) and does nothing with them.
void KartenLesen(const Kartendateien& d) {
    Kartenlauf kartenlauf(d);
    Dateilauf& lauf = kartenlauf.Lauf();
    std::vector<Teilzaehler> gelesen(lauf.Teile());
    lauf.NebeneinanderBesuchen([&](unsigned teil, std::int32_t, const TKarte& karte) {
        gelesen[teil].n += karte.Bytes()[0];
    });
}

std::string Grenzname(Grenze g) {
    switch (g) {
        case Grenze::Lesen:
            return "cat KRT+IDX";
        case Grenze::DatenKopieren:
            return "cp+sync KRT";
        case Grenze::IndexKopieren:
            return "cp+sync IDX";
        case Grenze::BeideKopieren:
            return "cp+sync KRT+IDX";
        case Grenze::Export:
            return "cat+cp+sync ASC";
        case Grenze::Import:
            return "cat ASC+cp+sync";
        case Grenze::Pruefen:
            return "kartei pruefen";
        case Grenze::KartenLesen:
            return "Karten lesen";
    }
    return {};
}

// A whole kartei command as the user runs it.
struct Befehl {
    std::string name;
    Grenze grenze;
    std::vector<std::string> argumente;      // after the program's name
    std::function<void()> vorbereiten = {};  // before each run, not timed
    int ausgang = 0;                         // the exit code the command ends with
};

// A card file whose index of `karten` entries lies sparse on the disk: every entry an empty
// MatchCode naming record 0, whose MatchCode is another; the tag value fits the index. Each
// entry but the first is damaged twice over.
Kartendateien BeschaedigteKarteiSchreiben(const std::string& basis, std::int64_t karten) {
    const Kartendateien d = NamenAusNeuemNamen(basis);
    TKarte karte;
    karte.TextSetzen(Feld::MatchCode, "Andere");
    std::FILE* krt = std::fopen(d.Datendatei.c_str(), "wb");
    std::FILE* idx = std::fopen(d.Indexdatei.c_str(), "wb");
    std::FILE* tag = std::fopen(d.Tagdatei.c_str(), "wb");
    const std::int32_t wert = static_cast<std::int32_t>(karten - 1);
    const bool geschrieben = krt && idx && tag &&
                             std::fwrite(karte.Bytes().data(), TKarte::Groesse, 1, krt) == 1 &&
                             std::fwrite(&wert, sizeof wert, 1, tag) == 1;
    for (std::FILE* f : {krt, idx, tag}) {
        if (f) {
            std::fclose(f);
        }
    }
    std::filesystem::resize_file(d.Indexdatei,
                                 static_cast<std::uintmax_t>(karten) * TIndexEintrag::Groesse);
    if (!geschrieben) {
        throw std::runtime_error("beschädigte Kartei nicht geschrieben: " + basis);
    }
    return d;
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

std::string KarteiNebenan(const char* argv0) {
    const auto hier = std::filesystem::absolute(argv0).parent_path();
    return (hier.parent_path() / "cli" / "kartei").string();
}

void Zeile(long n, const std::string& name, const Kindlauf& t, Dauer grenze, Grenze art) {
    std::printf("%-8ld %-34s %10.1f ms %10.1f ms %-18s %7.2f %9ld KiB\n", n, name.c_str(),
                t.zeit.count(), grenze.count(), ("(" + Grenzname(art) + ")").c_str(),
                t.zeit.count() / grenze.count(), t.spitzeKiB);
    std::fflush(stdout);
}

int Hauptprogramm(int argc, char** argv) {
    std::vector<long> groessen{30000, 300000, 3000000};
    int laeufe = 5;
    std::string nur;
    bool behalten = false;
    std::string verzeichnis = std::filesystem::temp_directory_path().string() + "/folian-bench";
    std::string kartei = KarteiNebenan(argv[0]);
    std::int64_t katalogsaetze = 1000000;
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
        } else if (a == "--katalog") {
            katalogsaetze = std::stoll(argv[i + 1]);
        } else if (a == "--kartei") {
            kartei = std::filesystem::absolute(argv[i + 1]).string();
        }
    }
    std::filesystem::create_directories(verzeichnis);
    std::filesystem::current_path(verzeichnis);  // "vemo.idx" and the undo files go here

    std::printf("%-8s %-34s %13s %13s %-18s %7s %13s\n", "Karten", "Operation", "Median", "Grenze",
                "(Art)", "Faktor", "VmHWM");
    for (const long n : groessen) {
        const std::string basis = verzeichnis + "/BENCH" + std::to_string(n);
        // Data file, its copy, the compaction's copy and new file, the import's data file and
        // the export: about six times the data file, with room to spare.
        const auto frei = std::filesystem::space(verzeichnis).available;
        const auto noetig = static_cast<std::uintmax_t>(n) * TKarte::Groesse * 7;
        if (!(behalten && std::filesystem::exists(basis + ".TAG")) && frei < noetig) {
            std::printf("%-8ld ausgelassen: %ju MiB frei in %s, nötig etwa %ju MiB\n", n,
                        frei >> 20, verzeichnis.c_str(), noetig >> 20);
            continue;
        }
        const Kartendateien d = behalten && std::filesystem::exists(basis + ".TAG")
                                    ? NamenAusNeuemNamen(basis)
                                    : TestkarteiSchreiben(basis, static_cast<std::int32_t>(n));
        // The forked children start with this process's resident memory as their peak.
        ::malloc_trim(0);
        const std::string kopie = verzeichnis + "/kopie.bin";
        const std::string kopie2 = verzeichnis + "/kopie2.bin";
        const std::string export_ = verzeichnis + "/export.asc";
        const Kartendateien neu = NamenAusNeuemNamen(verzeichnis + "/NEU");
        const Kartendateien komp = NamenAusNeuemNamen(verzeichnis + "/KOMP");
        const Kartendateien kaputt = NamenAusNeuemNamen(verzeichnis + "/KAPUTT");
        const auto entfernen = [](const Kartendateien& k) {
            std::filesystem::remove(k.Datendatei);
            std::filesystem::remove(k.Indexdatei);
            std::filesystem::remove(k.Tagdatei);
        };
        const auto dauerhaftKopieren = [&](const std::string& quelle, const std::string& ziel) {
            Dauer t = KommandoMessen({"cp", quelle, ziel}).zeit;
            t += KommandoMessen({"sync", ziel}).zeit;
            return t;
        };
        const auto median = [&](const std::function<Dauer()>& lauf) {
            return MedianKind(
                       laeufe,
                       [&] {
                           return Kindlauf{lauf(), 0};
                       },
                       [&] {
                           std::filesystem::remove(kopie);
                           std::filesystem::remove(kopie2);
                       })
                .zeit;
        };
        const auto grenze = [&](Grenze g) {
            switch (g) {
                case Grenze::Lesen:
                    return median([&] {
                        return KommandoMessen({"cat", d.Datendatei, d.Indexdatei}).zeit;
                    });
                case Grenze::DatenKopieren:
                    return median([&] { return dauerhaftKopieren(d.Datendatei, kopie); });
                case Grenze::IndexKopieren:
                    return median([&] { return dauerhaftKopieren(d.Indexdatei, kopie); });
                case Grenze::BeideKopieren:
                    return median([&] {
                        return dauerhaftKopieren(d.Datendatei, kopie) +
                               dauerhaftKopieren(d.Indexdatei, kopie2);
                    });
                case Grenze::Export:
                    return median([&] {
                        return KommandoMessen({"cat", d.Datendatei, d.Indexdatei}).zeit +
                               dauerhaftKopieren(export_, kopie);
                    });
                case Grenze::Import:
                    return median([&] {
                        return KommandoMessen({"cat", export_}).zeit +
                               dauerhaftKopieren(neu.Datendatei, kopie) +
                               dauerhaftKopieren(neu.Indexdatei, kopie2);
                    });
                case Grenze::Pruefen:
                    return median([&] {
                        return KommandoMessen({kartei, "pruefen", d.Datendatei}).zeit;
                    });
                case Grenze::KartenLesen:
                    // The program's own pass over every card, doing nothing with them.
                    return median([&] { return KindMessen([&] { KartenLesen(d); }).zeit; });
            }
            return Dauer{};
        };
        // Warm the page cache once.
        Ausfuehren({"cat", d.Datendatei, d.Indexdatei, d.Tagdatei});

        // The store's operations, each in a forked child.
        for (const auto& op : Operationen(verzeichnis)) {
            if (!nur.empty() && op.name.find(nur) == std::string::npos) {
                continue;
            }
            TKartei k;
            k.DateienSetzen(d);
            const Kindlauf t =
                MedianKind(laeufe, [&] { return KindMessen([&] { op.ausfuehren(k); }); });
            Zeile(n, op.name, t, grenze(op.grenze), op.grenze);
        }

        // The list window as the user works with it, against fixed limits.
        if (nur.empty() || std::string("Listenfenster").find(nur) != std::string::npos) {
            const long spitze = ListenfensterMessen(d, laeufe, [n](const Listenfensterzeit& z) {
                std::printf("%-8ld %-34s %10.1f ms %10.1f ms %-18s %7.2f\n", n, z.name.c_str(),
                            z.zeit.count(), z.vorgabe.count(), "(Vorgabe)",
                            z.zeit.count() / z.vorgabe.count());
                std::fflush(stdout);
            });
            std::printf("%-8ld %-34s %13s %13s %-18s %7s %9ld KiB\n", n, "Listenfenster (Speicher)",
                        "", "", "(Vorgabe 150 MiB)", "", spitze);
        }

        // The kartei commands as the user runs them.
        const std::vector<Befehl> befehle{
            {"kartei suche (kein Treffer)",
             Grenze::Lesen,
             {"suche", d.Datendatei, "xq#nichtda", "--feld", "alle"}},
            {"kartei pruefen", Grenze::Lesen, {"pruefen", d.Datendatei}},
            {"kartei statistik --json", Grenze::KartenLesen, {"statistik", d.Datendatei, "--json"}},
            {"kartei ausleihen --ics",
             Grenze::KartenLesen,
             {"ausleihen", d.Datendatei, "--ics", verzeichnis + "/termine.ics"}},
            {"kartei export",
             Grenze::Export,
             {"export", d.Datendatei, export_, "--trenner", "tab"}},
            {"kartei import (des Exports)",
             Grenze::Import,
             {"import", export_, neu.Datendatei, "--trenner", "tab"},
             [&] { entfernen(neu); }},
            // The same card in every run: allowed as a duplicate, so each run adds it (the
            // question itself is the store operation "Dublettenfrage vor dem Sichern").
            {"kartei hinzufuegen (eine Karte)",
             Grenze::IndexKopieren,
             {"hinzufuegen", d.Datendatei, "MatchCode=Neue Karte", "Titel=Neue Karte",
              "--dublette-erlauben"}},
            {"kartei kompaktieren",
             Grenze::BeideKopieren,
             {"kompaktieren", komp.Datendatei},
             [&] {
                 const auto o = std::filesystem::copy_options::overwrite_existing;
                 std::filesystem::copy_file(d.Datendatei, komp.Datendatei, o);
                 std::filesystem::copy_file(d.Indexdatei, komp.Indexdatei, o);
                 std::filesystem::copy_file(d.Tagdatei, komp.Tagdatei, o);
                 Ausfuehren({"cat", komp.Datendatei, komp.Indexdatei});
             }},
            // A damaged index of the same size: the check lists a hundred problems and counts
            // the rest, a writer refuses at the first.
            {"kartei pruefen (Index beschädigt)",
             Grenze::Pruefen,
             {"pruefen", kaputt.Datendatei},
             [&] { BeschaedigteKarteiSchreiben(verzeichnis + "/KAPUTT", n); },
             1},
            {"kartei hinzufuegen (Index beschädigt)",
             Grenze::Pruefen,
             {"hinzufuegen", kaputt.Datendatei, "MatchCode=Neue Karte"},
             [&] { BeschaedigteKarteiSchreiben(verzeichnis + "/KAPUTT", n); },
             3},
        };
        for (const auto& b : befehle) {
            if (!nur.empty() && b.name.find(nur) == std::string::npos) {
                continue;
            }
            if (b.grenze == Grenze::Import && !std::filesystem::exists(export_)) {
                Ausfuehren({kartei, "export", d.Datendatei, export_, "--trenner", "tab"});
            }
            std::vector<std::string> argumente{kartei};
            argumente.insert(argumente.end(), b.argumente.begin(), b.argumente.end());
            const Kindlauf t = MedianKind(
                laeufe, [&] { return KommandoMessen(argumente, b.ausgang); }, b.vorbereiten);
            Zeile(n, b.name, t, grenze(b.grenze), b.grenze);
        }
        std::filesystem::remove(kopie);
        std::filesystem::remove(kopie2);
        std::filesystem::remove(export_);
        entfernen(neu);
        entfernen(komp);
        entfernen(kaputt);
        if (!behalten) {
            entfernen(d);
        }
    }
    if (katalogsaetze > 0 &&
        (nur.empty() || std::string("Katalog").find(nur) != std::string::npos)) {
        KatalogMessen(katalogsaetze, verzeichnis, behalten);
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
