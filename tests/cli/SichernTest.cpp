// SPDX-License-Identifier: GPL-3.0-or-later
// kartei sichern: a copy of the three files byte for byte, checked and counted; an existing copy
// kept unless --ersetzen, dated subfolders, the card file's own folder refused, a damaged card
// file not put in place, planted links and FIFOs, the locks of other programs, and the real
// program backing up a card file while another process adds cards in a loop.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Sicherung.h"
#include "store/TKartei.h"
#include "tests/cli/Fremdkartei.h"
#include "tests/cli/KarteiLauf.h"
#include "tests/testhilfe/Fremdprogramm.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

const std::string Programm = KARTEI_PROGRAMM;

Kartendatei Kopie(const std::string& ordner, const std::string& basis) {
    return Kartendatei{ordner + "/" + basis};
}

void ErwarteKeineReste(const std::string& ordner) {
    for (const auto& e : std::filesystem::directory_iterator(ordner)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".kopie"), std::string::npos) << name;
        EXPECT_EQ(name.find(".LCK"), std::string::npos) << name;
    }
}

TEST_F(KarteiTest, SichernKopiertDieDreiDateienGeprueftInEinenNeuenOrdner) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"sichern", k.krt(), "sicherung/tief/unten"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus, "Gesichert in sicherung/tief/unten: 5 Karten, 2 markiert, 7 Datensätze\n");
    EXPECT_EQ(l.fehler, "");
    EXPECT_EQ(StandLesen(Kopie("sicherung/tief/unten", "FREMD")), vorher);
    EXPECT_EQ(StandLesen(k), vorher);
    ErwarteKeineReste("sicherung/tief/unten");
    // The copy is a card file of its own, with the removed cards' records.
    EXPECT_EQ(Kartei({"entfernte", "sicherung/tief/unten/FREMD.KRT"}).aus,
              Kartei({"entfernte", k.krt()}).aus);
}

