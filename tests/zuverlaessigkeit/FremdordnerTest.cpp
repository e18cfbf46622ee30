// SPDX-License-Identifier: GPL-3.0-or-later
// A hostile card folder: in place of a file that the program creates, reads or writes lies a
// symbolic link to a file outside the folder (or to a name that does not exist yet), a named
// pipe or a directory. Every command must end within its time limit (a pipe must not make it
// wait for ever), must neither write through a link nor create the file a dangling link names,
// must refuse a pipe or a directory in place of a file with a message that says so (never with
// the size of a directory), and must lose no card. The table runs the real `kartei` program in
// its own process for the commands it has, and the store's operations for the files that only
// the window writes (the hand-over and undo files, the list of a MatchCode change).
//
// Links to the card files themselves are no attack but the user's own choice (a card file kept
// on another disk) and are followed; only links in place of files the program creates anew are
// refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "output/Listenuebergabe.h"
#include "search/Uebergabedatei.h"
#include "store/DateiFehler.h"
#include "store/Entfernen.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kopieren.h"
#include "store/TKartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/Programmlauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

enum class Art { Verknuepfung, VerwaisteVerknuepfung, Pipe, Verzeichnis };
constexpr Art AlleArten[] = {Art::Verknuepfung, Art::VerwaisteVerknuepfung, Art::Pipe,
                             Art::Verzeichnis};
constexpr Art KeineVerknuepfung[] = {Art::Pipe, Art::Verzeichnis};

const char* artname(Art art) {
    switch (art) {
        case Art::Verknuepfung:
            return "Verknuepfung";
        case Art::VerwaisteVerknuepfung:
            return "VerwaisteVerknuepfung";
        case Art::Pipe:
            return "Pipe";
        case Art::Verzeichnis:
            return "Verzeichnis";
    }
    return "";
}

// What the message of a refusal says about the planted file.
std::string befund(Art art) {
    return art == Art::Verknuepfung || art == Art::VerwaisteVerknuepfung
               ? "symbolische Verknüpfung"
               : "keine gewöhnliche Datei";
}

const Bytes Opferinhalt{'O', 'p', 'f', 'e', 'r', '\n'};
const std::vector<std::string> Titel{"Titel A", "Titel B", "Titel C"};

// The titles of every card of the card file K in index order.
std::vector<std::string> titelListe() {
    TKartei k;
    k.DateienSetzen({"K.KRT", "K.IDX", "K.TAG"});
    k.TagLesen();
    std::vector<std::string> titel;
    for (std::int32_t i = 0; i <= k.TagWert; ++i) {
        k.KarteLesen(i);
        titel.emplace_back(k.Karte.Text(Feld::Titel));
    }
    return titel;
}

// The folder of each row: "karten/" holds the card file K (A, B, C) and an import source and is
// the program's working folder; the victim "opfer.txt" lies beside it.
class Fremdordner : public ::testing::Test {
  protected:
    ~Fremdordner() override { ::chdir(ort_.Pfad().c_str()); }

    // A fresh folder for each row of the table.
    void neuerOrdner() {
        ASSERT_EQ(::chdir(ort_.Pfad().c_str()), 0);
        std::filesystem::remove_all("karten");
        std::filesystem::remove("neu.txt");
        std::filesystem::create_directory("karten");
        DateiSchreiben("opfer.txt", Opferinhalt);
        ASSERT_EQ(::chdir("karten"), 0);
        EinfacheKartei("K", {"A", "B", "C"});
        const std::string quelle = "MatchCode\tTitel\nX\tx\nY\ty\n";
        DateiSchreiben("quelle.txt", Bytes(quelle.begin(), quelle.end()));
        for (const char* name : {"K.KRT", "K.IDX", "K.TAG"}) {
            original_[name] = DateiLesen(name);
        }
    }

