// SPDX-License-Identifier: GPL-3.0-or-later
// kartei kompaktieren: the compacted card file shows and exports exactly what the source did,
// the summary line, a compact card file left alone, damaged card files, a held lock and wrong
// calls refused without change; kartei import waits for the lock of its target.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "store/Dateisystem.h"
#include "store/Kartensperre.h"
#include "store/Saetze.h"
#include "tests/cli/Fremdkartei.h"
#include "tests/cli/KarteiLauf.h"
#include "tests/testhilfe/Fremdprogramm.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

// The source's view through every reading command: all cards as text and as JSON (mark and
// remark included), and the export in each of its forms.
std::vector<std::string> Ansichten(const Kartendatei& k) {
    // Both snapshots are filled in the same fixed order, so comparing two of these vectors sets
    // each view against the same view from the other run.
    std::vector<std::string> a;
    for (const std::vector<std::string>& aufruf :
         std::vector<std::vector<std::string>>{{"zeigen", k.krt()},
                                               {"zeigen", k.krt(), "--json"},
                                               {"suche", k.krt(), "e", "--json"}}) {
        const Lauf l = Kartei(aufruf);
        // A failing command is reported here but does not stop the collection. Its output still
        // goes into the snapshot, so the vector keeps its length.
        EXPECT_EQ(l.code, 0) << l.fehler;
        a.push_back(l.aus);
    }
    for (const std::string form : {"", "--anfuehrungszeichen", "--rfc4180"}) {
        std::vector<std::string> aufruf{"export", k.krt(), "ausgabe.asc", "--trenner", "semikolon"};
        // The plain form needs no option of its own. Without this check the command would get an
        // empty string as an extra argument.
        if (!form.empty()) {
            aufruf.push_back(form);
        }
        EXPECT_EQ(Kartei(aufruf).code, 0);
        // The next form is exported to the same name, so the bytes have to be read before the loop
        // goes on. From the second round on, the export also has to accept a target that already
        // exists.
        const Bytes b = DateiLesen("ausgabe.asc");
        a.emplace_back(b.begin(), b.end());
    }
    return a;
}

TEST_F(KarteiTest, KompaktierenZeigtUndExportiertDieselbenKarten) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    // The views have to be taken first, because compacting rewrites the card file in place and
    // leaves no source to compare with afterwards.
    const std::vector<std::string> vorher = Ansichten(k);
    const Lauf l = Kartei({"kompaktieren", k.krt()});
    EXPECT_EQ(l.code, 0) << l.fehler;
    // The foreign card file holds 7 records for 5 cards, which leaves 7 - 5 = 2 records without a
    // card to remove.
    EXPECT_EQ(l.aus, "5 Karten, 2 Datensätze entfernt.\n");
    EXPECT_EQ(l.fehler, "");
    EXPECT_EQ(Ansichten(k), vorher);
    // pruefen counts records whether or not a card uses them, so 5 records for 5 cards shows that
    // no unused one is left. The 2 marks show that marked cards kept their mark when their records
    // moved.
    EXPECT_EQ(Kartei({"pruefen", k.krt()}).aus, "ok: 5 Karten, 2 markiert, 5 Datensätze\n");
    // The file has to end exactly after the fifth record; a data file that was not shortened would
    // still be 7 records long.
    EXPECT_EQ(DateiLesen(k.krt()).size(), 5u * TKarte::Groesse);
}

TEST_F(KarteiTest, KompaktierenLaesstEineKompakteKarteiUnveraendert) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    // This run brings the card file into its compact state. If it failed, the comparison below
    // would mean nothing, so the test stops here.
    ASSERT_EQ(Kartei({"kompaktieren", k.krt()}).code, 0);
    // The state is taken after the first run, since that run does change the files.
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"kompaktieren", k.krt()});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.aus,
              "5 Karten, 0 Datensätze entfernt; die Kartei war schon kompakt und bleibt "
              "unverändert.\n");
    EXPECT_EQ(StandLesen(k), vorher);
}

TEST_F(KarteiTest, KompaktierenEinzahlUndLeereKartei) {
    // The index names record 1 alone, so record 0 with "x" belongs to no card. The tag value is
    // the number of cards less one, here 0 for one card. Two records less one card gives one
    // removed record, with both nouns in the singular.
    const Kartendatei eine = KarteiSchreiben(
        "EINE", {Kartensatz(0, {{"MatchCode", "x"}}), Kartensatz(0, {{"MatchCode", "A"}})},
        {{"A", 1}}, 0);
    EXPECT_EQ(Kartei({"kompaktieren", eine.krt()}).aus, "1 Karte, 1 Datensatz entfernt.\n");
    // A tag value of -1 and an index without entries mean no cards at all, while one record is
    // still in the data file.
    const Kartendatei leer = KarteiSchreiben("LEER", {Kartensatz(0, {{"MatchCode", "x"}})}, {}, -1);
    EXPECT_EQ(Kartei({"kompaktieren", leer.krt()}).aus, "0 Karten, 1 Datensatz entfernt.\n");
    // Data and index shrink to zero bytes, but the tag file keeps its one value: an empty card
    // file is told by -1, not by an empty tag file.
    EXPECT_EQ(StandLesen(leer), (Dateistand{{}, {}, Tagsatz(-1)}));
}