TEST_F(KarteiTest, SichernErsetztEineVorhandeneKopieNurMitErsetzen) {
    const Kartendatei k = EinfacheKartei("K", {"A", "B"});
    ASSERT_EQ(Kartei({"sichern", k.krt(), "ziel"}).code, 0);
    const Dateistand alt = StandLesen(Kopie("ziel", "K"));
    ASSERT_EQ(Kartei({"hinzufuegen", k.krt(), "MatchCode=C"}).code, 0);

    Lauf l = Kartei({"sichern", k.krt(), "ziel"});
    EXPECT_EQ(l.code, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("liegt schon eine Kopie der Kartei; --ersetzen ersetzt sie"));
    EXPECT_EQ(StandLesen(Kopie("ziel", "K")), alt);
    // One file of a copy is enough to refuse.
    std::filesystem::remove("ziel/K.KRT");
    std::filesystem::remove("ziel/K.IDX");
    EXPECT_EQ(Kartei({"sichern", k.krt(), "ziel"}).code, 2);

    l = Kartei({"sichern", k.krt(), "ziel", "--ersetzen"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus, "Gesichert in ziel: 3 Karten, 0 markiert, 3 Datensätze\n");
    EXPECT_EQ(StandLesen(Kopie("ziel", "K")), StandLesen(k));
    ErwarteKeineReste("ziel");
}

TEST_F(KarteiTest, SichernMitDatumLegtEinenUnterordnerJeSicherungAn) {
    const Kartendatei k = EinfacheKartei("K", {"A"});
    const Lauf l = Kartei({"sichern", k.krt(), "verlauf/", "--datum"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_THAT(l.aus, MatchesRegex("Gesichert in verlauf/[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}: 1 "
                                    "Karten, 0 markiert, 1 Datensätze\n"));
    // Right after, within the same second or not, and with --ersetzen: a folder of its own,
    // the one the line names.
    const Lauf zweite = Kartei({"sichern", k.krt(), "verlauf/", "--datum", "--ersetzen"});
    ASSERT_EQ(zweite.code, 0) << zweite.fehler;
    EXPECT_THAT(zweite.aus,
                MatchesRegex("Gesichert in verlauf/[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}(-2)?: 1 "
                             "Karten, 0 markiert, 1 Datensätze\n"));
    EXPECT_NE(zweite.aus, l.aus);
    std::vector<std::string> ordner;
    for (const auto& e : std::filesystem::directory_iterator("verlauf")) {
        ordner.push_back(e.path().filename().string());
    }
    ASSERT_EQ(ordner.size(), 2u);
    for (const std::string& o : ordner) {
        EXPECT_EQ(StandLesen(Kopie("verlauf/" + o, "K")), StandLesen(k));
    }
}

TEST(Datumsordner, HeisstNachOrtszeitJahrMonatTagUndUhrzeit) {
    const char* vorher = std::getenv("TZ");
    const std::string alt = vorher ? vorher : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    EXPECT_EQ(Datumsordner(1798124585), "2026-12-24-160305");  // 15:03:05 UTC
    EXPECT_EQ(Datumsordner(0), "1970-01-01-010000");
    if (vorher) {
        ::setenv("TZ", alt.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST_F(KarteiTest, SichernInDenOrdnerDerKarteiWirdVerweigert) {
    const Kartendatei k = EinfacheKartei(verzeichnis.Datei("K"), {"A"});
    const Dateistand vorher = StandLesen(k);
    for (const std::string& ziel :
         {std::string("."), verzeichnis.Pfad(), verzeichnis.Pfad() + "/"}) {
        const Lauf l = Kartei({"sichern", k.krt(), ziel, "--ersetzen"});
        EXPECT_EQ(l.code, 2) << ziel;
        EXPECT_THAT(l.fehler, HasSubstr("ist der Ordner der Kartei selbst"));
    }
    EXPECT_EQ(StandLesen(k), vorher);
    ErwarteKeineReste(verzeichnis.Pfad());
}

TEST_F(KarteiTest, SichernEinerBeschaedigtenKarteiLaesstDieFruehereKopieStehen) {
    const Kartendatei k = EinfacheKartei("K", {"A", "B"});
    ASSERT_EQ(Kartei({"sichern", k.krt(), "ziel"}).code, 0);
    const Dateistand alt = StandLesen(Kopie("ziel", "K"));
    DateiSchreiben(k.tag(), Tagsatz(2));
    const Lauf l = Kartei({"sichern", k.krt(), "ziel", "--ersetzen"});
    EXPECT_EQ(l.code, 1);
    EXPECT_EQ(l.aus, "Die Tagdatei nennt 3 Karten, die Indexdatei enthält 2 Einträge.\n");
    EXPECT_THAT(l.fehler, HasSubstr("besteht die Prüfung nicht und wurde verworfen"));
    EXPECT_EQ(StandLesen(Kopie("ziel", "K")), alt);
    ErwarteKeineReste("ziel");
    EXPECT_EQ(Kartei({"sichern", "NICHTDA.KRT", "ziel2"}).code, 3);
}

TEST_F(KarteiTest, SichernSchreibtNieDurchGepflanzteVerweise) {
    const Kartendatei k = EinfacheKartei("K", {"A"});
    std::filesystem::create_directory("ziel");
    DateiSchreiben("fremd.txt", Bytes{'x'});
    // At the scratch name and at the name of the copy: both links are replaced, not followed.
    std::filesystem::create_symlink("../fremd.txt", "ziel/K.KRT.kopie");
    std::filesystem::create_symlink("../fremd.txt", "ziel/K.IDX");
    const Lauf l = Kartei({"sichern", k.krt(), "ziel", "--ersetzen"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(DateiLesen("fremd.txt"), Bytes{'x'});
    EXPECT_FALSE(std::filesystem::is_symlink("ziel/K.IDX"));
    EXPECT_EQ(StandLesen(Kopie("ziel", "K")), StandLesen(k));
    ErwarteKeineReste("ziel");
}

TEST_F(KarteiTest, SichernVerweigertEineFifoStattAufSieZuWarten) {
    const Kartendatei k = EinfacheKartei("K", {"A"});
    std::filesystem::remove(k.idx());
    ASSERT_EQ(::mkfifo(k.idx().c_str(), 0600), 0);
    const Lauf l = Kartei({"sichern", k.krt(), "ziel"});
    EXPECT_EQ(l.code, 3);
    EXPECT_THAT(l.fehler, HasSubstr("keine gewöhnliche Datei"));
    EXPECT_FALSE(std::filesystem::exists("ziel")) << "der angelegte Zielordner blieb liegen";
}

TEST_F(KarteiTest, SichernWartetAufEinenSchreiberUndVollendetSeineUnterbrocheneErsetzung) {
    const Kartendatei k = EinfacheKartei("K", {"A", "B", "C"});
    {
        const FremdeSperre schreiber(k.krt(), false);
        const Lauf l = Kartei({"sichern", k.krt(), "ziel"});
        EXPECT_EQ(l.code, 3);
        EXPECT_THAT(l.fehler, HasSubstr("gerade von einem anderen Programm geändert"));
        EXPECT_FALSE(DateiExistiert("ziel/K.KRT"));
    }
    {
        const FremdeSperre leser(k.krt(), true);
        EXPECT_EQ(Kartei({"sichern", k.krt(), "ziel"}).code, 0);
    }
    // A removal interrupted between the index and the tag: completed, then copied.
    DateiSchreiben(k.idx(), Indexbytes({{"A", 0}, {"C", 2}}));
    DateiSchreiben(k.tag() + ".neu", Tagsatz(1));
    const Lauf l = Kartei({"sichern", k.krt(), "ziel", "--ersetzen"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus, "Gesichert in ziel: 2 Karten, 0 markiert, 3 Datensätze\n");
    EXPECT_EQ(StandLesen(Kopie("ziel", "K")), StandLesen(k));
    EXPECT_FALSE(DateiExistiert(k.tag() + ".neu"));
}

// The real program backs up while another process adds cards through the store, as the window
// saves them: every copy passes the check and holds a number of cards that the card file had at
// some moment, and never a mixture.
TEST_F(KarteiTest, SicherungNebenEinemSchreiberIstImmerGanz) {
    const int start = 20;
    // The writer adds cards until the backups are done (at most this many), so that the backups
    // run beside it however fast either side is.
    const int hoechstens = 3000;
    const int sicherungenSoll = 8;
    std::vector<std::string> codes;
    for (int i = 0; i < start; ++i) {
        char b[16];
        std::snprintf(b, sizeof b, "K%03d", i * 7);
        codes.push_back(b);
    }
    const Kartendatei k = EinfacheKartei(verzeichnis.Datei("LAUF"), codes);
    const std::string halt = verzeichnis.Datei("halt");
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        TKartei kartei;
        kartei.DateienSetzen({k.krt(), k.idx(), k.tag()});
        for (int i = 0; i < hoechstens && !std::filesystem::exists(halt); ++i) {
            kartei.Karte = TKarte{};
            kartei.Karte.TextSetzen(Feld::MatchCode, "K" + std::to_string((i * 37) % 200));
            kartei.Karte.TextSetzen(Feld::Titel, "Neu " + std::to_string(i));
            for (int versuch = 0;; ++versuch) {
                try {
                    kartei.KarteHinzufuegen();
                    break;
                } catch (const std::exception&) {
                    if (versuch == 5) {
                        ::_exit(1);
                    }
                }
            }
        }
        ::_exit(0);
    }
    std::set<long> anzahlen;
    int sicherungen = 0;
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool kindLaeuft = true;
    int status = 0;
    while (sicherungen < sicherungenSoll && kindLaeuft &&
           std::chrono::steady_clock::now() < frist) {
        const auto [code, aus] = Befehlszeile(Programm + " sichern " + k.krt() + " " +
                                              verzeichnis.Datei("ziel") + " --ersetzen 2>&1");
        kindLaeuft = ::waitpid(kind, &status, WNOHANG) == 0;
        ASSERT_EQ(code, 0) << aus;
        ++sicherungen;
        const Pruefergebnis p =
            KarteiPruefen({verzeichnis.Datei("ziel/LAUF.KRT"), verzeichnis.Datei("ziel/LAUF.IDX"),
                           verzeichnis.Datei("ziel/LAUF.TAG")});
        ASSERT_TRUE(p.Ok()) << p.probleme.front();
        EXPECT_GE(p.karten, start);
        EXPECT_LE(p.karten, start + hoechstens);
        EXPECT_THAT(aus, HasSubstr(": " + std::to_string(p.karten) + " Karten"));
        if (kindLaeuft) {
            // Taken while the writer was still at work.
            anzahlen.insert(static_cast<long>(p.karten));
        }
    }
    { std::ofstream(halt).put('x'); }
    if (kindLaeuft) {
        ::waitpid(kind, &status, 0);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Pruefergebnis ende = KarteiPruefen({k.krt(), k.idx(), k.tag()});
    EXPECT_TRUE(ende.Ok());
    EXPECT_GE(ende.karten, start);
    for (const long n : anzahlen) {
        EXPECT_LE(n, ende.karten);
    }
    // The backups did run beside the adding: they saw the card file grow.
    if (kindLaeuft || sicherungen == sicherungenSoll) {
        EXPECT_GE(anzahlen.size(), 2u) << sicherungen << " Sicherungen";
    }
}

}  // namespace
}  // namespace folian::test
