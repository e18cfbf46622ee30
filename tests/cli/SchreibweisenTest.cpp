// SPDX-License-Identifier: GPL-3.0-or-later
// A card file brought over from Windows in lower or mixed case through every subcommand: the same
// output and the same bytes as the card file in upper case, and no file of another case beside
// it; kartei pruefen reports a file that the folder holds in two cases.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "store/Dateisystem.h"
#include "store/Kartensperre.h"
#include "store/Namenssuche.h"
#include "tests/cli/Fremdkartei.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

struct Schreibweise {
    const char* name;
    const char* basis;     // of the files on disk, with the extensions below
    const char* endungen;  // "krt idx tag" in their case on disk, e.g. "krt IDX Tag"
    const char* gefragt;   // the data file as the user names it
};

void PrintTo(const Schreibweise& s, std::ostream* os) {
    *os << s.name;
}

struct Ausgaben {
    std::vector<Lauf> laeufe;
    Bytes krt;
    Bytes idx;
    Bytes tag;
    Bytes export_;
    std::set<std::string> namen;
};

// The foreign card file in folder `ordner` under the names of `s`, run through every subcommand
// that takes a card file.
Ausgaben ablauf(const std::string& ordner, const Schreibweise& s) {
    std::filesystem::create_directory(ordner);
    const Kartendatei k = FremdkarteiSchreiben(ordner + "/X");
    std::string endung[3];
    std::istringstream(s.endungen) >> endung[0] >> endung[1] >> endung[2];
    const std::string basis = ordner + "/" + s.basis + ".";
    const std::string krt = basis + endung[0];
    std::filesystem::rename(k.krt(), krt);
    std::filesystem::rename(k.idx(), basis + endung[1]);
    std::filesystem::rename(k.tag(), basis + endung[2]);

    const std::string datei = ordner + "/" + s.gefragt;
    Ausgaben a;
    for (const std::vector<std::string>& aufruf : std::vector<std::vector<std::string>>{
             {"pruefen", datei},
             {"zeigen", datei, "--json"},
             {"suche", datei, "a"},
             {"hinzufuegen", datei, "MatchCode=Neu", "Titel=Neuer Titel"},
             {"kompaktieren", datei},
             {"export", datei, ordner + "/aus.asc", "--trenner", "semikolon"},
             {"zeigen", datei, "2"},
             {"pruefen", datei},
         }) {
        a.laeufe.push_back(Kartei(aufruf));
        EXPECT_EQ(a.laeufe.back().code, 0) << aufruf[0] << ": " << a.laeufe.back().fehler;
    }
    // A new card file named like this one in upper case is this one: the import refuses it.
    const std::string quelle = ordner + "/q.txt";
    DateiSchreiben(quelle, Bytes{'A', '\r', '\n'});
    const Lauf import = Kartei({"import", quelle, ordner + "/" + s.basis + ".KRT"});
    EXPECT_EQ(import.code, 2) << import.aus << import.fehler;
    std::filesystem::remove(quelle);

    a.krt = DateiLesen(krt);
    a.idx = DateiLesen(basis + endung[1]);
    a.tag = DateiLesen(basis + endung[2]);
    a.export_ = DateiLesen(ordner + "/aus.asc");
    const auto inhalt = Dateisystem::Verzeichnisinhalt(ordner);
    for (const std::string& n : inhalt.value()) {
        a.namen.insert(n);
    }
    return a;
}

class Schreibweisen : public KarteiTest, public ::testing::WithParamInterface<Schreibweise> {};

TEST_P(Schreibweisen, JederBefehlWieBeiGrossgeschriebenerKarteiOhneNeueSchreibweise) {
    const Schreibweise& s = GetParam();
    const Ausgaben gross = ablauf("gross", {"Gross", "ROMANE", "KRT IDX TAG", "ROMANE.KRT"});
    const Ausgaben e = ablauf("anders", s);
    ASSERT_EQ(e.laeufe.size(), gross.laeufe.size());
    for (std::size_t i = 0; i < e.laeufe.size(); ++i) {
        EXPECT_EQ(e.laeufe[i].aus, gross.laeufe[i].aus) << i;
    }
    EXPECT_EQ(e.krt, gross.krt);
    EXPECT_EQ(e.idx, gross.idx);
    EXPECT_EQ(e.tag, gross.tag);
    EXPECT_EQ(e.export_, gross.export_);
    EXPECT_EQ(gross.namen, (std::set<std::string>{"ROMANE.KRT", "ROMANE.IDX", "ROMANE.TAG",
                                                  "ROMANE.LCK", "aus.asc"}));
    std::string endung[3];
    std::istringstream(s.endungen) >> endung[0] >> endung[1] >> endung[2];
    const std::string b = std::string(s.basis) + ".";
    EXPECT_EQ(e.namen, (std::set<std::string>{b + endung[0], b + endung[1], b + endung[2],
                                              b + "LCK", "aus.asc"}));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Schreibweisen,
    ::testing::Values(Schreibweise{"Klein", "romane", "krt idx tag", "romane.krt"},
                      Schreibweise{"KleinAlsGrossGenannt", "romane", "krt idx tag", "ROMANE.KRT"},
                      Schreibweise{"Gemischt", "Romane", "Krt Idx Tag", "Romane.Krt"},
                      Schreibweise{"EndungenVerschieden", "romane", "krt IDX Tag", "romane.KRT"}),
    [](const auto& info) { return info.param.name; });

