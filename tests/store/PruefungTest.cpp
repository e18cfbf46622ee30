// SPDX-License-Identifier: GPL-3.0-or-later
// The check of a card file against its invariants and file sizes, on sound and damaged files, and
// how much it lists and reads when the damage is large.

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Kartenpruefung.h"
#include "store/Stoerung.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;
using test::Indexbytes;
using test::Kartensatz;
using test::Tagsatz;

// Sets only the MatchCode, which is the text the index entries are compared with. A record meant
// to agree with its entry must be given the same string here and in the index list.
Bytes satz(const std::string& mc, std::uint16_t markiert = 0) {
    return Kartensatz(markiert, {{"MatchCode", mc}}, 0x5A);
}

// A sound card file: holes, shuffled record numbers, bytes behind the texts, two equal
// MatchCodes, one marked card.
test::Kartendatei gesund(const std::string& basis) {
    // Entries 0 to 3 lead to records 2, 0, 3 and 4. No entry names record 1 ("x"), which is the
    // hole. The final 3 is the tag value, the number of cards less one. The damage cases below
    // rely on these numbers.
    return test::KarteiSchreiben(basis, {satz("b"), satz("x"), satz("a", 1), satz("b"), satz("c")},
                                 {{"a", 2}, {"b", 0}, {"b", 3}, {"c", 4}}, 3);
}

class Pruefung : public test::StoreTest {};

TEST_F(Pruefung, GesundeKarteiHatKeineProblemeUndZaehltRichtig) {
    const auto k = gesund(Pfad("GUT"));
    const Pruefergebnis e = KarteiPruefen(Namen(k));
    EXPECT_TRUE(e.Ok()) << test::Probleme(k);
    // Cards are counted by index entries, records by the data file: four entries, but five records
    // because the unused "x" counts too. The marked card is "a" in record 2.
    EXPECT_EQ(e.karten, 4);
    EXPECT_EQ(e.markiert, 1);
    EXPECT_EQ(e.datensaetze, 5);

    // An empty card file has the tag value -1 and no index entries. The record left in the data
    // file is no problem, but it still counts as one record.
    const auto leer = test::KarteiSchreiben(Pfad("LEER"), {satz("alt")}, {}, -1);
    const Pruefergebnis l = KarteiPruefen(Namen(leer));
    EXPECT_TRUE(l.Ok()) << test::Probleme(leer);
    EXPECT_EQ(l.karten, 0);
    EXPECT_EQ(l.datensaetze, 1);
}

// One way of damaging the card file from gesund, with a piece of the message the check must then
// give.
struct Pruefschaden {
    const char* name;
    std::function<void(const test::Kartendatei&)> anrichten;
    std::string meldungEnthaelt;
};

// GoogleTest finds this by argument type and shows the case's name in its output.
void PrintTo(const Pruefschaden& s, std::ostream* os) {
    *os << s.name;
}

// StoreTest already brings the GoogleTest base class, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class KarteiPruefung : public test::StoreTest,
                       public ::testing::WithParamInterface<Pruefschaden> {};

// The problem lists are compared element by element, so the same problems in another order make
// two results unequal.
bool operator==(const Pruefergebnis& a, const Pruefergebnis& b) {
    return a.probleme == b.probleme && a.weitereProbleme == b.weitereProbleme &&
           a.karten == b.karten && a.markiert == b.markiert && a.datensaetze == b.datensaetze;
}

TEST_P(KarteiPruefung, MeldetDenSchadenUndAendertNichts) {
    const auto k = gesund(Pfad("SCHADEN"));
    GetParam().anrichten(k);
    // Taken after the damage is done, so the comparison below shows that the check itself neither
    // repairs nor rewrites a file.
    const auto vorher = test::StandLesen(k);
    const Pruefergebnis e = KarteiPruefen(Namen(k));
    EXPECT_FALSE(e.Ok());
    EXPECT_NE(test::Probleme(k).find(GetParam().meldungEnthaelt), std::string::npos)
        << test::Probleme(k);
    EXPECT_EQ(test::StandLesen(k), vorher);
    // Read in parts side by side, as a large card file is, the check finds the same.
    for (const unsigned teile : {2U, 3U, 4U, 7U}) {
        TeileErzwingen(teile);
        const Pruefergebnis geteilt = KarteiPruefen(Namen(k));
        // Reset before the comparison, so that the forced number of parts does not carry over into
        // later checks.
        TeileErzwingen(0);
        EXPECT_TRUE(geteilt == e) << teile << " Teile";
    }
}

