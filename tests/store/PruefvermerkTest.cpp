// SPDX-License-Identifier: GPL-3.0-or-later
// The note of card files found sound: when it applies, when any change ends it, that a card
// file damaged right behind an addition is still refused at the next one, and that a note that
// could lie is never trusted: every number of it matters, only the user's own note file counts,
// only file systems that keep their own times of change are noted, and what the note is trusted
// for is checked against the files before a card is written by it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Kartenpruefung.h"
#include "store/Pruefvermerk.h"
#include "store/Saetze.h"
#include "store/Stoerung.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;

class Pruefvermerk : public test::StoreTest {
  protected:
    void SetUp() override {
        const char* alt = std::getenv("XDG_CACHE_HOME");
        altesCache_ = alt ? std::optional<std::string>(alt) : std::nullopt;
        ::setenv("XDG_CACHE_HOME", Pfad("cache").c_str(), 1);
        // Notes need times of change finer than a second, which not every file system keeps.
        test::DateiSchreiben(Pfad("uhr"), {1});
        const auto zustand = Dateisystem::Zustand(Pfad("uhr"));
        if (!zustand || zustand->umgestellt % 1'000'000'000 == 0) {
            GTEST_SKIP() << "Das Dateisystem hält keine Bruchteile von Sekunden fest.";
        }
    }
    void TearDown() override {
        Dateisystem::DateisystemartenVergessen();
        Dateisystem::StoerungAufheben();
        Dateisystem::ProtokollSetzen(nullptr);
        if (altesCache_) {
            ::setenv("XDG_CACHE_HOME", altesCache_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CACHE_HOME");
        }
    }
    // Adds a card with this MatchCode to the card file in memory.
    void hinzufuegen(const std::string& matchCode) {
        kartei.Karte = TKarte{};
        kartei.Karte.TextSetzen(Feld::MatchCode, matchCode);
        if (kartei.TagdateiVorhanden()) {
            kartei.KarteHinzufuegen();
        } else {
            kartei.ErsteKarteAnlegen();
        }
    }
    std::string vermerkdatei() const { return Pfad("cache") + "/folian/pruefvermerke"; }
    // The numbers of the note's line for a card file (the first line names the format).
    std::vector<std::int64_t> vermerkzahlen() const {
        std::ifstream ein(vermerkdatei());
        std::string zeile;
        std::getline(ein, zeile);
        std::getline(ein, zeile);
        std::istringstream zahlen(zeile);
        std::vector<std::int64_t> z;
        for (std::int64_t n = 0; zahlen >> n;) {
            z.push_back(n);
        }
        return z;
    }
    void vermerkzahlenSchreiben(const std::vector<std::int64_t>& z) const {
        std::string zeile = "folian-pruefvermerk-3\n";
        for (const std::int64_t n : z) {
            zeile += std::to_string(n) + ' ';
        }
        zeile.back() = '\n';
        test::DateiSchreiben(vermerkdatei(), Bytes(zeile.begin(), zeile.end()));
        ::chmod(vermerkdatei().c_str(), 0600);
    }
    // A card file of five cards, records 0 to 4, and a sixth record of a removed card.
    test::Kartendatei fuenfKarten() {
        std::vector<Bytes> saetze;
        std::vector<std::pair<std::string, std::int32_t>> index;
        for (const char c : std::string("bdfhj")) {
            const std::string mc(1, c);
            saetze.push_back(test::Kartensatz(0, {{"MatchCode", mc}, {"Titel", "Buch " + mc}}));
            index.emplace_back(mc, static_cast<std::int32_t>(index.size()));
        }
        saetze.push_back(test::Kartensatz(0, {{"MatchCode", "weg"}}));
        const test::Kartendatei k = test::KarteiSchreiben(Pfad("K"), saetze, index, 4);
        Oeffnen(k);
        return k;
    }

  private:
    std::optional<std::string> altesCache_;
};

TEST_F(Pruefvermerk, GiltNachDemHinzufuegenUndEndetMitJederAenderung) {
    const test::Kartendatei k = test::KarteiSchreiben(
        Pfad("K"), {test::Kartensatz(0, {{"MatchCode", "b"}})}, {{"b", 0}}, 0);
    Oeffnen(k);
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien())) << "von einem anderen Programm geschrieben";
    hinzufuegen("a");
    EXPECT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    hinzufuegen("c");
    ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    // With the note goes the range of record numbers: records 0 (b), 1 (a) and 2 (c).
    EXPECT_EQ(AlsGesundVermerkt(kartei.Dateien())->kleinste, 0);
    EXPECT_EQ(AlsGesundVermerkt(kartei.Dateien())->groesste, 2);
    EXPECT_EQ(kartei.Position, 2);  // a, b, c

    // The same bytes written again, into each file in turn: the note no longer applies.
    for (const std::string& datei : {k.krt(), k.idx(), k.tag()}) {
        hinzufuegen("d" + datei.substr(datei.size() - 3));
        ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
        test::DateiSchreiben(datei, test::DateiLesen(datei));
        EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien())) << datei;
    }
    // A change through the card store that is no addition ends it too.
    hinzufuegen("e");
    ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    kartei.Position = 0;
    kartei.KarteLesen(0);
    kartei.KarteSchreiben();
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
}

