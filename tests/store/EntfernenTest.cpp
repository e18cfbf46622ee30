// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting the current card, the undo files and the restore, deleting marked cards and erasing
// card files, with every file compared byte for byte.

#include <unistd.h>

#include <string>
#include <vector>

#include "store/Entfernen.h"
#include "store/Saetze.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;
using test::Indexbytes;
using test::Kartensatz;
using test::Tagsatz;

// Records with a remark and bytes behind their texts, so that a copy that is not verbatim shows.
Bytes satz(const std::string& mc, std::uint16_t markiert = 0) {
    // Titel and Bemerkung are derived from the MatchCode, so a test can rebuild the expected
    // record from the MatchCode and the mark alone: "a" gives "T-a" and "B-a".
    return Kartensatz(markiert, {{"MatchCode", mc}, {"Titel", "T-" + mc}, {"Bemerkung", "B-" + mc}},
                      0x3C);
}

// Index position and record number are two different things in these tests: kartei.Position counts
// index entries in MatchCode order, while the number in an entry says which record of the data
// file it refers to.
class Entfernen : public test::StoreTest {
  protected:
    // Three cards "a", "b", "c" at the shuffled record numbers 2, 0, 1.
    test::Kartendatei drei() {
        // The place in the record list is the record number, so "a" is at index position 0 but in
        // record 2. Code that mixes up the two picks the wrong card. The last argument is the tag
        // value, the number of index entries minus one.
        return test::KarteiSchreiben(Pfad("DREI"), {satz("b"), satz("c"), satz("a")},
                                     {{"a", 2}, {"b", 0}, {"c", 1}}, 2);
    }
    // Comparing the text of the problems instead of a flag makes a failing test print what is
    // wrong with the files.
    void erwarteGueltig(const test::Kartendatei& k) { EXPECT_EQ(test::Probleme(k), ""); }
};

struct Loeschfall {
    // Also used as the googletest parameter name, so it has to be unique within the suite and made
    // of letters, digits and underscores only.
    const char* name;
    std::int32_t position;
    // The index entries expected afterwards, in index order, each a MatchCode with its record
    // number.
    std::vector<std::pair<std::string, std::int32_t>> bleibt;
    std::pair<std::string, std::int32_t> entfernt;
    std::int32_t neuePosition;
};

// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the struct. Failures then show the case name instead of raw bytes.
void PrintTo(const Loeschfall& f, std::ostream* os) {
    *os << f.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second googletest
// base class beside the one that StoreTest already has.
class KarteLoeschen : public Entfernen, public ::testing::WithParamInterface<Loeschfall> {};

TEST_P(KarteLoeschen, EntferntDenEintragUndSichertKarteUndEintrag) {
    const auto& f = GetParam();
    const auto k = drei();
    const Bytes datenVorher = test::DateiLesen(k.krt());
    Oeffnen(k);
    kartei.Position = f.position;
    EXPECT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes(f.bleibt));
    // Two entries are left, so the tag value falls from 2 to 1.
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(1));
    EXPECT_EQ(test::DateiLesen(k.krt()), datenVorher);  // the record stays, unreferenced
    // The position moves to the card before the deleted one and stops at 0: 2 becomes 1, 1 becomes
    // 0 and 0 stays 0.
    EXPECT_EQ(kartei.Position, f.neuePosition);
    EXPECT_EQ(kartei.TagWert, 1);
    // The undo consists of two files that belong together: this one holds the index entry with its
    // old record number, the other the full record.
    EXPECT_EQ(test::DateiLesen("WIEDERH.DFT"),
              test::Indexsatz(f.entfernt.first, f.entfernt.second));
    EXPECT_EQ(test::DateiLesen("WIEDERH.DDD"), satz(f.entfernt.first));
    EXPECT_FALSE(test::DateiExistiert("DatCopy.COO"));
    // A ".neu" file is what a crash leaves behind, so a completed deletion has to end without one.
    EXPECT_FALSE(test::DateiExistiert(k.idx() + ".neu"));
    erwarteGueltig(k);
}

