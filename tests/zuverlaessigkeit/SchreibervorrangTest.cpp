// SPDX-License-Identifier: GPL-3.0-or-later
// A program that adds cards beside programs that read the same large card file all the time
// (two searching, two checking it, each in a loop): the readers always overlap, and yet no
// addition is refused, since a waiting writer goes first. With FOLIAN_ALLE_ABBRUCHSTELLEN=1 the
// mix runs for two minutes, with compactions among the additions.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/zuverlaessigkeit/Programmlauf.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"

namespace folian::test {
namespace {

using Uhr = std::chrono::steady_clock;

Programmende kartei(const Arbeitsverzeichnis& ordner, std::vector<std::string> argumente) {
    Programmaufruf aufruf;
    aufruf.argumente = std::move(argumente);
    aufruf.ordner = ordner.Pfad();
    aufruf.frist = std::chrono::milliseconds(60000);
    return ProgrammAusfuehren(KarteiProgramm(), aufruf);
}

// A card file of `karten` cards in shuffled MatchCode order, imported by the program itself.
void grosseKarteiAnlegen(const Arbeitsverzeichnis& ordner, int karten) {
    {
        std::ofstream quelle(ordner.Datei("quelle.txt"));
        quelle << "MatchCode\tTitel\tAutor\n";
        unsigned zufall = 12345;
        for (int i = 0; i < karten; ++i) {
            zufall = zufall * 1103515245u + 12345u;
            quelle << "K" << (zufall % 1000000) << "\tTitel " << i << "\tAutor " << i % 977 << "\n";
        }
    }
    const Programmende ende = kartei(ordner, {"import", "quelle.txt", "GROSS.KRT"});
    ASSERT_EQ(ende.code, 0) << ende.fehler;
}

TEST(Schreibervorrang, HinzufuegenNebenVierLesernWirdNieAbgewiesen) {
    Arbeitsverzeichnis ordner;
    grosseKarteiAnlegen(ordner, 100000);
    const bool lang = AlleStellen();
    const auto dauer = std::chrono::seconds(lang ? 120 : 0);
    const int mindestens = lang ? 0 : 12;

    std::atomic<bool> fertig{false};
    std::atomic<int> lesefehler{0};
    std::string letzterLesefehler;
    std::vector<std::thread> leser;
    const std::vector<std::vector<std::string>> lesebefehle = {
        {"suche", "GROSS.KRT", "Autor 5", "--feld", "autor"},
        {"suche", "GROSS.KRT", "Titel 7"},
        {"pruefen", "GROSS.KRT"},
        {"pruefen", "GROSS.KRT"},
    };
    for (const auto& befehl : lesebefehle) {
        leser.emplace_back([&, befehl] {
            while (!fertig) {
                const Programmende e = kartei(ordner, befehl);
                if (e.code != 0) {
                    ++lesefehler;
                    letzterLesefehler = e.fehler;
                }
            }
        });
    }
    // The readers overlap from here on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int hinzugefuegt = 0;
    int kompaktiert = 0;
    int abgewiesen = 0;
    std::string letzteAbweisung;
    const auto ende = Uhr::now() + dauer;
    for (int i = 0; i < mindestens || Uhr::now() < ende; ++i) {
        const bool kompaktieren = lang && i % 6 == 5;
        const Programmende e =
            kompaktieren
                ? kartei(ordner, {"kompaktieren", "GROSS.KRT"})
                : kartei(ordner, {"hinzufuegen", "GROSS.KRT", "MatchCode=Neu " + std::to_string(i),
                                  "Titel=neu " + std::to_string(i)});
        if (e.code == 0) {
            (kompaktieren ? kompaktiert : hinzugefuegt) += 1;
        } else {
            ++abgewiesen;
            letzteAbweisung = e.fehler;
        }
    }
    fertig = true;
    for (std::thread& t : leser) {
        t.join();
    }
    EXPECT_EQ(abgewiesen, 0) << letzteAbweisung;
    EXPECT_EQ(lesefehler.load(), 0) << letzterLesefehler;
    const Programmende pruefung = kartei(ordner, {"pruefen", "GROSS.KRT"});
    EXPECT_EQ(pruefung.code, 0) << pruefung.aus << pruefung.fehler;
    EXPECT_NE(pruefung.aus.find(std::to_string(100000 + hinzugefuegt) + " Karten"),
              std::string::npos)
        << pruefung.aus;
    std::cout << hinzugefuegt << " Karten hinzugefügt, " << kompaktiert
              << " Mal kompaktiert, neben vier Lesern in Schleifen\n";
}

}  // namespace
}  // namespace folian::test