    // Puts `art` in place of `name` (a file of that name is removed first).
    void pflanzen(const std::string& name, Art art) {
        std::filesystem::remove(name);
        int r = 0;
        switch (art) {
            case Art::Verknuepfung:
                r = ::symlink("../opfer.txt", name.c_str());
                break;
            case Art::VerwaisteVerknuepfung:
                r = ::symlink("../neu.txt", name.c_str());
                break;
            case Art::Pipe:
                r = ::mkfifo(name.c_str(), 0644);
                break;
            case Art::Verzeichnis:
                r = ::mkdir(name.c_str(), 0755);
                break;
        }
        ASSERT_EQ(r, 0) << name;
    }

    // The victim is untouched, a dangling link's target was not created, and after the planted
    // file is gone (a card file's own file put back) the card file is sound and holds every card.
    void nichtsVerloren(const std::string& name) {
        EXPECT_EQ(DateiLesen("../opfer.txt"), Opferinhalt) << "durch die Verknüpfung geschrieben";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("../neu.txt")))
            << "das Ziel der verwaisten Verknüpfung wurde angelegt";
        std::filesystem::remove_all(name);
        if (original_.count(name)) {
            DateiSchreiben(name, original_.at(name));
        }
        const Pruefergebnis pruefung = KarteiPruefen({"K.KRT", "K.IDX", "K.TAG"});
        EXPECT_TRUE(pruefung.Ok()) << (pruefung.Ok() ? "" : pruefung.probleme.front());
        std::vector<std::string> titel = titelListe();
        for (const std::string& t : Titel) {
            EXPECT_NE(std::find(titel.begin(), titel.end(), t), titel.end()) << t << " verloren";
        }
    }

    Arbeitsverzeichnis ort_;
    std::map<std::string, Bytes> original_;
};

// ----- The program `kartei` -----

struct Programmfall {
    std::string name;  // planted in place of this file
    Art art;
    std::vector<std::string> befehl;
    bool abgelehnt;  // must be refused with a message about the file; else it may also succeed
};

std::vector<Programmfall> programmfaelle() {
    const std::vector<std::string> hinzufuegen{"hinzufuegen", "K.KRT", "MatchCode=Y", "Titel=t"};
    const std::vector<std::string> kompaktieren{"kompaktieren", "K.KRT"};
    const std::vector<std::string> zeigen{"zeigen", "K.KRT"};
    const std::vector<std::string> pruefen{"pruefen", "K.KRT"};
    const std::vector<std::string> import{"import", "quelle.txt", "NEU.KRT"};
    std::vector<Programmfall> faelle;
    for (const Art art : AlleArten) {
        // The list "vemo.idx" is written anew under its name: a link or pipe planted there is
        // removed, never followed, so the command may also succeed.
        faelle.push_back({"vemo.idx", art, hinzufuegen, false});
        faelle.push_back({"vemo.idx", art, import, false});
        for (const auto& befehl : {hinzufuegen, kompaktieren}) {
            faelle.push_back({"K.LCK", art, befehl, true});
            // Scratch files of the replacements: a leftover of one is cleared up by the repair
            // before the command, so the command may also succeed.
            for (const std::string& name : {Ersatzname("K.IDX"), Ersatzname("K.TAG"),
                                            Datenersatzname("K.IDX"), Ersetzungsmarke("K.IDX")}) {
                faelle.push_back({name, art, befehl, false});
            }
        }
    }
    for (const Art art : KeineVerknuepfung) {
        for (const char* name : {"K.KRT", "K.IDX", "K.TAG"}) {
            for (const auto& befehl : {zeigen, hinzufuegen, kompaktieren, pruefen}) {
                faelle.push_back({name, art, befehl, true});
            }
        }
        faelle.push_back({"quelle.txt", art, import, true});
    }
    return faelle;
}