TEST_F(Pruefvermerk, SchadenGleichNachDemHinzufuegenWirdBeimNaechstenAbgelehnt) {
    // Damage written within the same moment as the last addition, without changing a size: the
    // next addition still checks the card file and refuses it.
    const test::Kartendatei k{Pfad("K")};
    Oeffnen(k);
    hinzufuegen("a");
    for (int runde = 0; runde < 20; ++runde) {
        hinzufuegen("b" + std::to_string(runde));
        ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
        const test::Karteistand vorher = test::StandLesen(k);
        Bytes daten = test::DateiLesen(k.krt());
        const std::uint8_t alt = daten[581];
        daten[581] = 9;  // Jahr of record 0, maximum 4
        {
            std::fstream f(k.krt(), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(581);
            f.put(static_cast<char>(9));
        }
        kartei.Karte = TKarte{};
        kartei.Karte.TextSetzen(Feld::MatchCode, "z");
        EXPECT_EQ(test::Fehlercode([&] { kartei.KarteHinzufuegen(); }),
                  Fehlercode::KarteiBeschaedigt)
            << "Runde " << runde;
        EXPECT_EQ(test::DateiLesen(k.krt()), daten);
        daten[581] = alt;
        test::StandSchreiben(k, test::Stand(daten, vorher.idx, vorher.tag));
    }
}

TEST_F(Pruefvermerk, FremdeOderFehlendeVermerkeHeissenVollePruefung) {
    const test::Kartendatei k{Pfad("K")};
    Oeffnen(k);
    hinzufuegen("a");
    ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    const Bytes inhalt = test::DateiLesen(vermerkdatei());

    // Another format's first line, cut lines, garbage: nothing applies, adding still works.
    for (const std::string& fremd :
         {std::string("anderes-format\n"), std::string(inhalt.begin(), inhalt.begin() + 30),
          std::string("\0\0\0\n", 4)}) {
        test::DateiSchreiben(vermerkdatei(), Bytes(fremd.begin(), fremd.end()));
        EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
    }
    // A scratch file that a program killed before its rename left behind goes at the next note;
    // one of a program still running stays.
    const std::string tot = vermerkdatei() + ".neu-4194303";
    const std::string lebt = vermerkdatei() + ".neu-" + std::to_string(::getppid());
    test::DateiSchreiben(tot, {1});
    test::DateiSchreiben(lebt, {1});
    hinzufuegen("b");
    EXPECT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    EXPECT_FALSE(test::DateiExistiert(tot));
    EXPECT_TRUE(test::DateiExistiert(lebt));

    // No place for notes (the cache folder is a file): adding works, nothing is noted.
    test::DateiSchreiben(Pfad("keinordner"), {1});
    ::setenv("XDG_CACHE_HOME", Pfad("keinordner").c_str(), 1);
    hinzufuegen("c");
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
    EXPECT_EQ(kartei.TagWert, 2);
}

TEST_F(Pruefvermerk, HaeltHoechstensZweiunddreissigKarteien) {
    for (int i = 0; i < 40; ++i) {
        const test::Kartendatei k{Pfad("K" + std::to_string(i))};
        Oeffnen(k);
        hinzufuegen("a");
    }
    std::ifstream ein(vermerkdatei());
    int zeilen = 0;
    for (std::string z; std::getline(ein, z);) {
        ++zeilen;
    }
    EXPECT_EQ(zeilen, 1 + 32);
    Oeffnen(test::Kartendatei{Pfad("K39")});
    EXPECT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    Oeffnen(test::Kartendatei{Pfad("K0")});
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
}

// Every one of the note's numbers matters on its own: for each of the three files its device,
// inode, size, time of change of contents and of the inode, each differing alone between the
// file and the note (whether the file or the note has it otherwise), and the version of the
// check's rules.
TEST_F(Pruefvermerk, JedeZahlDesVermerksZaehltFuerSich) {
    const test::Kartendatei k{Pfad("K")};
    Oeffnen(k);
    hinzufuegen("a");
    hinzufuegen("b");
    ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    const std::vector<std::int64_t> echt = vermerkzahlen();
    ASSERT_EQ(echt.size(), 1u + 3 * 5 + 3);
    EXPECT_EQ(echt[0], Pruefregelfassung);
    const char* namen[] = {"Gerät", "Knoten", "Größe", "Inhaltszeit", "Inodezeit"};
    const std::string dateien[] = {k.krt(), k.idx(), k.tag()};
    const auto wo = [&](std::size_t i) {
        return i == 0 ? std::string("Fassung der Prüfregeln")
                      : dateien[(i - 1) / 5] + " " + namen[(i - 1) % 5];
    };
    for (std::size_t i = 1; i < 16; ++i) {
        Dateisystem::Dateizustand abweichung;
        std::int64_t* zahlen[] = {nullptr, nullptr, &abweichung.groesse, &abweichung.geaendert,
                                  &abweichung.umgestellt};
        const std::size_t feld = (i - 1) % 5;
        if (feld == 0) {
            abweichung.kennung.geraet = 1;
        } else if (feld == 1) {
            abweichung.kennung.knoten = 1;
        } else {
            *zahlen[feld] = 1;
        }
        Dateisystem::ZustandVerschieben(dateien[(i - 1) / 5], abweichung);
        EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien())) << "Datei anders: " << wo(i);
        Dateisystem::DateisystemartenVergessen();
    }
    for (std::size_t i = 0; i < 16; ++i) {
        for (const std::int64_t abstand : {-1, 1}) {
            std::vector<std::int64_t> anders = echt;
            anders[i] += abstand;
            vermerkzahlenSchreiben(anders);
            EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()))
                << "Vermerk anders: " << wo(i) << " um " << abstand;
        }
    }
    vermerkzahlenSchreiben(echt);
    EXPECT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
}

