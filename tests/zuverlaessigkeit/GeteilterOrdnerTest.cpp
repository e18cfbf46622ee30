// SPDX-License-Identifier: GPL-3.0-or-later
// A card file in a folder that several machines share. Two or more sshfs mounts of one folder of
// an ssh server of the test's own stand for the machines, with and without caching: writers on
// both sides with readers beside them lose no card and leave no card file that the check
// rejects, and every refusal names what holds the card file; a writer killed while it holds the
// lock on one side does not hold up the other. Beside them, on a local folder that counts as
// shared: a writer that does not see the card file's files in one state is refused before it
// writes anything. FOLIAN_ALLE_ABBRUCHSTELLEN=1 runs the loops longer and kills at every file
// operation of an addition.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "store/DateiFehler.h"
#include "store/Entfernen.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Ordnerart.h"
#include "store/Stoerung.h"
#include "store/TKartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/Programmlauf.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"
#include "tests/zuverlaessigkeit/Sshfsfreigabe.h"

namespace folian::test {
namespace {

namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

Programmende kartei(const std::vector<std::string>& argumente) {
    Programmaufruf aufruf;
    aufruf.argumente = argumente;
    aufruf.frist = std::chrono::milliseconds(60000);
    return ProgrammAusfuehren(KarteiProgramm(), aufruf);
}

// The MatchCodes of the card file as `kartei zeigen` lists them.
std::multiset<std::string> matchCodes(const std::string& krt) {
    std::multiset<std::string> codes;
    std::istringstream zeilen(kartei({"zeigen", krt}).aus);
    for (std::string zeile; std::getline(zeilen, zeile);) {
        if (zeile.rfind("MatchCode: ", 0) == 0) {
            codes.insert(zeile.substr(11));
        }
    }
    return codes;
}

// Everything in the folder but the card file's own three files and its lock file.
std::vector<std::string> reste(const std::string& ordner, const std::string& basis) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(ordner)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(basis + ".", 0) != 0 || (name != basis + ".KRT" && name != basis + ".IDX" &&
                                                name != basis + ".TAG" && name != basis + ".LCK")) {
            r.push_back(name);
        }
    }
    return r;
}

// What the commands of a mix found: successful additions, refusals, and anything else.
struct Ausgang {
    std::mutex m;
    std::vector<std::string> hinzugefuegt;
    int abgewiesen = 0;
    std::vector<std::string> ohneHalter;  // refusals that do not say what holds the card file
    std::vector<std::string> sonstige;    // failures of another kind

    void melden(const std::vector<std::string>& befehl, const Programmende& e) {
        const std::lock_guard g(m);
        if (e.code == 0) {
            if (befehl[0] == "hinzufuegen") {
                hinzugefuegt.push_back(befehl[2].substr(10));  // "MatchCode=..."
            }
            return;
        }
        if (e.code == 3 && e.fehler.find("Die Kartei wird gerade von einem anderen Programm "
                                         "geändert") != std::string::npos) {
            ++abgewiesen;
            if (e.fehler.find("Sie wird gerade auf ") == std::string::npos) {
                ohneHalter.push_back(e.fehler);
            }
            return;
        }
        sonstige.push_back(befehl[0] + ": " + std::to_string(e.code) + " " + e.fehler);
    }
};

class Sshfs : public ::testing::Test {
  protected:
    // Mounts: without caching (twice), sshfs's default caching, and contents kept across
    // opens with attributes kept for a minute.
    Sshfs()
        : freigabe({{"cache=no"},
                    {"cache=no"},
                    {},
                    {"kernel_cache", "attr_timeout=60", "entry_timeout=60", "cache_timeout=60"}}) {}
    void SetUp() override {
        if (!freigabe.Bereit()) {
            GTEST_SKIP() << "Ohne geteilten Ordner über sshfs: " << freigabe.Grund();
        }
    }
    std::string auf(std::size_t rechner, const std::string& datei) const {
        return freigabe.Einbindung(rechner) + "/" + datei;
    }