TEST_F(Fremdordner, KarteiFolgtKeinerVerknuepfungUndWartetAufKeinePipe) {
    int zeilen = 0;
    for (const Programmfall& fall : programmfaelle()) {
        const std::string zeile =
            fall.name + " als " + artname(fall.art) + ", kartei " + fall.befehl.front();
        SCOPED_TRACE(zeile);
        neuerOrdner();
        pflanzen(fall.name, fall.art);
        Programmaufruf aufruf;
        aufruf.argumente = fall.befehl;
        aufruf.frist = std::chrono::seconds(5);
        const Programmende ende = ProgrammAusfuehren(KarteiProgramm(), aufruf);
        EXPECT_FALSE(ende.abgelaufen) << "hängt";
        EXPECT_FALSE(ende.getoetet) << "Signal " << ende.signal;
        if (fall.abgelehnt) {
            EXPECT_EQ(ende.code, 3) << ende.aus << ende.fehler;
        } else {
            EXPECT_TRUE(ende.code == 0 || ende.code == 3) << ende.code << ": " << ende.fehler;
        }
        if (ende.code != 0) {
            EXPECT_THAT(ende.fehler, HasSubstr(befund(fall.art)));
            // Refused: index and tag as they were; the data file may have taken the new card's
            // record, which no entry names.
            for (const char* datei : {"K.IDX", "K.TAG"}) {
                if (fall.name != datei) {
                    EXPECT_EQ(DateiLesen(datei), original_.at(datei)) << datei;
                }
            }
            if (fall.name != "K.KRT") {
                const Bytes daten = DateiLesen("K.KRT");
                const Bytes& vorher = original_.at("K.KRT");
                EXPECT_TRUE(daten.size() >= vorher.size() &&
                            std::equal(vorher.begin(), vorher.end(), daten.begin()));
            }
        }
        if (fall.art == Art::Verzeichnis && original_.count(fall.name)) {
            EXPECT_THAT(ende.aus + ende.fehler, Not(HasSubstr("Datensätze")))
                << "die Größe eines Verzeichnisses";
        }
        nichtsVerloren(fall.name);
        ++zeilen;
    }
    std::cout << "[ Fremdordner ] " << zeilen << " Zeilen durch das Programm kartei\n";
}

// ----- The store's operations for the window's files -----

struct Kernfall {
    std::string name;
    std::function<void(TKartei&)> befehl;
};

const std::vector<Kernfall>& kernfaelle() {
    static const std::vector<Kernfall> faelle{
        {"vemo.id_", [](TKartei& k) { MatchCodeAendern(k, "Z"); }},
        {"vemo.ueb", [](TKartei&) { SuchwortUebergeben("x"); }},
        {"vemo.lis", [](TKartei&) { AuswahlUebergeben(1); }},
        {std::string(WiederherstellungsEintragName), [](TKartei& k) { AktuelleKarteLoeschen(k); }},
        {std::string(WiederherstellungsKartenName), [](TKartei& k) { AktuelleKarteLoeschen(k); }},
    };
    return faelle;
}

TEST_F(Fremdordner, FensterdateienFolgenKeinerVerknuepfungUndWartenAufKeinePipe) {
    int zeilen = 0;
    for (const Kernfall& fall : kernfaelle()) {
        for (const Art art : AlleArten) {
            SCOPED_TRACE(fall.name + " als " + artname(art));
            neuerOrdner();
            pflanzen(fall.name, art);
            // In a child that a hang cannot stop: the alarm ends it.
            const Kindende ende = ImKindAusfuehren([&] {
                ::alarm(5);
                TKartei k;
                k.DateienSetzen({"K.KRT", "K.IDX", "K.TAG"});
                k.Position = 1;
                try {
                    fall.befehl(k);
                } catch (const DateiFehler& f) {
                    return f.Meldung().find(befund(art)) != std::string::npos ? 0 : 2;
                }
                return 1;
            });
            EXPECT_FALSE(ende.getoetet) << "hängt oder bricht ab: Signal " << ende.signal;
            EXPECT_EQ(ende.code, 0) << "1: nicht abgelehnt, 2: Meldung ohne Befund";
            nichtsVerloren(fall.name);
            ++zeilen;
        }
    }
    std::cout << "[ Fremdordner ] " << zeilen << " Zeilen durch die Operationen des Kerns\n";
}

}  // namespace
}  // namespace folian::test
