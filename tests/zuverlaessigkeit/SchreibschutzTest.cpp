// SPDX-License-Identifier: GPL-3.0-or-later
// A write-protected card file (its files marked read-only) is refused by every writing command
// before anything changes, and every replacement keeps the mode of the file it replaces. The
// mark "no write bit" protects against every user, the superuser included, so the tests hold
// whoever runs them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "store/DateiFehler.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"

namespace folian::test {
namespace {

mode_t modus(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class Schreibschutz : public ::testing::TestWithParam<std::size_t> {
  protected:
    Arbeitsverzeichnis verzeichnis;
    Kartendatei kartei{verzeichnis.Datei("KARTEI")};
};

TEST_P(Schreibschutz, GeschuetzteKarteiWirdAbgelehntUndBleibtWieSieWar) {
    const Schreibbefehl& befehl = Schreibbefehle()[GetParam()];
    const Befehlsprobe probe(befehl, 2, verzeichnis);
    probe.Vorbereiten();
    for (const std::string& datei : {kartei.krt(), kartei.idx(), kartei.tag()}) {
        ASSERT_EQ(::chmod(datei.c_str(), 0444), 0);
    }
    const Kartenbestand vorher = BestandLesen(kartei);
    const Bytes sicherung = DateiLesen("WIEDERH.DDD");
    TKartei k = probe.Kartei();
    int code = 0;
    try {
        probe.Ausfuehren(k);
    } catch (const DateiFehler& f) {
        code = f.Code();
    }
    if (befehl.art == Schreibart::Export) {
        // Copying from a protected card file is reading it: allowed.
        EXPECT_EQ(code, 0) << befehl.name;
    } else {
        EXPECT_EQ(code, Fehlercode::ZugriffVerweigert) << befehl.name;
        EXPECT_EQ(Fehlertext(code), "Dateizugriff verweigert");
        EXPECT_EQ(DateiLesen("WIEDERH.DDD"), sicherung) << befehl.name;
    }
    EXPECT_EQ(BestandLesen(kartei), vorher) << befehl.name;
    for (const std::string& datei : {kartei.krt(), kartei.idx(), kartei.tag()}) {
        EXPECT_EQ(modus(datei), 0444u) << befehl.name << " " << datei;
    }
}

TEST_P(Schreibschutz, ErsetzungBehaeltDenModus) {
    const Schreibbefehl& befehl = Schreibbefehle()[GetParam()];
    const Befehlsprobe probe(befehl, 2, verzeichnis);
    probe.Vorbereiten();
    for (const std::string& datei : {kartei.krt(), kartei.idx(), kartei.tag()}) {
        ASSERT_EQ(::chmod(datei.c_str(), 0640), 0);
    }
    TKartei k = probe.Kartei();
    ASSERT_NO_THROW(probe.Ausfuehren(k)) << befehl.name;
    for (const std::string& datei : {kartei.krt(), kartei.idx(), kartei.tag()}) {
        EXPECT_EQ(modus(datei), 0640u) << befehl.name << " " << datei;
    }
}

INSTANTIATE_TEST_SUITE_P(Befehle, Schreibschutz,
                         ::testing::Range<std::size_t>(0, Schreibbefehle().size()),
                         [](const auto& info) { return Schreibbefehle()[info.param].name; });

}  // namespace
}  // namespace folian::test
