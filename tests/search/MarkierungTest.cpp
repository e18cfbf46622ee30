// SPDX-License-Identifier: GPL-3.0-or-later
// The marking passes: every card, by search word, the current card, and the moves to marked
// cards. Data files are compared byte by byte with what the test builder makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "search/MarkierteKarte.h"
#include "search/Markierung.h"
#include "search/Suchlauf.h"
#include "store/DateiFehler.h"
#include "store/Dateinamen.h"
#include "store/Dateisystem.h"
#include "store/Saetze.h"
#include "store/Stoerung.h"
#include "store/TKartei.h"
#include "tests/search/Suchkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::Bytes;
using test::SuchkarteiAnzahl;
using Marken = std::vector<std::uint16_t>;

Marken standard() {
    Marken m;
    for (int p = 0; p < SuchkarteiAnzahl; ++p) {
        m.push_back(test::SuchkarteiMarke(p));
    }
    return m;
}

Marken alle(std::uint16_t wert) {
    return Marken(SuchkarteiAnzahl, wert);
}

class MarkierungTest : public testing::Test {
  protected:
    MarkierungTest() { anlegen(standard()); }
    ~MarkierungTest() override { Dateisystem::StoerungAufheben(); }

    void anlegen(const Marken& marken) {
        k = test::SuchkarteiSchreiben(verzeichnis.Datei("BUECHER"), marken);
        kartei.DateienSetzen(NamenAusDatendatei(k.krt()));
        indexVorher = test::DateiLesen(k.idx());
        tagVorher = test::DateiLesen(k.tag());
    }

    // The data file holds exactly the fixture's records with these marks, and index and tag
    // are unchanged.
    void erwarteMarken(const Marken& marken) {
        EXPECT_EQ(test::DateiLesen(k.krt()), test::SuchkarteiDaten(marken));
        EXPECT_EQ(test::DateiLesen(k.idx()), indexVorher);
        EXPECT_EQ(test::DateiLesen(k.tag()), tagVorher);
    }

    test::Arbeitsverzeichnis verzeichnis;
    test::Kartendatei k;
    TKartei kartei;
    Bytes indexVorher;
    Bytes tagVorher;
};

TEST_F(MarkierungTest, AlleMarkierenUndAlleAufheben) {
    kartei.Position = 4;
    AlleMarkierungenAendern(kartei, Massenmarkierung::AlleMarkieren);
    erwarteMarken(alle(1));
    AlleMarkierungenAendern(kartei, Massenmarkierung::AlleAufheben);
    erwarteMarken(alle(0));
    EXPECT_EQ(kartei.Position, 4);
}

TEST_F(MarkierungTest, ZweimalInvertierenStelltJedeMarkeWiederHer) {
    const Bytes vorher = test::DateiLesen(k.krt());
    AlleMarkierungenAendern(kartei, Massenmarkierung::AlleInvertieren);
    Marken invertiert = standard();
    for (auto& m : invertiert) {
        m = m == 1 ? 0 : 1;
    }
    erwarteMarken(invertiert);
    AlleMarkierungenAendern(kartei, Massenmarkierung::AlleInvertieren);
    EXPECT_EQ(test::DateiLesen(k.krt()), vorher);
}

TEST_F(MarkierungTest, MassenmarkierungSchreibtJedeKarte) {
    // Every record is written back, also those whose mark stays: after unmarking all, unmarking
    // all again changes no mark and still writes, so a failing write stops it; the records are
    // written in runs of neighbours, so the number of writes is not one per card.
    AlleMarkierungenAendern(kartei, Massenmarkierung::AlleAufheben);
    const Bytes vorher = test::DateiLesen(k.krt());
    Stoerung s;
    s.art = Dateioperation::Schreiben;
    s.nummer = 1;
    s.fehler = EIO;
    Dateisystem::StoerungSetzen(s);
    EXPECT_THROW(AlleMarkierungenAendern(kartei, Massenmarkierung::AlleAufheben), DateiFehler);
    Dateisystem::StoerungAufheben();
    Dateisystem::ZaehlerZuruecksetzen();
    EXPECT_NO_THROW(AlleMarkierungenAendern(kartei, Massenmarkierung::AlleAufheben));
    EXPECT_GE(Dateisystem::Operationen(Dateioperation::Schreiben), 1);
    EXPECT_EQ(test::DateiLesen(k.krt()), vorher);
}

TEST_F(MarkierungTest, MassenmarkierungLaesstUnbekannteMarkeNichtStehen) {
    Marken m = standard();
    m[2] = 5;  // not written by this program, but possible in a damaged file
    anlegen(m);
    AlleMarkierungenAendern(kartei, Massenmarkierung::AlleInvertieren);
    Marken erwartet = standard();
    for (auto& x : erwartet) {
        x = x == 0 ? 1 : 0;
    }
    erwartet[2] = 0;
    erwarteMarken(erwartet);
}

