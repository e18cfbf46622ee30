// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Dateiinfo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "store/DateiFehler.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::Bytes;

class DateiinfoTest : public ::testing::Test {
  protected:
    void kartei(const test::Kartendatei& d) { k.DateienSetzen({d.krt(), d.idx(), d.tag()}); }

    test::Arbeitsverzeichnis verzeichnis;
    TKartei k;
};

Bytes karte(std::uint16_t markiert, const std::string& matchCode) {
    return test::Kartensatz(markiert, {{"MatchCode", matchCode}});
}

TEST_F(DateiinfoTest, DreiKartenEineMarkiert) {
    // Record 1 belongs to a removed card (marked, but not in the index); record 3 has a mark
    // word of 257, which is not exactly 1.
    const auto d = test::KarteiSchreiben(
        "romane", {karte(0, "Apfel"), karte(1, "Weg"), karte(1, "Birne"), karte(257, "Zitrone")},
        {{"Apfel", 0}, {"Birne", 2}, {"Zitrone", 3}}, 2);
    kartei(d);
    k.Position = 1;
    k.Karte.TextSetzen(Feld::Titel, "aktuelle Karte");
    k.IndexEintrag.MatchCodeSetzen("aktuell");
    const TKarte karteVorher = k.Karte;
    const TIndexEintrag eintragVorher = k.IndexEintrag;

    const Dateiinfo info = DateiinfoErmitteln(k);

    EXPECT_EQ(info.Datensaetze, 3);
    EXPECT_EQ(info.Markierte, 1);
    EXPECT_EQ(info.Label5, d.krt());
    EXPECT_EQ(info.Label6, "3");
    EXPECT_EQ(info.Label7, "1");
    EXPECT_EQ(info.Label8, "300.000");
    EXPECT_EQ(k.TagWert, 2);
    EXPECT_EQ(k.Position, 1);
    EXPECT_TRUE(std::ranges::equal(k.Karte.Bytes(), karteVorher.Bytes()));
    EXPECT_TRUE(std::ranges::equal(k.IndexEintrag.Bytes(), eintragVorher.Bytes()));
}

TEST_F(DateiinfoTest, LeererIndexGibtNullKarten) {
    kartei(test::KarteiSchreiben("leer", {karte(1, "Weg")}, {}, -1));
    const Dateiinfo info = DateiinfoErmitteln(k);
    EXPECT_EQ(info.Label6, "0");
    EXPECT_EQ(info.Label7, "0");
    EXPECT_EQ(info.Label8, "300.000");
}

TEST_F(DateiinfoTest, BenannteKarteiOhneDateienIstDateifehler) {
    k.DateienSetzen({"neu.KRT", "neu.IDX", "neu.TAG"});
    try {
        DateiinfoErmitteln(k);
        FAIL() << "kein Fehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::DateiNichtGefunden);
    }
}

TEST_F(DateiinfoTest, TagwertDerDemIndexWiderspricht) {
    kartei(
        test::KarteiSchreiben("kaputt", {karte(0, "A"), karte(0, "B")}, {{"A", 0}, {"B", 1}}, 5));
    try {
        DateiinfoErmitteln(k);
        FAIL() << "kein Fehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::KarteiBeschaedigt);
    }
}

TEST_F(DateiinfoTest, EintragHinterDerDatendateiIstDateifehler) {
    kartei(test::KarteiSchreiben("kurz", {karte(0, "A")}, {{"A", 0}, {"B", 7}}, 1));
    try {
        DateiinfoErmitteln(k);
        FAIL() << "kein Fehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::LesenNachDateiende);
    }
}

}  // namespace
}  // namespace folian
