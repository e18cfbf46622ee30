// SPDX-License-Identifier: GPL-3.0-or-later
// The pass in file order: which records it reads in which order, what it leaves out, what it
// writes back, the hand-over in index order in windows, and which error parts side by side
// report when several fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "store/Dateilauf.h"
#include "store/Nebeneinander.h"
#include "store/Stoerung.h"
#include "tests/store/Storehilfe.h"

namespace folian::test {
namespace {

// A card file of `datensaetze` records, record d holding the MatchCode "S<d>", and an index
// whose entries point to `nummern` in this order (the entries' MatchCodes need no order here).
Kartendatei Kartei(const std::string& basis, std::int32_t datensaetze,
                   const std::vector<std::int32_t>& nummern) {
    std::vector<Bytes> saetze;
    for (std::int32_t d = 0; d < datensaetze; ++d) {
        // Marks alternate: even records have 0, odd ones 1. The test that writes marks counts on
        // this for records 2 and 5.
        saetze.push_back(Kartensatz(static_cast<std::uint16_t>(d % 2),
                                    {{"MatchCode", "S" + std::to_string(d)}}));
    }
    std::vector<std::pair<std::string, std::int32_t>> index;
    // A number outside the data file gets an entry as well, which is how the cases with 9 and -1
    // obtain positions that cannot be read. A repeated number gives two entries for one record.
    for (const std::int32_t d : nummern) {
        index.emplace_back("S" + std::to_string(d), d);
    }
    // The tag value is the last position, so an empty list gives -1.
    return KarteiSchreiben(basis, saetze, index, static_cast<std::int32_t>(nummern.size()) - 1);
}

// Draws `anzahl` different record numbers by shuffling all of them and keeping the first. The
// fixed seed makes a run repeatable, but std::shuffle may order differently in another standard
// library, so no test may rely on particular numbers. `anzahl` must not exceed `datensaetze`, or
// resize would append zeros.
std::vector<std::int32_t> Gemischt(std::int32_t anzahl, std::int32_t datensaetze, unsigned start) {
    std::vector<std::int32_t> alle(static_cast<std::size_t>(datensaetze));
    std::iota(alle.begin(), alle.end(), 0);
    std::mt19937 zufall(start);
    std::shuffle(alle.begin(), alle.end(), zufall);
    alle.resize(static_cast<std::size_t>(anzahl));
    return alle;
}

// One visit: the index position and the MatchCode found there. As record d carries "S<d>", the
// text shows which record was really read.
struct Besuch {
    std::int32_t position;
    std::string matchCode;
    bool operator==(const Besuch&) const = default;
};

// The visits a pass must make: by ascending record number, equal numbers in index order, up to
// the first position that cannot be read (or leaving such positions out).
std::vector<Besuch> Erwartet(const std::vector<std::int32_t>& nummern, std::int32_t datensaetze,
                             bool ueberspringen) {
    std::vector<std::pair<std::int32_t, std::int32_t>> paare;  // (record, position)
    for (std::size_t p = 0; p < nummern.size(); ++p) {
        const std::int32_t d = nummern[p];
        // For {1, 0, 9, 2} with four records, position 2 lies outside: stopping leaves positions 0
        // and 1, leaving out also takes position 3.
        if (d < 0 || d >= datensaetze) {
            if (ueberspringen) {
                continue;
            }
            break;
        }
        paare.emplace_back(d, static_cast<std::int32_t>(p));
    }
    // The pairs stand in order of position, and the stable sort keeps that order among equal
    // records. {5, 2, 5, 0, 2} gives the positions 3, 1, 4, 0, 2.
    std::stable_sort(paare.begin(), paare.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Besuch> b;
    for (const auto& [d, p] : paare) {
        b.push_back({p, "S" + std::to_string(d)});
    }
    return b;
}

struct Lauffall {
    const char* name;
    std::int32_t datensaetze;
    std::vector<std::int32_t> nummern;
    std::int64_t lesbar;  // when passing ends in front of a record outside the data file
};

class DateilaufFall : public StoreTest, public ::testing::WithParamInterface<Lauffall> {};

// Runs each case with both treatments of records outside the data file. The pass one after the
// other is compared with Erwartet and then serves as the measure for the passes in parts.
TEST_P(DateilaufFall, LiestNachDatensatznummerUndHaeltVorDemErstenFehler) {
    const Lauffall& f = GetParam();
    const Kartendatei k = Kartei(Pfad("LAUF"), f.datensaetze, f.nummern);
    for (const bool ueberspringen : {false, true}) {
        Satzdatei index(k.idx(), TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        Satzdatei daten(k.krt(), TKarte::Groesse, Oeffnungsart::Lesen);
        std::vector<std::int32_t> gesehen;
        Dateilauf lauf(
            index, daten, static_cast<std::int64_t>(f.nummern.size()) - 1,
            ueberspringen ? Dateilauf::Ausserhalb::Ueberspringen : Dateilauf::Ausserhalb::Anhalten,
            [&](std::int32_t p, const TIndexEintrag&) { gesehen.push_back(p); });
        // When positions are left out, the readable range still spans the whole index, and the
        // pass does not count as faulty.
        const std::int64_t lesbar =
            ueberspringen ? static_cast<std::int64_t>(f.nummern.size()) : f.lesbar;
        EXPECT_EQ(lauf.Lesbar(), lesbar) << f.name;
        EXPECT_EQ(lauf.Fehlerhaft(), lesbar < static_cast<std::int64_t>(f.nummern.size()));
        // The entry callback also gets the positions that are left out later: for {1, 0, 9, 2} it
        // sees four entries, although only three cards are visited.
        EXPECT_EQ(static_cast<std::int64_t>(gesehen.size()), lesbar);
        std::vector<Besuch> besuche;
        lauf.Besuchen(0, lauf.Lesbar(), [&](std::int32_t p, TKarte& karte) {
            besuche.push_back({p, std::string(karte.Text(Feld::MatchCode))});
            // False means that the card was not changed; the data file is open for reading only,
            // so nothing may be written back.
            return false;
        });
        EXPECT_EQ(besuche, Erwartet(f.nummern, f.datensaetze, ueberspringen)) << f.name;

        // Side by side in any number of parts: each part in ascending record number, the parts
        // one after the other giving the same visits, equal records within one part.
        for (const unsigned teile : {1U, 2U, 3U, 5U}) {
            // The number of parts is taken over in the constructor. It is forced for just that
            // moment and released before the ASSERT, which could leave the test early.
            TeileErzwingen(teile);
            Dateilauf geteilt(index, daten, static_cast<std::int64_t>(f.nummern.size()) - 1,
                              ueberspringen ? Dateilauf::Ausserhalb::Ueberspringen
                                            : Dateilauf::Ausserhalb::Anhalten);
            TeileErzwingen(0);
            ASSERT_EQ(geteilt.Teile(), teile);
            std::vector<std::vector<Besuch>> jeTeil(teile);
            geteilt.NebeneinanderBesuchen([&](unsigned t, std::int32_t p, const TKarte& karte) {
                // Each part appends to its own list, so parts running side by side need no lock.
                // With more parts than records some lists stay empty.
                jeTeil[t].push_back({p, std::string(karte.Text(Feld::MatchCode))});
            });
            std::vector<Besuch> zusammen;
            for (const auto& teil : jeTeil) {
                zusammen.insert(zusammen.end(), teil.begin(), teil.end());
            }
            EXPECT_EQ(zusammen, besuche) << f.name << ", " << teile << " Teile";
            // Records ascend across the parts, so one that was split would show at a border: the
            // last visit of a part and the first of the next would carry the same MatchCode.
            for (std::size_t t = 1; t < teile; ++t) {
                if (!jeTeil[t - 1].empty() && !jeTeil[t].empty()) {
                    EXPECT_NE(jeTeil[t - 1].back().matchCode, jeTeil[t].front().matchCode)
                        << f.name << ": ein Datensatz in zwei Teilen";
                }
            }
        }
    }
}

// The cases cover an empty index, reading against the index order, 700 of 5000 records with gaps
// between them, every record of a file, records shared by two positions, and a number too high or
// negative that ends the readable range after 2 and 1 positions.
INSTANTIATE_TEST_SUITE_P(
    Faelle, DateilaufFall,
    ::testing::Values(Lauffall{"Leer", 3, {}, 0}, Lauffall{"Eine", 1, {0}, 1},
                      Lauffall{"Rueckwaerts", 5, {4, 3, 2, 1, 0}, 5},
                      Lauffall{"GemischtMitLuecken", 5000, Gemischt(700, 5000, 7), 700},
                      Lauffall{"GemischtDicht", 4000, Gemischt(4000, 4000, 3), 4000},
                      Lauffall{"GeteilterSatzInIndexfolge", 6, {5, 2, 5, 0, 2}, 5},
                      Lauffall{"HinterDerDatei", 4, {1, 0, 9, 2}, 2},
                      Lauffall{"Negativ", 4, {3, -1, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, DateilaufSchreibtNurGeaenderteSaetzeUndZeigtSpaeterenPositionenDieAenderung) {
    // Record 2 is shared by positions 1 and 3: the second visit sees the first one's change.
    const Kartendatei k = Kartei(Pfad("LAUF"), 6, {4, 2, 0, 2, 5});
    const Bytes vorher = DateiLesen(k.krt());
    {
        Satzdatei index(k.idx(), TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        Satzdatei daten(k.krt(), TKarte::Groesse, Oeffnungsart::Schreiben);
        // 4 is the last position, as in the tag file, and not the number of cards.
        Dateilauf lauf(index, daten, 4);
        std::vector<std::uint16_t> markenGesehen;
        lauf.Besuchen(0, lauf.Lesbar(), [&](std::int32_t p, TKarte& karte) {
            // Chooses positions 1 and 3 by their shared record and position 4 by its number; the
            // cards of positions 0 and 2 are returned unchanged.
            if (karte.Text(Feld::MatchCode) != "S2" && p != 4) {
                return false;
            }
            markenGesehen.push_back(karte.Markiert());
            karte.MarkiertSetzen(static_cast<std::uint16_t>(karte.Markiert() + 7));
            return true;
        });
        // The visits follow the record numbers: position 1 finds mark 0, position 3 finds the 7
        // just set, and position 4 finds the 1 of record 5. A card read afresh for position 3
        // without the change would give 0.
        EXPECT_EQ(markenGesehen, (std::vector<std::uint16_t>{0, 7, 1}));
        // Closed before the file is read again below, so that the comparison sees the changed
        // records.
        daten.Schliessen();
    }
    Bytes erwartet = vorher;
    // The mark is at the start of the record with its low byte first. Both sums stay below 256, so
    // one byte per record differs.
    erwartet[2 * TKarte::Groesse] = 14;  // record 2: mark 0 + 7 + 7
    erwartet[5 * TKarte::Groesse] = 8;   // record 5: mark 1 + 7
    EXPECT_EQ(DateiLesen(k.krt()), erwartet);
}

// The pass reads by record number but has to hand over by index position, which needs a store for
// each window. Window 1 hands over after each card, 299 leaves a single card for a second window,
// 300 fits exactly and 1000 is larger than the index.
TEST_F(StoreTest, InIndexfolgeGibtJedeKarteInIndexfolgeAuchInKleinenFenstern) {
    const std::vector<std::int32_t> nummern = Gemischt(300, 320, 11);
    const Kartendatei k = Kartei(Pfad("LAUF"), 320, nummern);
    for (const unsigned teile : {0U, 1U, 3U}) {  // 0: one after the other
        for (const std::int64_t fenster : {1, 7, 64, 299, 300, 1000}) {
            Satzdatei index(k.idx(), TIndexEintrag::Groesse, Oeffnungsart::Lesen);
            Satzdatei daten(k.krt(), TKarte::Groesse, Oeffnungsart::Lesen);
            TeileErzwingen(teile);
            Dateilauf lauf(index, daten, 299);
            TeileErzwingen(0);
            std::vector<Besuch> ausgaben;
            (teile == 0 ? InIndexfolge : InIndexfolgeNebeneinander)(
                lauf, fenster, 8,
                [](std::int32_t, const TKarte& karte, Grosstabelle<std::uint8_t>& ablage) {
                    const std::string_view mc = karte.Text(Feld::MatchCode);
                    // Only appends, because the store may already hold the bytes of other cards.
                    // The second callback must get back exactly the bytes added for its position.
                    ablage.insert(ablage.end(), mc.begin(), mc.end());
                },
                [&](std::int32_t p, std::span<const std::uint8_t> bytes) {
                    ausgaben.push_back({p, std::string(bytes.begin(), bytes.end())});
                });
            // Must hold before the loop, which indexes `ausgaben` by position.
            ASSERT_EQ(ausgaben.size(), nummern.size()) << fenster;
            for (std::size_t p = 0; p < nummern.size(); ++p) {
                EXPECT_EQ(ausgaben[p],
                          (Besuch{static_cast<std::int32_t>(p), "S" + std::to_string(nummern[p])}))
                    << fenster << ", " << teile << " Teile";
            }
        }
    }
}

TEST_F(StoreTest, DateilaufNebeneinanderMeldetJedenLesefehlerWieDerLaufNacheinander) {
    // Every read of the pass fails in turn; the parts side by side end with the error that the
    // pass one piece after the other gives, and visit nothing twice.
    const std::vector<std::int32_t> nummern = Gemischt(3000, 3500, 5);
    const Kartendatei k = Kartei(Pfad("LAUF"), 3500, nummern);
    // Opens the files and builds the pass anew on each call, so a run that failed leaves nothing
    // behind for the next. The reads of the index made while building the pass are therefore part
    // of the count.
    const auto lauf = [&](bool nebeneinander) {
        Satzdatei index(k.idx(), TIndexEintrag::Groesse, Oeffnungsart::Lesen);
        Satzdatei daten(k.krt(), TKarte::Groesse, Oeffnungsart::Lesen);
        TeileErzwingen(nebeneinander ? 3 : 1);
        Dateilauf l(index, daten, static_cast<std::int64_t>(nummern.size()) - 1);
        TeileErzwingen(0);
        // One byte per position and not std::vector<bool>, whose neighbouring elements share
        // storage: parts side by side may then write to different positions without a lock.
        std::vector<std::uint8_t> gesehen(nummern.size(), 0);
        l.NebeneinanderBesuchen([&](unsigned, std::int32_t p, const TKarte&) {
            // The old value is compared, so the first visit gives 0 and a second one 1. Positions
            // never visited are not reported, since a run with an error may end early.
            EXPECT_EQ(gesehen[static_cast<std::size_t>(p)]++, 0) << p;
        });
    };
    // The parts read in smaller pieces: more reads than one after the other.
    const auto lesevorgaenge = [&](bool nebeneinander) {
        Dateisystem::ZaehlerZuruecksetzen();
        // A default Stoerung lets the run go through; it is set here for counting the reads.
        Dateisystem::StoerungSetzen(Stoerung{});
        lauf(nebeneinander);
        const long n = Dateisystem::Operationen(Dateioperation::Lesen);
        Dateisystem::StoerungAufheben();
        return n;
    };
    const long nacheinanderGelesen = lesevorgaenge(false);
    const long nebeneinanderGelesen = lesevorgaenge(true);
    // Makes sure that there are enough reads for the loop below to hit the pass at different
    // places.
    ASSERT_GT(nacheinanderGelesen, 10);
    // The code for a failing first read is the measure for all later ones, in both ways of
    // running.
    const int erwartet = Fehlercode([&] {
        Dateisystem::StoerungSetzen(Stoerung{Dateioperation::Lesen, 1, EIO, false, 0});
        lauf(false);
    });
    Dateisystem::StoerungAufheben();
    // With 0 as the measure, the comparisons below would hold even if no error were reported.
    ASSERT_NE(erwartet, 0);
    // Goes one past the last read: there the failure is not reached any more and the run must end
    // with 0.
    for (long n = 1; n <= nebeneinanderGelesen + 1; ++n) {
        Dateisystem::StoerungSetzen(Stoerung{Dateioperation::Lesen, n, EIO, false, 0});
        const int nebeneinander = Fehlercode([&] { lauf(true); });
        Dateisystem::StoerungAufheben();
        EXPECT_EQ(nebeneinander, n <= nebeneinanderGelesen ? erwartet : 0) << "Lesen Nr. " << n;
        // Reading one after the other needs fewer reads, so beyond its own count the failure would
        // not be reached and no error could be expected.
        if (n <= nacheinanderGelesen) {
            Dateisystem::StoerungSetzen(Stoerung{Dateioperation::Lesen, n, EIO, false, 0});
            EXPECT_EQ(Fehlercode([&] { lauf(false); }), erwartet) << "Lesen Nr. " << n;
            Dateisystem::StoerungAufheben();
        }
    }
}

TEST_F(StoreTest, DateilaufHaeltAmEndeEinesZuKurzenIndex) {
    // The tag value promises five cards, the index holds three.
    const Kartendatei k = Kartei(Pfad("LAUF"), 4, {3, 1, 2});
    Satzdatei index(k.idx(), TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(k.krt(), TKarte::Groesse, Oeffnungsart::Lesen);
    Dateilauf lauf(index, daten, 4);
    // Positions 0 to 2 can be read, so the range ends at 3 although the last position given is 4.
    EXPECT_EQ(lauf.Lesbar(), 3);
    EXPECT_TRUE(lauf.Fehlerhaft());
    // Position 3 is the first that cannot be read, the same number as Lesbar(). The pass itself
    // only reports that it stopped; this call turns the position into the error for reading past
    // the end.
    EXPECT_EQ(Fehlercode([&] { KartenlesefehlerWerfen(index, daten, 3); }),
              Fehlercode::LesenNachDateiende);
}

TEST_F(StoreTest, DateilaufNebeneinanderMeldetVonZweiFehlerndenTeilenDenErstenDerDatei) {
    // Parts 1 and 3 of four fail, part 3 first in time: the pass reports the error of part 1,
    // the first in the order of the data file, as one piece after the other would meet it. Part
    // 1 must run on to its failing card after part 3 has failed.
    const std::vector<std::int32_t> nummern = Gemischt(4000, 4000, 9);
    const Kartendatei k = Kartei(Pfad("LAUF"), 4000, nummern);
    Satzdatei index(k.idx(), TIndexEintrag::Groesse, Oeffnungsart::Lesen);
    Satzdatei daten(k.krt(), TKarte::Groesse, Oeffnungsart::Lesen);
    TeileErzwingen(4);
    Dateilauf lauf(index, daten, static_cast<std::int64_t>(nummern.size()) - 1);
    TeileErzwingen(0);
    ASSERT_EQ(lauf.Teile(), 4u);
    const std::vector<std::size_t> groessen = lauf.Teilgroessen();
    std::atomic<bool> dritterGescheitert{false};
    std::vector<std::size_t> gesehen(4, 0);
    const auto fehler = FehlerVon([&] {
        lauf.NebeneinanderBesuchen([&](unsigned t, std::int32_t, const TKarte&) {
            ++gesehen[t];
            if (t == 3) {
                dritterGescheitert = true;
                throw DateiFehler(Fehlercode::Geraetefehler, "Teil 3");
            }
            if (t != 1) {
                return;
            }
            if (gesehen[1] == 1) {
                // Until part 3 has failed, and a moment longer for its error to reach the pass.
                const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!dritterGescheitert && std::chrono::steady_clock::now() < frist) {
                    std::this_thread::yield();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (gesehen[1] == groessen[1]) {
                throw DateiFehler(Fehlercode::LesenNachDateiende, "Teil 1");
            }
        });
    });
    EXPECT_TRUE(dritterGescheitert);
    EXPECT_EQ(fehler.Datei(), "Teil 1");
    EXPECT_EQ(fehler.Code(), Fehlercode::LesenNachDateiende);
    EXPECT_EQ(gesehen[1], groessen[1]) << "Teil 1 hörte vor seinem Fehler auf";
}

TEST(Nebeneinander, MeldetVonMehrerenFehlerndenTeilenDenErsten) {
    // The parts fail in the order 3, 2, 1 (each waits for the one behind it); part 0 succeeds.
    // The error of part 1 comes out, and every part in front of a failed one ran to its end.
    for (int runde = 0; runde < 20; ++runde) {
        Nebeneinander teile(4);
        std::atomic<unsigned> gescheitert{4};
        std::vector<int> schritte(4, 0);
        std::string gemeldet;
        try {
            teile.Ausfuehren([&](unsigned t) {
                for (int schritt = 0; schritt < 50 && teile.Weiter(t); ++schritt) {
                    ++schritte[t];
                    if (t == 0) {
                        continue;
                    }
                    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                    while (t < 3 && gescheitert > t + 1 &&
                           std::chrono::steady_clock::now() < frist) {
                        std::this_thread::yield();
                    }
                    if (schritt == 49) {
                        gescheitert = t;
                        throw std::runtime_error("Teil " + std::to_string(t));
                    }
                }
            });
        } catch (const std::runtime_error& e) {
            gemeldet = e.what();
        }
        ASSERT_EQ(gemeldet, "Teil 1") << "Runde " << runde;
        ASSERT_EQ(schritte[0], 50) << "Runde " << runde;
        ASSERT_EQ(schritte[1], 50) << "Runde " << runde;
    }
}

}  // namespace
}  // namespace folian::test