TEST_F(Pruefung, VieleSchaedenInTeilenNebeneinanderInDerselbenFolge) {
    // Problems of every kind spread over a card file, several at the borders of the parts:
    // the parts side by side report the same problems in the same order as one part.
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (std::int32_t i = 0; i < 600; ++i) {
        // Counting from 1000 gives every number four digits, so the order of the strings is the
        // order of the numbers.
        const std::string mc = "M" + std::to_string(1000 + i);
        saetze.push_back(satz(i % 97 == 0 ? mc + "x" : mc, static_cast<std::uint16_t>(i % 3 == 0)));
        index.emplace_back(mc, 599 - i);  // records in reverse order
    }
    // An even split of 600 entries into four parts has its borders at 150, 300 and 450. Entry 450
    // can only be found out of order by comparing it with entry 449, on the other side of such a
    // border.
    for (const std::size_t i : {0U, 149U, 150U, 151U, 299U, 300U, 450U, 599U}) {
        index[i].first = "M0";  // out of order (behind its neighbour)
    }
    // Entry 100 already names record 499. In an even split into three or four parts the two
    // entries lie in different parts, so the double use shows only when the parts' findings are
    // brought together.
    index[200].second = 599 - 100;  // record used twice
    // With 600 records the valid numbers are 0 to 599.
    index[201].second = 700;        // outside the data file
    saetze[10][581] = 9;            // length byte above the maximum
    const auto k = test::KarteiSchreiben(Pfad("VIEL"), saetze, index, 599);
    const Pruefergebnis eins = KarteiPruefen(Namen(k), 1000);
    // Makes sure there is plenty to compare; equal but nearly empty lists would prove nothing
    // about the order.
    ASSERT_GT(eins.probleme.size(), 15U);
    for (const unsigned teile : {2U, 3U, 4U}) {
        TeileErzwingen(teile);
        const Pruefergebnis geteilt = KarteiPruefen(Namen(k), 1000);
        TeileErzwingen(0);
        EXPECT_TRUE(geteilt == eins) << teile << " Teile";
    }
}

TEST_F(Pruefung, ListetHoechstensSovieleWieVerlangtUndZaehltDenRest) {
    // Problems of every kind, several in one entry and several fields of one record too long:
    // whatever the length of the list, it is the beginning of the whole list, and the problems
    // left out are counted exactly.
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (std::int32_t i = 0; i < 300; ++i) {
        const std::string mc = "M" + std::to_string(1000 + i);
        saetze.push_back(satz(i % 31 == 0 ? mc + "x" : mc));
        index.emplace_back(mc, 299 - i);
    }
    index[40].first = "M0";       // out of order
    index[41].second = 299 - 42;  // record used twice, and its MatchCode differs
    index[77].second = 900;       // outside the data file
    for (const std::size_t versatz : {581U, 586U, 754U}) {
        saetze[299 - 120][versatz] = 0xFF;  // three fields of one record too long
    }
    Bytes indexbytes = Indexbytes(index);
    indexbytes[200 * 55] = 60;  // the length byte of an entry's MatchCode above 50
    const auto k = test::KarteiSchreiben(Pfad("VIEL"), saetze, index, 299);
    test::DateiSchreiben(k.idx(), indexbytes);
    const Pruefergebnis alle = KarteiPruefen(Namen(k), 100000);
    ASSERT_EQ(alle.weitereProbleme, 0);
    ASSERT_GT(alle.probleme.size(), 15U);
    for (const unsigned teile : {1U, 3U}) {
        TeileErzwingen(teile);
        for (const std::size_t hoechstens : {0U, 1U, 2U, 5U, 9U, 14U, 200U}) {
            const Pruefergebnis e = KarteiPruefen(Namen(k), hoechstens);
            const std::size_t gelistet = std::min(hoechstens, alle.probleme.size());
            ASSERT_EQ(e.probleme.size(), gelistet) << hoechstens;
            EXPECT_TRUE(std::equal(e.probleme.begin(), e.probleme.end(), alle.probleme.begin()))
                << hoechstens;
            EXPECT_EQ(e.weitereProbleme, static_cast<std::int64_t>(alle.probleme.size() - gelistet))
                << hoechstens << " gelistet, " << teile << " Teile";
        }
        TeileErzwingen(0);
    }
}