    // Writers on the mounts `a` and `b` (each `anzahl` additions or, in the long run, for a
    // minute), readers beside each; then the card file must hold every card reported added.
    void mischen(std::size_t a, std::size_t b, const std::string& basis) {
        SCOPED_TRACE(basis);
        const std::string krt = basis + ".KRT";
        ASSERT_EQ(kartei({"hinzufuegen", auf(a, krt), "MatchCode=Anfang"}).code, 0);
        const bool lang = AlleStellen();
        const int anzahl = lang ? 1000000 : 12;
        const auto ende = Uhr::now() + std::chrono::seconds(lang ? 60 : 600);
        std::atomic<int> schreibend{2};
        Ausgang ausgang;
        std::vector<std::thread> laeufe;
        for (const std::size_t rechner : {a, b}) {
            laeufe.emplace_back([&, rechner] {
                for (int i = 0; i < anzahl && Uhr::now() < ende; ++i) {
                    const std::vector<std::string> befehl{
                        "hinzufuegen", auf(rechner, krt),
                        "MatchCode=R" + std::to_string(rechner) + "-" + std::to_string(i),
                        "Titel=geteilt " + std::to_string(rechner) + "-" + std::to_string(i)};
                    ausgang.melden(befehl, kartei(befehl));
                }
                --schreibend;
            });
            for (const char* lesen : {"zeigen", "pruefen"}) {
                laeufe.emplace_back([&, rechner, lesen] {
                    while (schreibend > 0) {
                        const std::vector<std::string> befehl{lesen, auf(rechner, krt)};
                        ausgang.melden(befehl, kartei(befehl));
                    }
                });
            }
        }
        for (std::thread& t : laeufe) {
            t.join();
        }
        const Programmende pruefung = kartei({"pruefen", freigabe.Freigabe() + "/" + krt});
        EXPECT_EQ(pruefung.code, 0) << pruefung.aus << pruefung.fehler;
        const auto codes = matchCodes(freigabe.Freigabe() + "/" + krt);
        EXPECT_EQ(codes.size(), ausgang.hinzugefuegt.size() + 1);
        for (const std::string& code : ausgang.hinzugefuegt) {
            EXPECT_EQ(codes.count(code), 1u) << "verloren: " << code;
        }
        EXPECT_TRUE(ausgang.ohneHalter.empty()) << ausgang.ohneHalter.front();
        EXPECT_TRUE(ausgang.sonstige.empty()) << ausgang.sonstige.front();
        EXPECT_TRUE(reste(freigabe.Freigabe(), basis).empty());
        std::cout << basis << ": " << ausgang.hinzugefuegt.size() << " Karten hinzugefügt, "
                  << ausgang.abgewiesen << " Befehle abgewiesen (mit Halter)\n";
    }

    Arbeitsverzeichnis arbeit;
    Sshfsfreigabe freigabe;
};

TEST_F(Sshfs, DieEinbindungenSindGeteilteOrdner) {
    for (std::size_t i = 0; i < 4; ++i) {
        const Ordnerart art = OrdnerartBestimmen(auf(i, "K.KRT"));
        EXPECT_EQ(art.verfahren, Sperrverfahren::Sperrdateien) << art.dateisystem;
        EXPECT_TRUE(art.geteilt);
        EXPECT_TRUE(art.schreiberSicherGetrennt);
        EXPECT_EQ(DateisystemAnzeigename(art), "sshfs");
    }
}

TEST_F(Sshfs, ZweiRechnerOhneZwischenspeicher) {
    mischen(0, 1, "OHNE");
}

TEST_F(Sshfs, RechnerMitUndOhneZwischenspeicher) {
    mischen(0, 2, "MIT");
}

TEST_F(Sshfs, RechnerMitBehaltenenInhaltenUndAngaben) {
    mischen(2, 3, "BEHALTEN");
}

// A writer on one machine that dies holding the lock (killed, or at a file operation in the
// middle of an addition) leaves its lock file behind; a writer on the other machine takes it over
// (its process is gone), completes or rolls back what the dead one left, and adds its card.
TEST_F(Sshfs, AbgestuerzterSchreiberHaeltDenAnderenRechnerNichtAuf) {
    const std::string krt = "ABSTURZ.KRT";
    ASSERT_EQ(kartei({"hinzufuegen", auf(0, krt), "MatchCode=Anfang"}).code, 0);
    const Kindende gehalten = ImKindAusfuehren([&] {
        new Kartensperre(auf(0, krt));
        ::raise(SIGKILL);
        return 0;
    });
    ASSERT_TRUE(gehalten.getoetet);
    EXPECT_TRUE(fs::exists(freigabe.Freigabe() + "/ABSTURZ.LCK.schreiber"));
    const auto anfang = Uhr::now();
    Programmende e = kartei({"hinzufuegen", auf(1, krt), "MatchCode=Danach"});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_LT(Uhr::now() - anfang, std::chrono::seconds(2));
    EXPECT_FALSE(fs::exists(freigabe.Freigabe() + "/ABSTURZ.LCK.schreiber"));

    // How many file operations an addition makes on the mount.
    long operationen = 0;
    {
        TKartei k;
        k.DateienSetzen(NamenAusDatendatei(auf(0, krt)));
        k.Karte.TextSetzen(Feld::MatchCode, "Zaehlung");
        Dateisystem::ZaehlerZuruecksetzen();
        k.KarteHinzufuegen();
        operationen = Dateisystem::Operationen();
    }
    const std::vector<long> stellen = Stellen(operationen, 1000, 8);
    int karten = 3;
    for (const long n : stellen) {
        SCOPED_TRACE("getötet vor Operation " + std::to_string(n));
        const Kindende tot = ImKindAusfuehren([&] {
            TKartei k;
            k.DateienSetzen(NamenAusDatendatei(auf(0, krt)));
            k.Karte.TextSetzen(Feld::MatchCode, "Tot " + std::to_string(n));
            Stoerung s;
            s.todBei = n;
            Dateisystem::StoerungSetzen(s);
            k.KarteHinzufuegen();
            return 0;
        });
        const bool mitKarte = !tot.getoetet;
        e = kartei({"hinzufuegen", auf(1, krt), "MatchCode=Nach " + std::to_string(n)});
        ASSERT_EQ(e.code, 0) << e.fehler;
        const Programmende pruefung = kartei({"pruefen", freigabe.Freigabe() + "/" + krt});
        ASSERT_EQ(pruefung.code, 0) << pruefung.aus << pruefung.fehler;
        const auto codes = matchCodes(freigabe.Freigabe() + "/" + krt);
        karten += 1 + (mitKarte ? 1 : 0);
        // A killed addition may have come through to its end, or not at all.
        EXPECT_TRUE(codes.size() == static_cast<std::size_t>(karten) ||
                    (!mitKarte && codes.size() == static_cast<std::size_t>(karten + 1)));
        karten = static_cast<int>(codes.size());
        EXPECT_EQ(codes.count("Nach " + std::to_string(n)), 1u);
    }
    EXPECT_TRUE(reste(freigabe.Freigabe(), "ABSTURZ").empty());
}