// A change of the same size with the time of change of contents set back (dd conv=notrunc and
// touch -d, cp -p from a backup): only the inode's time tells it, for each of the three files.
TEST_F(Pruefvermerk, GleichGrosseAenderungMitZurueckgesetzterZeitEndetIhn) {
    const test::Kartendatei k{Pfad("K")};
    Oeffnen(k);
    hinzufuegen("a");
    for (const std::string& datei : {k.krt(), k.idx(), k.tag()}) {
        hinzufuegen("b" + datei.substr(datei.size() - 3));
        ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
        struct stat vorher {};
        ASSERT_EQ(::stat(datei.c_str(), &vorher), 0);
        Bytes bytes = test::DateiLesen(datei);
        bytes[bytes.size() - 1] ^= 1;
        test::DateiSchreiben(datei, bytes);
        bytes[bytes.size() - 1] ^= 1;
        test::DateiSchreiben(datei, bytes);
        const timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, datei.c_str(), zeiten, 0), 0);
        const auto zustand = Dateisystem::Zustand(datei);
        ASSERT_EQ(zustand->groesse, vorher.st_size);
        ASSERT_EQ(zustand->geaendert,
                  vorher.st_mtim.tv_sec * 1'000'000'000 + vorher.st_mtim.tv_nsec);
        EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien())) << datei;
    }
}