// The remaining entries keep their record numbers. Deleting "b" at position 1 leaves "a" with 2
// and "c" with 1, although record 0 is no longer referenced.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KarteLoeschen,
    ::testing::Values(Loeschfall{"ErsteKarte", 0, {{"b", 0}, {"c", 1}}, {"a", 2}, 0},
                      Loeschfall{"MittlereKarte", 1, {{"a", 2}, {"c", 1}}, {"b", 0}, 0},
                      Loeschfall{"LetzteKarte", 2, {{"a", 2}, {"b", 0}}, {"c", 1}, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(Entfernen, EinzigeKarteWirdNichtGeloeschtAberGesichertUndKommtAlsZweiteKopieWieder) {
    const Bytes einzige = satz("solo", 1);
    const auto k = test::KarteiSchreiben(Pfad("SOLO"), {einzige}, {{"solo", 0}}, 0);
    const auto vorher = test::StandLesen(k);
    Oeffnen(k);
    kartei.Position = 0;
    // The last remaining card is refused for deletion, yet its undo files are written. This is why
    // the restore below adds a second copy.
    EXPECT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::LetzteKarte);
    EXPECT_EQ(test::StandLesen(k), vorher);
    EXPECT_EQ(test::DateiLesen("WIEDERH.DFT"), test::Indexsatz("solo", 0));
    EXPECT_EQ(test::DateiLesen("WIEDERH.DDD"), einzige);

    EXPECT_TRUE(KarteWiederherstellen(kartei));
    EXPECT_EQ(test::DateiLesen(k.krt()), test::Verketten({einzige, einzige}));
    // Record 0 is still in use, so the copy goes to record 1. Its entry is placed behind the
    // existing one with the same MatchCode, which makes the new position 1.
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes({{"solo", 0}, {"solo", 1}}));
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(1));
    EXPECT_EQ(kartei.Position, 1);
    // A successful restore uses up both undo files.
    EXPECT_FALSE(test::DateiExistiert("WIEDERH.DFT"));
    EXPECT_FALSE(test::DateiExistiert("WIEDERH.DDD"));
    erwarteGueltig(k);
}

TEST_F(Entfernen, ZweitesWiederherstellenFindetNichtsUndAendertNichts) {
    const auto k = drei();
    Oeffnen(k);
    kartei.Position = 1;
    ASSERT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    EXPECT_TRUE(WiederherstellungVorhanden());
    EXPECT_TRUE(KarteWiederherstellen(kartei));
    // Taken after the first restore, so that the second attempt is measured against the restored
    // state and not against the original one.
    const auto nachErstem = test::StandLesen(k);
    EXPECT_FALSE(WiederherstellungVorhanden());
    EXPECT_FALSE(KarteWiederherstellen(kartei));
    EXPECT_EQ(test::StandLesen(k), nachErstem);
    erwarteGueltig(k);
}

TEST_F(Entfernen, WiederherstellenOhneEineDerSicherungsdateienAendertNichts) {
    const auto k = drei();
    const auto vorher = test::StandLesen(k);
    Oeffnen(k);
    // Only the record is there, without its index entry in WIEDERH.DFT. A restore needs both files
    // and leaves a lone one where it is.
    test::DateiSchreiben("WIEDERH.DDD", satz("x"));
    EXPECT_FALSE(KarteWiederherstellen(kartei));
    EXPECT_EQ(test::StandLesen(k), vorher);
    EXPECT_TRUE(test::DateiExistiert("WIEDERH.DDD"));
}

// The undo files are not tied to the card file they came from, so a restore goes into whichever
// one is open.
TEST_F(Entfernen, GeloeschteKarteKommtInEineAndereKarteiWieder) {
    const auto erste = drei();
    const auto zweite = test::KarteiSchreiben(Pfad("ZWEITE"), {satz("m")}, {{"m", 0}}, 0);
    Oeffnen(erste);
    kartei.Position = 0;  // "a"
    ASSERT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    const auto ersteNachher = test::StandLesen(erste);

    Oeffnen(zweite);
    EXPECT_TRUE(KarteWiederherstellen(kartei));
    EXPECT_EQ(test::DateiLesen(zweite.krt()), test::Verketten({satz("m"), satz("a")}));
    // The old record number 2 from the first card file is not taken over. The second one has only
    // record 0, so "a" becomes record 1, and its MatchCode sorts it before "m".
    EXPECT_EQ(test::DateiLesen(zweite.idx()), Indexbytes({{"a", 1}, {"m", 0}}));
    EXPECT_EQ(test::DateiLesen(zweite.tag()), Tagsatz(1));
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(test::StandLesen(erste), ersteNachher);
    erwarteGueltig(erste);
    erwarteGueltig(zweite);
}

