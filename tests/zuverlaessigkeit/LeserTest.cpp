// SPDX-License-Identifier: GPL-3.0-or-later
// Readers beside a writer in another program: while one program adds cards and compacts the
// card file again and again, the check, the display and the export of a second program always
// see one consistent card file (they hold the card file's lock shared, the writer exclusively).
// A reader that meets the remains of a killed compaction completes it before it reads.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <sstream>
#include <thread>

#include "cli/KarteiAusfuehren.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Kompaktierung.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"

namespace folian::test {
namespace {

int kartei(const std::vector<std::string>& argumente, std::string* ausgabe = nullptr) {
    std::ostringstream aus;
    std::ostringstream fehler;
    const int code = cli::KarteiAusfuehren(argumente, aus, fehler);
    if (ausgabe) {
        *ausgabe = aus.str() + fehler.str();
    }
    return code;
}

TEST(Leser, SehenNebenKompaktierungenStetsEineHeileKartei) {
    Arbeitsverzeichnis verzeichnis;
    const Kartendatei k{verzeichnis.Datei("KARTEI")};
    AusgangskarteiSchreiben(AusgangskarteiBauen(20), k);
    constexpr int Runden = 25;
    NebenlaeufigesKind schreiber([&] {
        for (int i = 0; i < Runden; ++i) {
            TKartei kartei;
            kartei.DateienSetzen({k.krt(), k.idx(), k.tag()});
            kartei.Karte = TKarte{};
            kartei.Karte.TextSetzen(Feld::MatchCode, "A" + std::to_string(100 + i));
            kartei.KarteHinzufuegen();  // a new record behind the others: no longer compact
            KarteiKompaktieren(kartei.Dateien());
            // A pause as between two commands of a user, so the readers get their turn (the
            // lock is not fair: a program that takes it again at once may keep it).
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 0;
    });
    int lesungen = 0;
    int fehler = 0;
    std::string letzte;
    for (; lesungen < 60; ++lesungen) {
        std::string ausgabe;
        const int pruefen = kartei({"pruefen", k.krt()}, &ausgabe);
        if (pruefen != 0) {
            ++fehler;
            letzte = ausgabe;
        }
        const int zeigen = kartei({"zeigen", k.krt(), "--json"}, &ausgabe);
        if (zeigen != 0) {
            ++fehler;
            letzte = ausgabe;
        }
    }
    EXPECT_EQ(schreiber.Warten().code, 0);
    EXPECT_EQ(fehler, 0) << letzte;
    EXPECT_TRUE(KarteiPruefen({k.krt(), k.idx(), k.tag()}).Ok());
}

// A compaction killed between its two renames leaves the new data file beside the old index;
// every reader completes the compaction first and shows the cards as they are.
TEST(Leser, VollendenEineUnterbrocheneKompaktierungVorDemLesen) {
    Arbeitsverzeichnis verzeichnis;
    const Kartendatei k{verzeichnis.Datei("KARTEI")};
    const Ausgangskartei ausgang = AusgangskarteiBauen(2);
    for (const char* befehl : {"zeigen", "pruefen", "suche", "export"}) {
        AusgangskarteiSchreiben(ausgang, k);
        std::string vorher;
        ASSERT_EQ(kartei({"zeigen", k.krt(), "--json"}, &vorher), 0);
        // What a kill between the compaction's two renames leaves: the new data file in place,
        // the old index beside it, the new index as its scratch file and the commit mark.
        KarteiKompaktieren({k.krt(), k.idx(), k.tag()});
        const Bytes neuesIdx = DateiLesen(k.idx());
        const Bytes neueKrt = DateiLesen(k.krt());
        AusgangskarteiSchreiben(ausgang, k);
        DateiSchreiben(k.krt(), neueKrt);
        DateiSchreiben(k.idx() + ".neu", neuesIdx);
        DateiSchreiben(Ersetzungsmarke(k.idx()),
                       Bytes{'K', 'A', 'R', 'T', 'E', 'I', '.', 'K', 'R', 'T', '\n'});
        std::vector<std::string> aufruf{befehl, k.krt()};
        if (std::string(befehl) == "zeigen") {
            aufruf.push_back("--json");
        } else if (std::string(befehl) == "suche") {
            aufruf.push_back(Suchbegriff);
        } else if (std::string(befehl) == "export") {
            aufruf = {"export", k.krt(), verzeichnis.Datei("x.asc"), "--trenner", "tab"};
        }
        std::string ausgabe;
        EXPECT_EQ(kartei(aufruf, &ausgabe), 0) << befehl << ": " << ausgabe;
        EXPECT_FALSE(ErsetzungLiegtVor(k.idx(), k.tag())) << befehl;
        EXPECT_TRUE(KarteiPruefen({k.krt(), k.idx(), k.tag()}).Ok()) << befehl;
        std::string nachher;
        ASSERT_EQ(kartei({"zeigen", k.krt(), "--json"}, &nachher), 0);
        EXPECT_EQ(nachher, vorher) << befehl;
    }
}

}  // namespace
}  // namespace folian::test