// Only the user's own note in the user's own folder, writable by nobody else, is trusted; into
// a folder that is not, nothing is written.
TEST_F(Pruefvermerk, NurEinEigenerGeschuetzterVermerkGilt) {
    const test::Kartendatei k{Pfad("K")};
    Oeffnen(k);
    hinzufuegen("a");
    ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    const std::string datei = vermerkdatei();
    const std::string ordner = Pfad("cache") + "/folian";
    const bool superuser = ::geteuid() == 0;
    struct Fall {
        const char* name;
        std::function<void()> anrichten;
        std::function<void()> aufheben;
        bool nurSuperuser;
    };
    const std::vector<Fall> faelle{
        {"Datei für die Gruppe beschreibbar", [&] { ::chmod(datei.c_str(), 0620); },
         [&] { ::chmod(datei.c_str(), 0600); }, false},
        {"Datei für alle beschreibbar", [&] { ::chmod(datei.c_str(), 0602); },
         [&] { ::chmod(datei.c_str(), 0600); }, false},
        {"Ordner für die Gruppe beschreibbar", [&] { ::chmod(ordner.c_str(), 0770); },
         [&] { ::chmod(ordner.c_str(), 0700); }, false},
        {"Ordner für alle beschreibbar", [&] { ::chmod(ordner.c_str(), 0703); },
         [&] { ::chmod(ordner.c_str(), 0700); }, false},
        {"Datei gehört einem anderen", [&] { (void)!::chown(datei.c_str(), 65534, 65534); },
         [&] { (void)!::chown(datei.c_str(), ::geteuid(), ::getegid()); }, true},
        {"Ordner gehört einem anderen", [&] { (void)!::chown(ordner.c_str(), 65534, 65534); },
         [&] { (void)!::chown(ordner.c_str(), ::geteuid(), ::getegid()); }, true},
        {"Datei ist ein Verweis",
         [&] {
             ::rename(datei.c_str(), (datei + ".echt").c_str());
             (void)!::symlink((datei + ".echt").c_str(), datei.c_str());
         },
         [&] { ::rename((datei + ".echt").c_str(), datei.c_str()); }, false},
    };
    for (const Fall& f : faelle) {
        if (f.nurSuperuser && !superuser) {
            continue;
        }
        f.anrichten();
        EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien())) << f.name;
        f.aufheben();
        EXPECT_TRUE(AlsGesundVermerkt(kartei.Dateien())) << f.name;
    }
    // Into a folder others may write, no note goes; adding works all the same.
    ::chmod(ordner.c_str(), 0770);
    const Bytes vorher = test::DateiLesen(datei);
    hinzufuegen("b");
    EXPECT_EQ(test::DateiLesen(datei), vorher);
    ::chmod(ordner.c_str(), 0700);
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
    EXPECT_EQ(test::Probleme(k), "");
}

// Which file systems keep a time of change of their own for every file.
TEST(Dateisystemarten, NurEigeneZeitenDerDateisystemeGelten) {
    const std::pair<std::uint64_t, bool> arten[] = {
        {0xEF53, true},       // ext4
        {0x58465342, true},   // xfs
        {0x9123683E, true},   // btrfs
        {0x01021994, true},   // tmpfs
        {0xF2F52010, true},   // f2fs
        {0x65735546, false},  // fuse (sshfs)
        {0x6969, false},      // nfs
        {0xFF534D42, false},  // cifs
        {0xFE534D42, false},  // smb2
        {0x4D44, false},      // msdos, vfat
        {0x2011BAB0, false},  // exfat
        {0x7366746E, false},  // ntfs3
        {0x01021997, false},  // 9p
        {0x794C7630, false},  // overlay
        {0x12345678, false},  // unknown
    };
    for (const auto& [art, eigen] : arten) {
        EXPECT_EQ(Dateisystem::EigeneUmstellzeit(art), eigen) << std::hex << art;
    }
}