TEST_F(Pruefung, VielBeschaedigterIndexKostetNichtMehrLesenAlsEinHeiler) {
    // An index of 100,000 entries that all name record 0, whose MatchCode differs from theirs,
    // beside a sound card file of the same size: the check lists its 100 problems and counts the
    // rest without reading an entry or a record per problem, and a writer's refusal reads no
    // more than the check.
    constexpr std::int64_t Eintraege = 100000;
    const test::Kartendatei kaputt{Pfad("KAPUTT")};
    test::DateiSchreiben(kaputt.krt(), satz("X"));
    test::DateiSchreiben(kaputt.tag(), Tagsatz(static_cast<std::int32_t>(Eintraege - 1)));
    test::DateiSchreiben(kaputt.idx(), {});
    ASSERT_EQ(::truncate(kaputt.idx().c_str(), Eintraege * 55), 0);
    const test::Kartendatei heil{Pfad("HEIL")};
    Bytes index(static_cast<std::size_t>(Eintraege) * 55, 0);
    for (std::int64_t i = 0; i < Eintraege; ++i) {
        for (int b = 0; b < 4; ++b) {
            index[static_cast<std::size_t>(i * 55 + 51 + b)] =
                static_cast<std::uint8_t>(i >> (8 * b));
        }
    }
    test::DateiSchreiben(heil.idx(), index);
    test::DateiSchreiben(heil.tag(), Tagsatz(static_cast<std::int32_t>(Eintraege - 1)));
    test::DateiSchreiben(heil.krt(), {});
    ASSERT_EQ(::truncate(heil.krt().c_str(), Eintraege * 1005), 0);
    const auto lesungen = [](const std::function<void()>& aktion) {
        Dateisystem::StoerungSetzen(Stoerung{});
        aktion();
        const long n = Dateisystem::Operationen(Dateioperation::Lesen);
        Dateisystem::StoerungAufheben();
        return n;
    };
    Pruefergebnis e;
    const long heileLesungen = lesungen([&] { EXPECT_TRUE(KarteiPruefen(Namen(heil)).Ok()); });
    const long kaputteLesungen = lesungen([&] { e = KarteiPruefen(Namen(kaputt)); });
    EXPECT_EQ(e.probleme.size(), 100U);
    // Every entry but the first shares record 0, and every entry's MatchCode differs from it.
    EXPECT_EQ(static_cast<std::int64_t>(e.probleme.size()) + e.weitereProbleme, 2 * Eintraege - 1);
    EXPECT_LE(kaputteLesungen, heileLesungen + 2 * 100 + 50) << heileLesungen;
    const long ablehnungsLesungen = lesungen([&] {
        EXPECT_EQ(test::Fehlercode([&] { BeschaedigteKarteiAblehnen(Namen(kaputt)); }),
                  Fehlercode::KarteiBeschaedigt);
    });
    EXPECT_LE(ablehnungsLesungen, kaputteLesungen);
}