TEST_F(Entfernen, WiederhergestellteKarteHaeltMarkeUndBemerkung) {
    const Bytes markiert = satz("b", 1);
    const auto k =
        test::KarteiSchreiben(Pfad("MARKE"), {satz("a"), markiert}, {{"a", 0}, {"b", 1}}, 1);
    Oeffnen(k);
    kartei.Position = 1;
    ASSERT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    ASSERT_TRUE(KarteWiederherstellen(kartei));
    // Loads the card at the restored position, so that the checks below see what was written and
    // not what the object still held.
    kartei.KarteLesen(kartei.Position);
    EXPECT_EQ(kartei.Karte.Markiert(), 1);
    EXPECT_EQ(kartei.Karte.Text(Feld::Bemerkung), "B-b");
    // "b" had the highest record number, so it returns to its old place and the data file again
    // has exactly two records.
    EXPECT_EQ(test::DateiLesen(k.krt()), test::Verketten({satz("a"), markiert}));
}

// A restored card gets the number after the highest one still in the index. Its old place is
// therefore reused only if it held the highest number itself.
struct Slotfall {
    const char* name;
    std::int32_t position;    // the card deleted and restored
    std::int32_t neueNummer;  // its record number afterwards
    std::size_t datensaetze;  // records in the data file afterwards
};

void PrintTo(const Slotfall& f, std::ostream* os) {
    *os << f.name;
}

class WiederherstellenSlot : public Entfernen, public ::testing::WithParamInterface<Slotfall> {};

TEST_P(WiederherstellenSlot, AlterPlatzNurBeiDerHoechstenDatennummer) {
    const auto& f = GetParam();
    // "a" 2 holds the highest record number.
    const auto k = drei();
    Oeffnen(k);
    kartei.Position = f.position;
    ASSERT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    ASSERT_TRUE(KarteWiederherstellen(kartei));
    kartei.KarteLesen(kartei.Position);
    EXPECT_EQ(kartei.IndexEintrag.Datennummer(), f.neueNummer);
    // The file size tells the two outcomes apart: three records mean that the old place was
    // overwritten, four that a record was appended.
    EXPECT_EQ(test::DateiLesen(k.krt()).size(), f.datensaetze * TKarte::Groesse);
    // The tag value follows the number of entries, not the highest record number: it is 2 in both
    // cases, even when the restored card is in record 3.
    EXPECT_EQ(kartei.TagWert, 2);
    erwarteGueltig(k);
}

// Without "a" the highest number left is 1, so "a" gets record 2 back. Without "b" it is still 2,
// so "b" moves from record 0 to record 3.
INSTANTIATE_TEST_SUITE_P(Faelle, WiederherstellenSlot,
                         ::testing::Values(Slotfall{"HoechsteNummerAlterPlatz", 0, 2, 3},
                                           Slotfall{"AndereNummerNeuerPlatz", 1, 3, 4}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Entfernen, NeueKarteUeberschreibtDenSatzDerGeloeschtenMitHoechsterNummer) {
    const auto k = drei();
    Oeffnen(k);
    kartei.Position = 0;  // "a", record 2
    ASSERT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    // Starts from an empty card, because the expected record has nothing but the MatchCode and
    // anything left over from "a" would show in the byte comparison.
    kartei.Karte = TKarte{};
    kartei.Karte.TextSetzen(Feld::MatchCode, "neu");
    kartei.KarteHinzufuegen();
    // Record 2 now holds the new card, so the deleted "a" exists only in the undo files.
    EXPECT_EQ(test::DateiLesen(k.krt()),
              test::Verketten({satz("b"), satz("c"), Kartensatz(0, {{"MatchCode", "neu"}})}));
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes({{"b", 0}, {"c", 1}, {"neu", 2}}));
    erwarteGueltig(k);
}