// A card file of which one file lies on a file system without times of change of its own is
// never noted, and a note made before is not trusted there.
TEST_F(Pruefvermerk, DateiOhneEigeneZeitenWirdNichtVermerkt) {
    const test::Kartendatei k{Pfad("K")};
    Oeffnen(k);
    hinzufuegen("a");
    for (const std::string& datei : {k.krt(), k.idx(), k.tag()}) {
        for (const std::uint64_t art : {0x65735546u, 0x6969u, 0x4D44u}) {
            hinzufuegen("b");
            ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
            Dateisystem::DateisystemartVorgeben(datei, art);
            EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien())) << datei << " " << art;
            const Bytes vorher = test::DateiLesen(vermerkdatei());
            hinzufuegen("c");
            EXPECT_EQ(test::DateiLesen(vermerkdatei()), vorher) << datei << " " << art;
            Dateisystem::DateisystemartVorgeben(datei, std::nullopt);
            EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien())) << datei << " " << art;
        }
    }
    EXPECT_EQ(test::Probleme(k), "");
}

// A note that fits the files' states but not what they hold (a note of another check, a program
// that noted wrongly): the addition checks what it takes from the note against the files and
// checks the whole card file when they disagree, so no card is written over and no damage
// taken in.
struct Gegenfall {
    const char* name;
    Datennummernbereich vermerkt;
    const char* matchCode;                                    // of the new card
    std::function<void(const test::Kartendatei&)> anrichten;  // before the note is made
    bool abgelehnt;                                           // the card file is damaged
};

void PrintTo(const Gegenfall& f, std::ostream* os) {
    *os << f.name;
}

class Gegenpruefung : public Pruefvermerk, public ::testing::WithParamInterface<Gegenfall> {};

TEST_P(Gegenpruefung, WidersprichtDerVermerkDenDateienFolgtDieVollePruefung) {
    const test::Kartendatei k = fuenfKarten();
    if (GetParam().anrichten) {
        GetParam().anrichten(k);
    }
    AlsGesundVermerken(kartei.Dateien(), GetParam().vermerkt);
    ASSERT_TRUE(AlsGesundVermerkt(kartei.Dateien()));
    const test::Karteistand vorher = test::StandLesen(k);
    kartei.Karte = TKarte{};
    kartei.Karte.TextSetzen(Feld::MatchCode, GetParam().matchCode);
    if (GetParam().abgelehnt) {
        EXPECT_EQ(test::Fehlercode([&] { kartei.KarteHinzufuegen(); }),
                  Fehlercode::KarteiBeschaedigt);
        EXPECT_EQ(test::StandLesen(k), vorher);
        return;
    }
    kartei.KarteHinzufuegen();
    EXPECT_EQ(test::Probleme(k), "");
    // The new card takes the record behind the greatest that the index names, 5; the cards'
    // records 0 to 4 are as they were.
    const Bytes daten = test::DateiLesen(k.krt());
    ASSERT_GE(daten.size(), 6 * TKarte::Groesse);
    EXPECT_TRUE(
        std::equal(vorher.krt.begin(), vorher.krt.begin() + 5 * TKarte::Groesse, daten.begin()));
    EXPECT_EQ(daten[5 * TKarte::Groesse + 2], 1) << "die neue Karte steht nicht in Datensatz 5";
    EXPECT_EQ(daten[5 * TKarte::Groesse + 3], 'e');
    EXPECT_EQ(kartei.Position, 2);
}

