// SPDX-License-Identifier: GPL-3.0-or-later
// The lending overview's core: the date forms a user types and what is no date, the century of
// two-digit years, and the selection and order of lent and borrowed cards.

#include <gtest/gtest.h>

#include "search/Ausleihe.h"
#include "store/Feld.h"

namespace folian {

// Checks how typed dates are read and written, and how cards gathered one by one become the two
// lists of the overview. The reading cases run as a table of text, reference year and expected
// date; the collector is given cards with their positions and asked for its result, once in full
// and once for overdue cards. This printer stands outside the unnamed namespace, next to `Datum`,
// so that GoogleTest finds it by argument-dependent lookup and failures show a date instead of
// bytes.
void PrintTo(const Datum& d, std::ostream* os) {
    *os << DatumIso(d);
}

namespace {

// One row of the table; an empty `erwartet` means that the text must be refused.
struct Datumsfall {
    const char* text;
    int bezugsjahr;
    std::optional<Datum> erwartet;
};

void PrintTo(const Datumsfall& f, std::ostream* os) {
    *os << "\"" << f.text << "\" (Bezugsjahr " << f.bezugsjahr << ")";
}

class DatumLesenTest : public ::testing::TestWithParam<Datumsfall> {};

TEST_P(DatumLesenTest, LiestNurDieGetipptenFormenUndRaetNie) {
    const Datumsfall& f = GetParam();
    // Compares optionals, so a refused text and a wrong date both count as failures.
    EXPECT_EQ(DatumLesen(f.text, f.bezugsjahr), f.erwartet);
}

constexpr std::optional<Datum> keins = std::nullopt;

// With reference year 2026 two-digit years fall into 1946 to 2045, so 46 becomes 1946 and 45
// becomes 2045; with 2090 the range is 2010 to 2109, so 10 becomes 2010 and 09 becomes 2109.
// Four-digit years are taken as they stand, even year 1. Spaces around the date are accepted, but
// not a tab or spaces within it. The test names carry the index in this list, so a case inserted
// in the middle renumbers those behind it.
INSTANTIATE_TEST_SUITE_P(
    Formen, DatumLesenTest,
    ::testing::Values(
        // The three forms, and the mixes of one and two digits.
        Datumsfall{"01.02.2026", 2026, Datum{2026, 2, 1}},
        Datumsfall{"01.02.26", 2026, Datum{2026, 2, 1}},
        Datumsfall{"1.2.26", 2026, Datum{2026, 2, 1}},
        Datumsfall{"1.02.2026", 2026, Datum{2026, 2, 1}},
        Datumsfall{"31.12.99", 2026, Datum{1999, 12, 31}},
        Datumsfall{"  7.5.27 ", 2026, Datum{2027, 5, 7}},
        // The century of two-digit years: from 80 years before to 19 after the reference year.
        Datumsfall{"1.1.46", 2026, Datum{1946, 1, 1}},
        Datumsfall{"1.1.45", 2026, Datum{2045, 1, 1}},
        Datumsfall{"1.1.00", 2026, Datum{2000, 1, 1}},
        Datumsfall{"1.1.09", 2090, Datum{2109, 1, 1}},
        Datumsfall{"1.1.10", 2090, Datum{2010, 1, 1}},
        Datumsfall{"1.1.99", 2000, Datum{1999, 1, 1}},
        Datumsfall{"1.1.20", 2000, Datum{1920, 1, 1}},
        Datumsfall{"1.1.19", 2000, Datum{2019, 1, 1}},
        // Days that the month has, leap years included.
        Datumsfall{"29.02.2024", 2026, Datum{2024, 2, 29}},
        Datumsfall{"29.2.00", 2026, Datum{2000, 2, 29}}, Datumsfall{"29.02.2023", 2026, keins},
        Datumsfall{"29.02.1900", 2026, keins}, Datumsfall{"31.04.2026", 2026, keins},
        Datumsfall{"31.4.26", 2026, keins}, Datumsfall{"0.1.26", 2026, keins},
        Datumsfall{"1.0.26", 2026, keins}, Datumsfall{"1.13.26", 2026, keins},
        Datumsfall{"01.01.0000", 2026, keins}, Datumsfall{"01.01.0001", 2026, Datum{1, 1, 1}},
        // Everything else is no date.
        Datumsfall{"", 2026, keins}, Datumsfall{"   ", 2026, keins},
        Datumsfall{"bald", 2026, keins}, Datumsfall{"1.2.", 2026, keins},
        Datumsfall{"1.2", 2026, keins}, Datumsfall{"1.2.6", 2026, keins},
        Datumsfall{"1.2.026", 2026, keins}, Datumsfall{"1.2.20265", 2026, keins},
        Datumsfall{"001.2.26", 2026, keins}, Datumsfall{"1.002.26", 2026, keins},
        Datumsfall{"1.2.2026.", 2026, keins}, Datumsfall{"1. 2. 26", 2026, keins},
        Datumsfall{"1-2-26", 2026, keins}, Datumsfall{"1/2/26", 2026, keins},
        Datumsfall{"2026-02-01", 2026, keins}, Datumsfall{"1.2.2026 abends", 2026, keins},
        Datumsfall{"ca. 1.2.26", 2026, keins}, Datumsfall{"\t1.2.26", 2026, keins}),
    [](const auto& info) { return "Fall" + std::to_string(info.index); });

TEST(DatumAlsTextTest, SchreibtTagMonatUndJahrMitFuehrendenNullen) {
    EXPECT_EQ(DatumAlsText({2026, 2, 1}), "01.02.2026");
    EXPECT_EQ(DatumIso({2026, 2, 1}), "2026-02-01");
    // The year is padded to four digits, as the ISO form requires.
    EXPECT_EQ(DatumIso({1, 12, 31}), "0001-12-31");
}

// Makes a card in memory with just the given fields set; no card file is involved.
TKarte karte(const std::map<Feld, std::string>& felder) {
    TKarte k;
    for (const auto& [feld, text] : felder) {
        k.TextSetzen(feld, text);
    }
    return k;
}

TEST(AusleihsammlerTest, OrdnetNachDatumDannOhneUndKeinDatumInIndexfolge) {
    // The reference date serves twice: its year settles the century of two-digit years, and the
    // date itself decides what is overdue.
    Ausleihsammler s(Datum{2026, 12, 20});
    // "bald" is no date, yet the card is lent: it stays in the list, behind the dated ones.
    s.Karte(0, karte({{Feld::MatchCode, "A"}, {Feld::Verlan, "Eva"}, {Feld::Verlam, "bald"}}));
    s.Karte(1, karte({{Feld::MatchCode, "B"}, {Feld::Verlan, "Otto"}, {Feld::Verlam, "3.1.26"}}));
    s.Karte(2, karte({{Feld::MatchCode, "C"}, {Feld::Verlan, "   "}, {Feld::Verlam, "1.1.26"}}));
    // Lent and borrowed at once, so it appears in both lists. Its return date is one day before
    // the reference date, which makes it overdue.
    s.Karte(3, karte({{Feld::MatchCode, "D"},
                      {Feld::Verlan, "Ute"},
                      {Feld::Verlam, "1.1.26"},
                      {Feld::Gelvon, "Max"},
                      {Feld::Rueck, "19.12.2026"}}));
    s.Karte(4, karte({{Feld::MatchCode, "E"}, {Feld::Gelvon, "Tom"}, {Feld::Rueck, "20.12.26"}}));
    s.Karte(5, karte({{Feld::MatchCode, "F"}, {Feld::Gelvon, "Ida"}}));
    // 90 is read as 1990, since 2090 lies outside 1946 to 2045. That makes this the earliest
    // return date, ahead of D, although it is collected later.
    s.Karte(6, karte({{Feld::MatchCode, "G"}, {Feld::Gelvon, "Kai"}, {Feld::Rueck, "1.1.90"}}));
    // A return date without a lender is no borrowing, so H appears nowhere.
    s.Karte(7, karte({{Feld::MatchCode, "H"}, {Feld::Rueck, "1.1.20"}}));

    const Ausleihuebersicht alle = s.Ergebnis(false);
    std::string verliehen;
    for (const Ausleiheintrag& e : alle.verliehen) {
        // "?" marks an entry without a date. D (1 January) comes before B (3 January), and A
        // follows undated.
        verliehen += e.matchCode + (e.datum ? "" : "?");
    }
    // A blank "Verliehen an" is no lending; equal dates keep the index order.
    EXPECT_EQ(verliehen, "DBA?");
    std::string geliehen;
    for (const Ausleiheintrag& e : alle.geliehen) {
        geliehen += e.matchCode + (e.ueberfaellig ? "!" : "") + (e.datum ? "" : "?");
    }
    // Due on the reference date is not overdue yet.
    EXPECT_EQ(geliehen, "G!D!EF?");
    // F has no return date but is listed here, so nothing needs to be counted as left out.
    EXPECT_EQ(alle.ohneRueckgabedatum, 0);
    EXPECT_EQ(alle.geliehen[0].person, "Kai");
    EXPECT_EQ(alle.geliehen[0].datumstext, "1.1.90");
    EXPECT_EQ(alle.geliehen[0].position, 6);

    // The same collector is asked again: the first result has not used up its cards. Now lent
    // cards are dropped and only overdue borrowed ones remain.
    const Ausleihuebersicht faellig = s.Ergebnis(true);
    EXPECT_TRUE(faellig.verliehen.empty());
    ASSERT_EQ(faellig.geliehen.size(), 2u);
    EXPECT_EQ(faellig.geliehen[0].matchCode, "G");
    EXPECT_EQ(faellig.geliehen[1].matchCode, "D");
    // F cannot be judged without a date, so it is counted instead of listed.
    EXPECT_EQ(faellig.ohneRueckgabedatum, 1);  // F
}

}  // namespace
}  // namespace folian