TEST_F(KarteiTest, KompaktierenLehntEineBeschaedigteKarteiMitCode3Ab) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    // The tag value 9 stands for 10 cards, while the index still has its 5 entries.
    DateiSchreiben(k.tag(), Tagsatz(9));
    // Taken after the damage, so that a difference below can come from the command alone.
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"kompaktieren", k.krt()});
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("Die Tagdatei nennt 10 Karten, die Indexdatei enthält 5"));
    EXPECT_THAT(l.fehler, HasSubstr("kartei pruefen"));
    EXPECT_EQ(StandLesen(k), vorher);
}

TEST_F(KarteiTest, KompaktierenOhneKarteiIstEinDateifehler) {
    const Lauf l = Kartei({"kompaktieren", "NICHTDA.KRT"});
    EXPECT_EQ(l.code, 3);
    EXPECT_THAT(l.fehler, HasSubstr("Datei nicht gefunden"));
    EXPECT_FALSE(DateiExistiert("NICHTDA.KRT"));
    // Looking for a card file that does not exist must not leave a lock file behind either.
    EXPECT_FALSE(DateiExistiert("NICHTDA.LCK"));
}

TEST_F(KarteiTest, KompaktierenWartetAufDieSperreUndGibtMitCode3Auf) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    const Dateistand vorher = StandLesen(k);
    {
        // The lock is held for this block. The call after the block succeeds only if it has been
        // released by then.
        const FremdeSperre andere(k.krt());
        const Lauf l = Kartei({"kompaktieren", k.krt()});
        EXPECT_EQ(l.code, 3);
        EXPECT_THAT(l.fehler, HasSubstr("von einem anderen Programm ge\u00E4ndert"));
        EXPECT_THAT(l.fehler, HasSubstr("nichts ver\u00E4ndert"));
        // Checked while the lock is still held, so this shows the effect of the refused call and
        // not of the later one.
        EXPECT_EQ(StandLesen(k), vorher);
    }
    EXPECT_EQ(Kartei({"kompaktieren", k.krt()}).code, 0);
}

TEST_F(KarteiTest, KompaktierenFalscherAufrufIstBedienfehler) {
    // In turn: no card file, one too many, a name with the wrong extension, and an option that
    // this command does not take.
    for (const std::vector<std::string>& aufruf :
         std::vector<std::vector<std::string>>{{"kompaktieren"},
                                               {"kompaktieren", "A.KRT", "B.KRT"},
                                               {"kompaktieren", "A.IDX"},
                                               {"kompaktieren", "A.KRT", "--json"}}) {
        const Lauf l = Kartei(aufruf);
        // The last argument tells the cases apart in a failure message; for the call without a
        // card file it is the command name itself.
        EXPECT_EQ(l.code, 2) << aufruf.back();
        EXPECT_THAT(l.fehler, HasSubstr("Aufruf: kartei kompaktieren DATEI.KRT"));
        EXPECT_FALSE(DateiExistiert("A.LCK"));
    }
}

TEST_F(KarteiTest, ImportWartetAufDieSperreDesZielsUndLegtNichtsAn) {
    // The smallest useful import: one header line naming the field MatchCode and one card "A",
    // both lines ending in CR LF.
    DateiSchreiben("q.txt",
                   Bytes{'M', 'a', 't', 'c', 'h', 'C', 'o', 'd', 'e', '\r', '\n', 'A', '\r', '\n'});
    {
        // The target does not exist yet. The lock therefore has to go by the path, and must be
        // taken before the import creates anything under that name.
        const FremdeSperre andere("NEU.KRT");
        const Lauf l = Kartei({"import", "q.txt", "NEU.KRT"});
        EXPECT_EQ(l.code, 3);
        EXPECT_THAT(l.fehler, HasSubstr("von einem anderen Programm ge\u00E4ndert"));
        // The names ending in .neu are checked as well, so that no half-finished intermediate file
        // stays behind.
        for (const char* datei : {"NEU.KRT", "NEU.IDX", "NEU.TAG", "NEU.IDX.neu", "NEU.TAG.neu"}) {
            EXPECT_FALSE(DateiExistiert(datei)) << datei;
        }
    }
    // The same call now succeeds, which shows that the lock was what stopped it before.
    const Lauf l = Kartei({"import", "q.txt", "NEU.KRT"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(Kartei({"pruefen", "NEU.KRT"}).aus, "ok: 1 Karten, 0 markiert, 1 Datensätze\n");
}

// Remains of an interrupted compaction of an earlier card file of the same name are resolved
// before the import looks at its target: they never replace the imported card file later.
TEST_F(KarteiTest, ImportRaeumtResteEinerFrueherenKarteiVorherAuf) {
    DateiSchreiben("q.txt",
                   Bytes{'M', 'a', 't', 'c', 'h', 'C', 'o', 'd', 'e', '\r', '\n', 'A', '\r', '\n'});
    // Data and index of the old card "Alt" fit together, so these remains look like a complete new
    // version waiting to be put in place.
    DateiSchreiben("NEU.KRT.neu", Kartensatz(0, {{"MatchCode", "Alt"}}));
    DateiSchreiben("NEU.IDX.neu", Indexsatz("Alt", 0));
    const Lauf l = Kartei({"import", "q.txt", "NEU.KRT"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_FALSE(DateiExistiert("NEU.KRT.neu"));
    EXPECT_FALSE(DateiExistiert("NEU.IDX.neu"));
    // The 13 characters are "MatchCode: " (11), "A" and the line feed. Including the line feed
    // rules out a longer MatchCode that merely begins with A.
    EXPECT_EQ(Kartei({"zeigen", "NEU.KRT"}).aus.substr(0, 13), "MatchCode: A\n");
}

}  // namespace
}  // namespace folian::test