void eintraegeTauschen(const test::Kartendatei& k, std::size_t a, std::size_t b) {
    Bytes index = test::DateiLesen(k.idx());
    std::swap_ranges(index.begin() + static_cast<std::ptrdiff_t>(a * 55),
                     index.begin() + static_cast<std::ptrdiff_t>(a * 55 + 55),
                     index.begin() + static_cast<std::ptrdiff_t>(b * 55));
    test::DateiSchreiben(k.idx(), index);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Gegenpruefung,
    ::testing::Values(Gegenfall{"richtig", {false, 0, 4}, "e", {}, false},
                      // The next record by the note is that of a card.
                      Gegenfall{"GroessteZuKlein", {false, 0, 3}, "e", {}, false},
                      Gegenfall{"GroessteVielZuKlein", {false, 0, 1}, "e", {}, false},
                      // Records the data file does not have.
                      Gegenfall{"GroessteHinterDerDatendatei", {false, 0, 9}, "e", {}, false},
                      Gegenfall{"KleinsteUeberGroesster", {false, 4, 3}, "e", {}, false},
                      Gegenfall{"KleinsteNegativ", {false, -1, 4}, "e", {}, false},
                      Gegenfall{"LeerObwohlKarten", {true, -1, -1}, "e", {}, false},
                      Gegenfall{"NachbarAusserhalbDesBereichs", {false, 2, 4}, "e", {}, false},
                      // The next record by the note is that of the card j, whose MatchCode in the
                      // record differs from its entry's (so no entry of the record's MatchCode
                      // names it): the entry beside the insert position names a record outside the
                      // noted range, and the full check finds the damage.
                      Gegenfall{"NachbarNenntDenNaechstenSatz",
                                {false, 0, 3},
                                "i",
                                [](const test::Kartendatei& k) {
                                    Bytes daten = test::DateiLesen(k.krt());
                                    daten[4 * TKarte::Groesse + 3] = 'x';
                                    test::DateiSchreiben(k.krt(), daten);
                                },
                                true},
                      // An index out of order around the insert position (d and f swapped, b and d
                      // swapped): the full check finds it.
                      Gegenfall{"UnordnungAmEinfuegeort",
                                {false, 0, 4},
                                "e",
                                [](const test::Kartendatei& k) { eintraegeTauschen(k, 1, 2); },
                                true},
                      Gegenfall{"UnordnungNebenDemEinfuegeort",
                                {false, 0, 4},
                                "e",
                                [](const test::Kartendatei& k) { eintraegeTauschen(k, 0, 1); },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// The note goes through the file layer: its rename is in the record of changes, and a failing
// write of it leaves the addition done and no note (nor a scratch file) behind.
TEST_F(Pruefvermerk, VermerkGehtDurchDieDateischicht) {
    const test::Kartendatei k{Pfad("K")};
    Oeffnen(k);
    hinzufuegen("a");
    std::vector<Protokolleintrag> protokoll;
    Dateisystem::ProtokollSetzen(&protokoll);
    hinzufuegen("b");
    Dateisystem::ProtokollSetzen(nullptr);
    ASSERT_FALSE(protokoll.empty());
    EXPECT_EQ(protokoll.back().art, Protokollart::Umbenennen);
    EXPECT_EQ(protokoll.back().ziel, vermerkdatei());

    // The third rename of an addition is the note's (after the index and the tag file).
    Dateisystem::StoerungSetzen(Stoerung{Dateioperation::Umbenennen, 3, EIO, false, 0});
    hinzufuegen("c");
    Dateisystem::StoerungAufheben();
    EXPECT_EQ(kartei.TagWert, 2);
    EXPECT_FALSE(AlsGesundVermerkt(kartei.Dateien()));
    EXPECT_EQ(test::Probleme(k), "");
    const auto eintraege = Dateisystem::Verzeichnisinhalt(Pfad("cache") + "/folian");
    ASSERT_TRUE(eintraege);
    EXPECT_EQ(eintraege->size(), 1u) << "ein Notizrest blieb liegen";
}

}  // namespace
}  // namespace folian