// Leaves the tag file alone, which still says 3. The lists passed in therefore keep four entries,
// or a wrong card count would be reported as well.
void indexErsetzen(const test::Kartendatei& k,
                   const std::vector<std::pair<std::string, std::int32_t>>& index) {
    test::DateiSchreiben(k.idx(), Indexbytes(index));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, KarteiPruefung,
    ::testing::Values(
        Pruefschaden{"TagdateiFehlt", [](const auto& k) { std::remove(k.tag().c_str()); },
                     "Die Tagdatei fehlt"},
        Pruefschaden{"IndexdateiFehlt", [](const auto& k) { std::remove(k.idx().c_str()); },
                     "Die Indexdatei fehlt"},
        Pruefschaden{"DatendateiFehlt", [](const auto& k) { std::remove(k.krt().c_str()); },
                     "Die Datendatei fehlt"},
        Pruefschaden{"TagdateiFalscheGroesse",
                     [](const auto& k) {
                         // The first four bytes hold 3 in little-endian order, the value that fits
                         // the index, so the fifth byte is the damage.
                         test::DateiSchreiben(k.tag(), {3, 0, 0, 0, 0});
                     },
                     "Die Tagdatei ist 5 Bytes groß statt 4."},
        Pruefschaden{"TagwertUnterMinusEins",
                     [](const auto& k) { test::DateiSchreiben(k.tag(), Tagsatz(-2)); },
                     "kleiner als -1"},
        Pruefschaden{"TagwertPasstNichtZumIndex",
                     [](const auto& k) { test::DateiSchreiben(k.tag(), Tagsatz(2)); },
                     "Die Tagdatei nennt 3 Karten, die Indexdatei enthält 4 Einträge."},
        Pruefschaden{"HalberIndexeintrag",
                     [](const auto& k) {
                         Bytes b = test::DateiLesen(k.idx());
                         b.push_back(0);
                         test::DateiSchreiben(k.idx(), b);
                     },
                     "unvollständigen Eintrag"},
        Pruefschaden{"HalberDatensatz",
                     [](const auto& k) {
                         Bytes b = test::DateiLesen(k.krt());
                         // The ten added bytes are far fewer than a record, which is longer than
                         // 581 bytes.
                         b.resize(b.size() + 10);
                         test::DateiSchreiben(k.krt(), b);
                     },
                     "unvollständigen Datensatz"},
        Pruefschaden{"ReihenfolgeVerletzt",
                     [](const auto& k) {
                         // Every entry still agrees with its record; only "b" behind "c" is wrong.
                         // The two equal "b" entries side by side are allowed.
                         indexErsetzen(k, {{"a", 2}, {"c", 4}, {"b", 0}, {"b", 3}});
                     },
                     "(Reihenfolge verletzt)"},
        Pruefschaden{"MatchCodeWeichtVomSatzAb",
                     [](const auto& k) {
                         // "d" still sorts behind "b", so the order holds and only the comparison
                         // with record 4, which says "c", fails.
                         indexErsetzen(k, {{"a", 2}, {"b", 0}, {"b", 3}, {"d", 4}});
                     },
                     "weicht vom Datensatz ab"},
        Pruefschaden{"DatennummerAusserhalb",
                     [](const auto& k) {
                         // The five records are numbered 0 to 4, so 5 is the first number past the
                         // end.
                         indexErsetzen(k, {{"a", 2}, {"b", 0}, {"b", 3}, {"c", 5}});
                     },
                     "Datensatz 5 liegt außerhalb der Datendatei"},
        Pruefschaden{"NegativeDatennummer",
                     [](const auto& k) {
                         indexErsetzen(k, {{"a", 2}, {"b", 0}, {"b", 3}, {"c", -1}});
                     },
                     "Datensatz -1 liegt außerhalb"},
        Pruefschaden{"DatennummerDoppelt",
                     [](const auto& k) {
                         // Both entries agree with the text of record 0, so only the double use is
                         // wrong. Record 3 becomes another hole, which is allowed.
                         indexErsetzen(k, {{"a", 2}, {"b", 0}, {"b", 0}, {"c", 4}});
                     },
                     "von mehreren Einträgen benutzt"},
        Pruefschaden{"LaengenbyteImIndexZuGross",
                     [](const auto& k) {
                         Bytes b = test::DateiLesen(k.idx());
                         // The first byte of the index is the length byte of entry 0's MatchCode.
                         b[0] = 60;
                         test::DateiSchreiben(k.idx(), b);
                     },
                     "Längenbyte 60 des MatchCodes über 50"},
        Pruefschaden{"LaengenbyteImSatzZuGross",
                     [](const auto& k) {
                         Bytes b = test::DateiLesen(k.krt());
                         b[581] = 9;  // Jahr of record 0, maximum 4
                         test::DateiSchreiben(k.krt(), b);
                     },
                     "Längenbyte 9 im Feld Jahr über 4"},
        Pruefschaden{"UnterbrocheneErsetzung",
                     [](const auto& k) { test::DateiSchreiben(k.tag() + ".neu", Tagsatz(4)); },
                     "unterbrochene Ersetzung"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace folian