// On a folder that counts as shared: a writer that sees a tag value that its index does not
// hold (as a mount that keeps an old size shows another machine's change) asks again for a
// moment and then refuses, before anything is written; a disagreement that clears up meanwhile
// holds nothing up. Readers and the erasing of the card file are not refused by it.
class UnstimmigeAnsicht : public ::testing::Test {
  protected:
    void SetUp() override {
        Ordnerart art;
        art.verfahren = Sperrverfahren::Sperrdateien;
        art.geteilt = true;
        art.schreiberSicherGetrennt = false;
        art.dateisystem = "fuse.sshfs";
        OrdnerartVorgeben(art);
        AusgangskarteiSchreiben(AusgangskarteiBauen(3), datei);
    }
    void TearDown() override { OrdnerartVorgeben(std::nullopt); }

    TKartei geoeffnet() const {
        TKartei k;
        k.DateienSetzen({datei.krt(), datei.idx(), datei.tag()});
        k.Karte.TextSetzen(Feld::MatchCode, "neu");
        return k;
    }

    Arbeitsverzeichnis verzeichnis;
    Kartendatei datei{verzeichnis.Datei("K")};
};

TEST_F(UnstimmigeAnsicht, SchreiberLehntAbOhneZuSchreiben) {
    DateiSchreiben(datei.tag(), Tagsatz(3));  // four cards named, three in the index
    const Bytes krt = DateiLesen(datei.krt());
    const Bytes idx = DateiLesen(datei.idx());
    TKartei k = geoeffnet();
    const auto anfang = Uhr::now();
    try {
        k.KarteHinzufuegen();
        ADD_FAILURE() << "in eine unstimmige Kartei geschrieben";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::AnsichtVeraltet);
        EXPECT_NE(f.Meldung().find("Die Tagdatei nennt 4 Karten, die Indexdatei ist 165 Bytes "
                                   "groß (3 Einträge)"),
                  std::string::npos)
            << f.Meldung();
        EXPECT_NE(f.Meldung().find("geteilten Ordner (sshfs)"), std::string::npos);
        EXPECT_NE(f.Meldung().find("-o cache=no"), std::string::npos);
    }
    EXPECT_GE(Uhr::now() - anfang, std::chrono::milliseconds(1400));
    EXPECT_EQ(DateiLesen(datei.krt()), krt);
    EXPECT_EQ(DateiLesen(datei.idx()), idx);
    // A reader goes on to its own checks.
    EXPECT_NO_THROW(Lesesperre{k.Dateien()});
    // A damaged card file may still be erased.
    EXPECT_NO_THROW(KarteiLoeschen(k.Dateien()));
    EXPECT_FALSE(DateiExistiert(datei.krt()));
}

TEST_F(UnstimmigeAnsicht, VoruebergehendeUnstimmigkeitHaeltNichtAuf) {
    const Bytes tag = DateiLesen(datei.tag());
    DateiSchreiben(datei.tag(), Tagsatz(3));
    std::thread richtig([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        DateiSchreiben(datei.tag(), tag);
    });
    TKartei k = geoeffnet();
    EXPECT_NO_THROW(k.KarteHinzufuegen());
    richtig.join();
    EXPECT_TRUE(KarteiPruefen(k.Dateien()).Ok());
}

}  // namespace
}  // namespace folian::test