TEST_F(MarkierungTest, NachSuchwortInvertierenTrifftNurPassendeKarten) {
    // "goethe" matches 3 (marked) and 6 (marked); "zauberberg" 2 and 9 (both unmarked).
    NachSuchwortMarkieren(kartei, Suchwort(Suchfeld::Autor, "goethe"),
                          Markieraktionen::Invertieren);
    Marken erwartet = standard();
    erwartet[3] = 0;
    erwartet[6] = 0;
    erwarteMarken(erwartet);
    NachSuchwortMarkieren(kartei, Suchwort(Suchfeld::Titel, "zauberberg"),
                          Markieraktionen::Invertieren);
    erwartet[2] = 1;
    erwartet[9] = 1;
    erwarteMarken(erwartet);
}

TEST_F(MarkierungTest, NachSuchwortSchreibtNurDieTreffer) {
    // Two hits: exactly two writes; a failing third write is never reached.
    Dateisystem::StoerungSetzen({Dateioperation::Schreiben, 3, EIO});
    NachSuchwortMarkieren(kartei, Suchwort(Suchfeld::Titel, "zauberberg"),
                          Markieraktionen::Markieren);
    Dateisystem::StoerungSetzen({Dateioperation::Schreiben, 2, EIO});
    EXPECT_THROW(NachSuchwortMarkieren(kartei, Suchwort(Suchfeld::Titel, "zauberberg"),
                                       Markieraktionen::Markieren),
                 DateiFehler);
}

struct Aktionsfall {
    const char* name;
    Markieraktion aktion;
    Suchfeld feld;
    const char* wort;
    std::vector<int> geaendert;  // positions whose mark flips against the fixture
};

// Test names instead of bytes in failure messages.
void PrintTo(const Aktionsfall& f, std::ostream* os) {
    *os << f.name;
}

class NachSuchwortFall : public MarkierungTest, public testing::WithParamInterface<Aktionsfall> {};