TEST_F(Entfernen, LeererIndexLoeschtNichtsUndLaesstDieSicherungStehen) {
    // The data file has a record but no index entry refers to it, so there is no card to delete.
    // The tag value of an empty index is -1.
    const auto k = test::KarteiSchreiben(Pfad("LEER"), {satz("alt")}, {}, -1);
    const auto vorher = test::StandLesen(k);
    // Undo files of an earlier deletion. A call that finds no card must not overwrite them, or
    // that earlier card could no longer be restored.
    test::DateiSchreiben("WIEDERH.DFT", test::Indexsatz("frueher", 4));
    test::DateiSchreiben("WIEDERH.DDD", satz("frueher"));
    Oeffnen(k);
    kartei.Position = 0;
    EXPECT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::KeineKarte);
    EXPECT_EQ(test::StandLesen(k), vorher);
    EXPECT_EQ(test::DateiLesen("WIEDERH.DFT"), test::Indexsatz("frueher", 4));
    EXPECT_EQ(test::DateiLesen("WIEDERH.DDD"), satz("frueher"));
}

TEST_F(Entfernen, SicherungsdateienHabenEineSchreibweise) {
    const auto k = drei();
    Oeffnen(k);
    kartei.Position = 0;
    ASSERT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    EXPECT_TRUE(test::DateiExistiert("WIEDERH.DFT"));
    EXPECT_TRUE(test::DateiExistiert("WIEDERH.DDD"));
    // Where file names are case-sensitive, a second spelling would be a different file and a
    // restore would miss it. On a file system that ignores case these two checks would fail.
    EXPECT_FALSE(test::DateiExistiert("wiederh.dft"));
    EXPECT_FALSE(test::DateiExistiert("wiederh.ddd"));
    EXPECT_TRUE(KarteWiederherstellen(kartei));
    EXPECT_FALSE(test::DateiExistiert("WIEDERH.DFT"));
}

struct Markierfall {
    const char* name;
    std::vector<std::uint16_t> marken;  // of "a" (record 2), "b" (0), "c" (1)
    std::vector<std::pair<std::string, std::int32_t>> bleibt;
};

void PrintTo(const Markierfall& f, std::ostream* os) {
    *os << f.name;
}

class MarkierteLoeschen : public Entfernen, public ::testing::WithParamInterface<Markierfall> {};

TEST_P(MarkierteLoeschen, BehaeltDieUnmarkiertenInIhrerReihenfolge) {
    const auto& f = GetParam();
    // The marks are listed in index order a, b, c but the records are written in the order b, c,
    // a, hence the subscripts 1, 2, 0.
    const auto k = test::KarteiSchreiben(
        Pfad("MARK"), {satz("b", f.marken[1]), satz("c", f.marken[2]), satz("a", f.marken[0])},
        {{"a", 2}, {"b", 0}, {"c", 1}}, 2);
    const Bytes datenVorher = test::DateiLesen(k.krt());
    // Deleting marked cards has no undo. An existing entry file has to survive unchanged, and no
    // record file may appear beside it.
    test::DateiSchreiben("WIEDERH.DFT", test::Indexsatz("frueher", 4));
    Oeffnen(k);
    // Starts at the last entry, so that the reset to position 0 can be seen.
    kartei.Position = 2;
    const auto geloescht = MarkierteKartenLoeschen(kartei);
    EXPECT_EQ(geloescht, static_cast<std::int32_t>(3 - f.bleibt.size()));
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes(f.bleibt));
    // The cast comes before the subtraction because size() is unsigned. With no card left the
    // result has to be -1.
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(static_cast<std::int32_t>(f.bleibt.size()) - 1));
    // Only index entries are removed; the records of the deleted cards stay in the data file.
    EXPECT_EQ(test::DateiLesen(k.krt()), datenVorher);
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(kartei.TagWert, static_cast<std::int32_t>(f.bleibt.size()) - 1);
    EXPECT_EQ(test::DateiLesen("WIEDERH.DFT"), test::Indexsatz("frueher", 4));
    EXPECT_FALSE(test::DateiExistiert("WIEDERH.DDD"));
    EXPECT_FALSE(test::DateiExistiert("blabla.vem"));
    erwarteGueltig(k);
}