TEST_F(KarteiTest, PruefenMeldetEineDateiInZweiSchreibweisen) {
    const Kartendatei k = EinfacheKartei("ROMANE", {"A", "B"});
    std::filesystem::copy_file(k.idx(), "romane.idx");
    const Dateistand vorher = StandLesen(k);

    // The index exists exactly: the card file is checked, and the second index is a problem.
    Lauf l = Kartei({"pruefen", "ROMANE.KRT"});
    EXPECT_EQ(l.code, 1);
    ASSERT_EQ(Zeilen(l.aus).size(), 1u) << l.aus;
    EXPECT_THAT(l.aus, HasSubstr("Die Indexdatei gibt es mehrfach: Die Dateien ROMANE.IDX und "
                                 "romane.idx unterscheiden sich nur in der Groß- und "
                                 "Kleinschreibung"));
    EXPECT_EQ(StandLesen(k), vorher);

    // Asked for in lower case, the data file is found, but which index belongs to it is
    // unclear: the two are reported and nothing else is checked.
    std::filesystem::rename("ROMANE.KRT", "romane.krt");
    std::filesystem::rename("ROMANE.TAG", "romane.tag");
    l = Kartei({"pruefen", "romane.krt"});
    EXPECT_EQ(l.code, 1);
    ASSERT_EQ(Zeilen(l.aus).size(), 1u) << l.aus;
    EXPECT_THAT(l.aus, HasSubstr("ROMANE.IDX und romane.idx"));
    EXPECT_EQ(l.fehler, "");

    // Every other subcommand refuses the card file with a file error naming both.
    for (const std::vector<std::string>& aufruf : std::vector<std::vector<std::string>>{
             {"zeigen", "romane.krt"},
             {"suche", "romane.krt", "A"},
             {"hinzufuegen", "romane.krt", "MatchCode=C"},
             {"kompaktieren", "romane.krt"},
             {"export", "romane.krt", "aus.asc", "--trenner", "tab"},
         }) {
        l = Kartei(aufruf);
        EXPECT_EQ(l.code, 3) << aufruf[0];
        EXPECT_THAT(l.fehler, HasSubstr("Ungültiger Dateiname")) << aufruf[0];
        EXPECT_THAT(l.fehler, HasSubstr("ROMANE.IDX und romane.idx")) << aufruf[0];
    }
    EXPECT_EQ(DateiLesen("romane.idx"), vorher.idx);
    EXPECT_EQ(DateiLesen("ROMANE.IDX"), vorher.idx);
    EXPECT_EQ(DateiLesen("romane.krt"), vorher.krt);
    EXPECT_FALSE(DateiExistiert("aus.asc"));
}

// Two programs that name one lower-case card file in different case share its one lock: while
// the window (or another kartei) writes "romane.krt", a command on "ROMANE.KRT" waits and gives up.
TEST_F(KarteiTest, EineKarteiInZweiSchreibweisenGenanntHatEineSperre) {
    const Kartendatei k = EinfacheKartei("X", {"A", "B"});
    std::filesystem::rename(k.krt(), "romane.krt");
    std::filesystem::rename(k.idx(), "romane.idx");
    std::filesystem::rename(k.tag(), "romane.tag");
    const Bytes idx = DateiLesen("romane.idx");
    SperrwartezeitSetzen(std::chrono::milliseconds(50));
    {
        const int fd =
            ::open(Sperrdateiname("romane.krt").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        for (const char* name : {"ROMANE.KRT", "Romane.Krt"}) {
            const Lauf l = Kartei({"hinzufuegen", name, "MatchCode=C"});
            EXPECT_EQ(l.code, 3) << name;
            EXPECT_THAT(l.fehler, HasSubstr("von einem anderen Programm ge\u00E4ndert")) << name;
        }
        ::close(fd);
    }
    SperrwartezeitSetzen(std::chrono::milliseconds(2000));
    EXPECT_EQ(DateiLesen("romane.idx"), idx);
    EXPECT_EQ(Kartei({"hinzufuegen", "ROMANE.KRT", "MatchCode=C"}).code, 0);
    EXPECT_FALSE(DateiExistiert("ROMANE.LCK"));
}

}  // namespace
}  // namespace folian::test