TEST_P(NachSuchwortFall, Marken) {
    const Aktionsfall& f = GetParam();
    NachSuchwortMarkieren(kartei, Suchwort(f.feld, f.wort), f.aktion);
    Marken erwartet = standard();
    for (const int p : f.geaendert) {
        erwartet[static_cast<std::size_t>(p)] ^= 1;
    }
    erwarteMarken(erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, NachSuchwortFall,
    testing::Values(
        // Cards 3 and 6 are marked in the fixture.
        Aktionsfall{
            "MatchCodeMarkieren", 1, Suchfeld::MatchCode, "KARTE0", {0, 1, 2, 4, 5, 7, 8, 9}},
        Aktionsfall{"TitelMarkieren", 1, Suchfeld::Titel, "faust", {5}},
        Aktionsfall{"AutorEntfernen", 3, Suchfeld::Autor, "goethe", {3, 6}},
        Aktionsfall{"SachgebietEntfernen", 3, Suchfeld::Sachgebiet, "roman", {6}},
        Aktionsfall{"BandInvertieren", 2, Suchfeld::Band, "iii", {7}},
        Aktionsfall{"BemerkungMarkieren", 1, Suchfeld::Bemerkung, "randnotiz", {4}},
        Aktionsfall{"MarkierenSchonMarkiert", 1, Suchfeld::Autor, "goethe", {}},
        Aktionsfall{"KeinTreffer", 2, Suchfeld::Autor, "nirgends", {}},
        Aktionsfall{"AktionNullAendertNichts", 0, Suchfeld::GesamteKarte, "karte", {}},
        Aktionsfall{"AktionVierAendertNichts", 4, Suchfeld::GesamteKarte, "karte", {}},
        Aktionsfall{"NegativeAktionAendertNichts", -1, Suchfeld::GesamteKarte, "karte", {}}),
    [](const testing::TestParamInfo<Aktionsfall>& info) { return std::string(info.param.name); });

TEST(MarkeNachAktion, UnbekannteMarkeBeimInvertieren) {
    EXPECT_EQ(MarkeNachAktion(5, Markieraktionen::Invertieren), 1);
    EXPECT_EQ(MarkeNachAktion(5, Markieraktionen::Markieren), 1);
    EXPECT_EQ(MarkeNachAktion(5, Markieraktionen::Entfernen), 0);
    EXPECT_EQ(MarkeNachAktion(5, 7), 5);
}

TEST_F(MarkierungTest, BeschaedigteKarteiWirdNichtAngefasst) {
    const Bytes daten = test::DateiLesen(k.krt());
    Bytes indexKaputt = indexVorher;
    // The last entry points behind the data file: a pass that wrote as it went would have
    // changed every card in front of it.
    const Bytes letzter = test::Indexsatz(test::SuchkarteiMatchCode(10), SuchkarteiAnzahl);
    std::copy(letzter.begin(), letzter.end(), indexKaputt.end() - 55);
    const std::vector<std::function<void()>> schaeden{
        [&] { test::DateiSchreiben(k.tag(), test::Tagsatz(SuchkarteiAnzahl)); },  // 12 promised
        [&] { test::DateiSchreiben(k.idx(), indexKaputt); }};
    const std::vector<std::function<void()>> laeufe{
        [&] { AlleMarkierungenAendern(kartei, Massenmarkierung::AlleMarkieren); },
        [&] {
            NachSuchwortMarkieren(kartei, Suchwort(Suchfeld::GesamteKarte, "karte"),
                                  Markieraktionen::Markieren);
        }};
    for (std::size_t s = 0; s < schaeden.size(); ++s) {
        for (std::size_t l = 0; l < laeufe.size(); ++l) {
            anlegen(standard());
            schaeden[s]();
            try {
                laeufe[l]();
                ADD_FAILURE() << "kein Fehler bei Schaden " << s << ", Lauf " << l;
            } catch (const DateiFehler& f) {
                EXPECT_EQ(f.Code(), Fehlercode::KarteiBeschaedigt) << s << " " << l;
            }
            EXPECT_EQ(test::DateiLesen(k.krt()), daten) << s << " " << l;
        }
    }
}

TEST_F(MarkierungTest, MarkierenUebernimmtDasFensterUnbekanntesBleibt) {
    kartei.Position = 5;
    // A search that read other cards into the buffer before.
    AlleTreffer(kartei, Suchwort(Suchfeld::GesamteKarte, "nirgends"));
    kartei.Position = 5;
    KarteMarkieren(kartei, [](TKarte& karte) { karte.TextSetzen(Feld::Titel, "Faust II"); });
    Marken erwartet = standard();
    erwartet[5] = 1;
    Bytes daten = test::SuchkarteiDaten(erwartet);
    // Record of position 5 with the new title: length byte and text at offset 53.
    const std::size_t satz =
        static_cast<std::size_t>(test::SuchkarteiDatennummer(5)) * TKarte::Groesse;
    daten[satz + 53] = 8;
    const std::string titel = "Faust II";
    std::copy(titel.begin(), titel.end(), daten.begin() + static_cast<long>(satz + 54));
    EXPECT_EQ(test::DateiLesen(k.krt()), daten);
    EXPECT_EQ(test::DateiLesen(k.idx()), indexVorher);
    EXPECT_EQ(kartei.Position, 5);
}

TEST_F(MarkierungTest, EntmarkierenNachErfolgloserSucheAendertNurDieseMarke) {
    kartei.Position = 3;
    AlleTreffer(kartei, Suchwort(Suchfeld::Autor, "nirgends"));  // leaves card 10 in `Karte`
    kartei.Position = 3;
    KarteNichtMarkieren(kartei);
    Marken erwartet = standard();
    erwartet[3] = 0;
    erwarteMarken(erwartet);
    KarteMarkieren(kartei);  // without the window's fields: only the mark
    erwarteMarken(standard());
}

// Moves to marked cards. Fixture marks: 3 and 6.
TEST_F(MarkierungTest, NaechsteUndVorherigeMarkierte) {
    kartei.Position = 0;
    EXPECT_EQ(NaechsteMarkierte(kartei), 3);
    EXPECT_EQ(kartei.Position, 3);
    EXPECT_EQ(NaechsteMarkierte(kartei), 6);
    EXPECT_EQ(NaechsteMarkierte(kartei), std::nullopt);
    EXPECT_EQ(kartei.Position, 6);
    EXPECT_EQ(kartei.Karte.Text(Feld::MatchCode), "Karte10");  // the last card read
    EXPECT_EQ(VorherigeMarkierte(kartei), 3);
    EXPECT_EQ(VorherigeMarkierte(kartei), std::nullopt);
    EXPECT_EQ(kartei.Position, 3);
    EXPECT_EQ(kartei.Karte.Text(Feld::MatchCode), "Karte00");
}

TEST_F(MarkierungTest, DieAktuelleKarteWirdNieGefunden) {
    Marken m = alle(0);
    m[4] = 1;
    anlegen(m);
    kartei.Position = 4;
    EXPECT_EQ(NaechsteMarkierte(kartei), std::nullopt);
    EXPECT_EQ(VorherigeMarkierte(kartei), std::nullopt);
    EXPECT_EQ(kartei.Position, 4);
}

TEST_F(MarkierungTest, KeinUmlaufAnDenEnden) {
    Marken m = alle(0);
    m[0] = 1;
    m[10] = 1;
    anlegen(m);
    kartei.Position = 10;
    EXPECT_EQ(NaechsteMarkierte(kartei), std::nullopt);
    kartei.Position = 0;
    EXPECT_EQ(VorherigeMarkierte(kartei), std::nullopt);
    EXPECT_EQ(NaechsteMarkierte(kartei), 10);
}

TEST_F(MarkierungTest, NurMarkeEinsGiltAlsMarkiert) {
    Marken m = alle(0);
    m[2] = 5;
    m[8] = 1;
    anlegen(m);
    kartei.Position = 0;
    EXPECT_EQ(NaechsteMarkierte(kartei), 8);
}

TEST_F(MarkierungTest, PositionHinterDemGeschrumpftenIndex) {
    kartei.Position = 40;
    EXPECT_EQ(NaechsteMarkierte(kartei), std::nullopt);
    EXPECT_EQ(kartei.Position, 40);
    EXPECT_EQ(VorherigeMarkierte(kartei), 6);
}

}  // namespace
}  // namespace folian