// In the last case "c" has the mark word 0x100, whose low byte is 0, so a check of that byte alone
// would keep the card. The form merge differs here: it treats the mark word 2 as unmarked.
INSTANTIATE_TEST_SUITE_P(
    Faelle, MarkierteLoeschen,
    ::testing::Values(Markierfall{"KeineMarkiert", {0, 0, 0}, {{"a", 2}, {"b", 0}, {"c", 1}}},
                      Markierfall{"AlleMarkiert", {1, 1, 1}, {}},
                      Markierfall{"EineMarkiert", {0, 1, 0}, {{"a", 2}, {"c", 1}}},
                      // Any mark word other than 0 counts.
                      Markierfall{"MarkwortZweiZaehlt", {2, 0, 0x100}, {{"b", 0}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Entfernen, NachDemLeerenNimmtDieKarteiWiederEineKarteAuf) {
    const auto k =
        test::KarteiSchreiben(Pfad("ALLE"), {satz("a", 1), satz("b", 1)}, {{"a", 0}, {"b", 1}}, 1);
    Oeffnen(k);
    MarkierteKartenLoeschen(kartei);
    EXPECT_EQ(test::DateiLesen(k.idx()), Bytes{});
    kartei.Karte = TKarte{};
    kartei.Karte.TextSetzen(Feld::MatchCode, "neu");
    kartei.KarteHinzufuegen();
    // With no entry left the numbering starts again at 0, although the data file still held the
    // old records.
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes({{"neu", 0}}));
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(0));
    erwarteGueltig(k);
}

// The comparison is about the file itself and not the spelling of its path, so a detour through
// "/./" and a symbolic link both lead to the open card file.
TEST_F(Entfernen, OffeneKarteiWirdAuchUnterAnderemNamenErkannt) {
    const auto k = drei();
    Oeffnen(k);
    EXPECT_TRUE(IstOffeneKartei(kartei, k.krt()));
    EXPECT_TRUE(IstOffeneKartei(kartei, verzeichnis.Pfad() + "/./DREI.KRT"));
    ASSERT_EQ(::symlink(k.krt().c_str(), Pfad("VERWEIS.KRT").c_str()), 0);
    EXPECT_TRUE(IstOffeneKartei(kartei, Pfad("VERWEIS.KRT")));
    const auto andere = test::EinfacheKartei(Pfad("ANDERE"), {"x"});
    EXPECT_FALSE(IstOffeneKartei(kartei, andere.krt()));
    // A path that does not exist gives false and not an error, and so does a TKartei that has
    // opened nothing.
    EXPECT_FALSE(IstOffeneKartei(kartei, Pfad("GIBTESNICHT.KRT")));
    TKartei ohne;
    EXPECT_FALSE(IstOffeneKartei(ohne, k.krt()));
}

TEST_F(Entfernen, KarteiLoeschenEntferntDieDreiDateienUndLaesstDieOffeneStehen) {
    const auto offen = drei();
    const auto vorher = test::StandLesen(offen);
    Oeffnen(offen);
    const auto andere = test::EinfacheKartei(Pfad("ANDERE"), {"x", "y"});
    test::DateiSchreiben(andere.tag() + ".neu", Tagsatz(5));  // left by a crash
    // Works on file names alone and needs no open TKartei. It also removes a leftover ".neu" file
    // of the tag file.
    KarteiLoeschen(NamenAusDatendatei(andere.krt()));
    EXPECT_FALSE(test::DateiExistiert(andere.krt()));
    EXPECT_FALSE(test::DateiExistiert(andere.idx()));
    EXPECT_FALSE(test::DateiExistiert(andere.tag()));
    EXPECT_FALSE(test::DateiExistiert(andere.tag() + ".neu"));
    EXPECT_EQ(test::StandLesen(offen), vorher);
}

TEST_F(Entfernen, KarteiLoeschenOhneDatendateiLoeschtNichts) {
    const auto k = test::EinfacheKartei(Pfad("HALB"), {"x"});
    // Only the data file is missing. The call has to report that before it removes anything, so
    // index and tag file are still there afterwards.
    std::remove(k.krt().c_str());
    EXPECT_EQ(test::Fehlercode([&] { KarteiLoeschen(NamenAusDatendatei(k.krt())); }),
              Fehlercode::DateiNichtGefunden);
    EXPECT_TRUE(test::DateiExistiert(k.idx()));
    EXPECT_TRUE(test::DateiExistiert(k.tag()));

    // Without index and tag file the data file alone goes.
    const test::Kartendatei nurDaten{Pfad("NURDATEN")};
    // Nothing but the data file is written here. A missing index or tag file is accepted, unlike a
    // missing data file.
    test::DateiSchreiben(nurDaten.krt(), satz("x"));
    KarteiLoeschen(NamenAusDatendatei(nurDaten.krt()));
    EXPECT_FALSE(test::DateiExistiert(nurDaten.krt()));
}

}  // namespace
}  // namespace folian
