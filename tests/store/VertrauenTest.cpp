// SPDX-License-Identifier: GPL-3.0-or-later
// Faults found by treating the card store from outside: a repair that was itself killed, a
// refused deletion that destroyed the undo, a damaged card file that only one caller refused,
// an interrupted first card or import that no command could write again, and a failed addition
// whose record stayed behind as a removed card.

#include <string>
#include <vector>

#include "store/Entfernen.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kopieren.h"
#include "store/Stoerung.h"
#include "store/Zurueckholen.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;
using test::DateiExistiert;
using test::DateiLesen;
using test::DateiSchreiben;
using test::Tagsatz;

class Vertrauen : public test::StoreTest {
  protected:
    test::Kartendatei hundert() {
        std::vector<std::string> mc;
        for (int i = 0; i < 100; ++i) {
            mc.push_back("K" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        }
        return test::EinfacheKartei(Pfad("K"), mc);
    }
};

// A repair that was killed after it removed the index scratch file and before the tag scratch
// file left a tag of 101 beside an index of 100 cards; the next repair renamed it into place.
TEST_F(Vertrauen, ReparaturNachAbbruchSetztKeinenUnpassendenTagEin) {
    const auto k = hundert();
    DateiSchreiben(k.tag() + ".neu", Tagsatz(101));
    Oeffnen(k);
    kartei.Karte = TKarte{};
    kartei.Karte.TextSetzen(Feld::MatchCode, "Y");
    kartei.Karte.TextSetzen(Feld::Titel, "x");
    kartei.KarteHinzufuegen();
    EXPECT_EQ(test::Probleme(k), "");
    EXPECT_FALSE(DateiExistiert(k.tag() + ".neu"));
    EXPECT_EQ(DateiLesen(k.tag()), Tagsatz(100));
}

// Both scratch files beside the old card file: nothing was replaced yet. The repair keeps the
// index scratch file until last, so that a repair killed after its first removal leaves a state
// that the next repair reads the same way.
TEST_F(Vertrauen, ReparaturEntferntDenIndexersatzZuletzt) {
    const auto k = hundert();
    DateiSchreiben(k.idx() + ".neu", DateiLesen(k.idx()));
    DateiSchreiben(k.tag() + ".neu", Tagsatz(100));
    std::vector<std::string> geloescht;
    for (long n = 1;; ++n) {
        DateiSchreiben(k.idx() + ".neu", DateiLesen(k.idx()));
        DateiSchreiben(k.tag() + ".neu", Tagsatz(100));
        const bool fertig =
            test::AbbruchVor(n, [&] { ErsetzungVervollstaendigen(k.idx(), k.tag()); });
        if (!fertig) {
            // Killed mid-way: the index scratch file is there whenever the tag's is.
            EXPECT_TRUE(!DateiExistiert(k.tag() + ".neu") || DateiExistiert(k.idx() + ".neu"))
                << "Abbruch vor Operation " << n;
        }
        ErsetzungVervollstaendigen(k.idx(), k.tag());
        EXPECT_EQ(test::Probleme(k), "") << "Abbruch vor Operation " << n;
        if (fertig) {
            break;
        }
    }
}

// The tag scratch file is renamed into place only when its value fits the index beside it.
struct Tagfall {
    const char* name;
    std::int32_t wert;
    bool eingesetzt;
};

class TagErsatz : public Vertrauen, public ::testing::WithParamInterface<Tagfall> {};

TEST_P(TagErsatz, NurEinPassenderWertWirdEingesetzt) {
    const auto k = test::EinfacheKartei(Pfad("K"), {"a", "b", "c"});
    DateiSchreiben(k.tag(), Tagsatz(1));  // an old tag that the new index replaced
    DateiSchreiben(k.tag() + ".neu", Tagsatz(GetParam().wert));
    ErsetzungVervollstaendigen(k.idx(), k.tag());
    EXPECT_FALSE(DateiExistiert(k.tag() + ".neu"));
    EXPECT_EQ(DateiLesen(k.tag()), Tagsatz(GetParam().eingesetzt ? GetParam().wert : 1));
}

INSTANTIATE_TEST_SUITE_P(Werte, TagErsatz,
                         ::testing::Values(Tagfall{"Passend", 2, true},
                                           Tagfall{"EinerMehr", 3, false},
                                           Tagfall{"EinerWeniger", 1, false},
                                           Tagfall{"UnterMinusEins", -2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Deleting "Zora" fills the undo files; a deletion of "Xaver" that is refused because another
// entry points outside the data file must leave them holding Zora.
TEST_F(Vertrauen, AbgelehntesLoeschenLaesstDieSicherungStehen) {
    const auto k = test::EinfacheKartei(Pfad("K"), {"Anna", "Xaver", "Yvonne", "Zora"});
    Oeffnen(k);
    kartei.Position = 3;
    ASSERT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    const Bytes zoraEintrag = DateiLesen("WIEDERH.DFT");
    const Bytes zoraKarte = DateiLesen("WIEDERH.DDD");
    // Anna's entry now points far behind the end of the data file.
    Bytes idx = DateiLesen(k.idx());
    idx[51] = 0x70;
    DateiSchreiben(k.idx(), idx);
    const Bytes idxVorher = DateiLesen(k.idx());
    kartei.Position = 1;
    EXPECT_EQ(test::Fehlercode([&] { AktuelleKarteLoeschen(kartei); }),
              Fehlercode::KarteiBeschaedigt);
    EXPECT_EQ(DateiLesen("WIEDERH.DFT"), zoraEintrag);
    EXPECT_EQ(DateiLesen("WIEDERH.DDD"), zoraKarte);
    EXPECT_EQ(DateiLesen(k.idx()), idxVorher);
}

// An index out of MatchCode order is refused by `KarteHinzufuegen` itself, so every caller gets
// the refusal before anything is written: the save of a new card, duplicate and restore.
struct Aufrufer {
    const char* name;
    void (*ausfuehren)(TKartei&);
};

class BeschaedigteKarteiBeimHinzufuegen : public Vertrauen,
                                          public ::testing::WithParamInterface<Aufrufer> {};

TEST_P(BeschaedigteKarteiBeimHinzufuegen, WirdVonJedemAufruferAbgelehnt) {
    // "c" in front of "a": out of order.
    const auto k = test::KarteiSchreiben(
        Pfad("K"),
        {test::Kartensatz(0, {{"MatchCode", "a"}}), test::Kartensatz(0, {{"MatchCode", "c"}})},
        {{"c", 1}, {"a", 0}}, 1);
    DateiSchreiben("WIEDERH.DFT", test::Indexsatz("w", 0));
    DateiSchreiben("WIEDERH.DDD", test::Kartensatz(0, {{"MatchCode", "w"}}));
    const test::Karteistand vorher = test::StandLesen(k);
    Oeffnen(k);
    kartei.Position = 0;
    EXPECT_EQ(test::Fehlercode([&] { GetParam().ausfuehren(kartei); }),
              Fehlercode::KarteiBeschaedigt);
    EXPECT_EQ(test::StandLesen(k), vorher);
    EXPECT_TRUE(DateiExistiert("WIEDERH.DDD"));
}

INSTANTIATE_TEST_SUITE_P(Aufrufer, BeschaedigteKarteiBeimHinzufuegen,
                         ::testing::Values(Aufrufer{"NeueKarte",
                                                    [](TKartei& k) {
                                                        k.Karte = TKarte{};
                                                        k.Karte.TextSetzen(Feld::MatchCode, "b");
                                                        k.KarteHinzufuegen();
                                                    }},
                                           Aufrufer{"Duplizieren",
                                                    [](TKartei& k) {
                                                        k.KarteLesen(0);
                                                        KarteDuplizieren(k, "b");
                                                    }},
                                           Aufrufer{"Wiederherstellen",
                                                    [](TKartei& k) { KarteWiederherstellen(k); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A data file of whole records without index and tag file is what an interrupted first card or
// import leaves; it is taken for one, a file of another size or one beside an index is not.
TEST_F(Vertrauen, AngefangeneAnlageWirdNurOhneIndexErkannt) {
    const auto k = test::Kartendatei{Pfad("K")};
    DateiSchreiben(k.krt(), test::Kartensatz(0, {{"MatchCode", "a"}}));
    EXPECT_TRUE(AngefangeneAnlage(Namen(k)));
    DateiSchreiben(k.krt(), Bytes(1000, 0));
    EXPECT_FALSE(AngefangeneAnlage(Namen(k)));
    DateiSchreiben(k.krt(), test::Kartensatz(0, {{"MatchCode", "a"}}));
    DateiSchreiben(k.idx(), test::Indexsatz("a", 0));
    EXPECT_FALSE(AngefangeneAnlage(Namen(k)));
}

// An addition that fails at any of its file operations before its new index stands leaves the
// data file as it was: cut back to its length, or the removed card's record that the new card
// would have taken written back, so no card appears among the removed ones that was never added.
// One that fails after it (the tag's rename) has added the card, which the repair completes.
TEST_F(Vertrauen, GescheitertesHinzufuegenNimmtSeinenSatzZurueck) {
    // Records 0 to 3 named by the index, record 4 a removed card's (taken by the next card), or
    // no record behind the named ones.
    for (const bool entfernterSatz : {false, true}) {
        std::vector<Bytes> saetze;
        for (const char* mc : {"a", "b", "c", "d"}) {
            saetze.push_back(test::Kartensatz(0, {{"MatchCode", mc}, {"Titel", "Buch"}}));
        }
        if (entfernterSatz) {
            saetze.push_back(test::Kartensatz(0, {{"MatchCode", "weg"}, {"Titel", "Entfernt"}}));
        }
        const auto k =
            test::KarteiSchreiben(Pfad("K"), saetze, {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}}, 3);
        const test::Karteistand vorher = test::StandLesen(k);
        const auto entferntVorher = EntfernteKartenSuchen(Namen(k));
        for (const auto art : {Dateioperation::Oeffnen, Dateioperation::Lesen,
                               Dateioperation::Schreiben, Dateioperation::Synchronisieren,
                               Dateioperation::Umbenennen, Dateioperation::Loeschen}) {
            for (long n = 1;; ++n) {
                test::StandSchreiben(k, vorher);
                Oeffnen(k);
                kartei.Karte = TKarte{};
                kartei.Karte.TextSetzen(Feld::MatchCode, "e");
                Dateisystem::StoerungSetzen(Stoerung{art, n, EIO, false, 0});
                const int code = test::Fehlercode([&] { kartei.KarteHinzufuegen(); });
                Dateisystem::StoerungAufheben();
                const std::string wo =
                    std::string(entfernterSatz ? "mit" : "ohne") + " entfernten Satz, Operation " +
                    std::to_string(static_cast<int>(art)) + " Nr. " + std::to_string(n);
                ErsetzungVervollstaendigen(Namen(k));
                EXPECT_EQ(test::Probleme(k), "") << wo;
                const test::Karteistand jetzt = test::StandLesen(k);
                if (jetzt.idx == vorher.idx) {
                    EXPECT_NE(code, 0) << wo;
                    EXPECT_EQ(jetzt.krt, vorher.krt) << wo;
                    EXPECT_EQ(EntfernteKartenSuchen(Namen(k)).size(), entferntVorher.size()) << wo;
                } else {
                    EXPECT_EQ(jetzt.idx.size(), vorher.idx.size() + 55) << wo;
                }
                if (code == 0 || HasFailure()) {
                    break;
                }
            }
        }
    }
}

}  // namespace
}  // namespace folian
