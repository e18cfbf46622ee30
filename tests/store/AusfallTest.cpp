// SPDX-License-Identifier: GPL-3.0-or-later
// Every operation that changes a card file, run again and again with the file layer failing at
// its first, second, third ... operation, or with the process killed there: afterwards, once the
// next use has completed an interrupted replacement, the card file is the old one or the new one,
// and every card is still there.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/Entfernen.h"
#include "store/Indexersetzung.h"
#include "store/Kopieren.h"
#include "store/Saetze.h"
#include "store/Stoerung.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;
using test::Indexbytes;
using test::Karteistand;
using test::Kartensatz;
using test::Tagsatz;

// Repeats each changing operation on a freshly written card file and moves the failure one step
// further each round, until a round gets through undisturbed. The table in vorgaenge() supplies
// the starting state, the call and the expected new state; the fixture Ausfall runs each row with
// each Ausfallart. After a round an interrupted replacement is completed first, then the files are
// read back and compared with the old and the new state. A separate test shows that a failed
// export removes its files and can be repeated under the same name.
Bytes satz(const std::string& mc, std::uint16_t markiert = 0) {
    return Kartensatz(markiert, {{"MatchCode", mc}, {"Titel", "T-" + mc}}, 0x11);
}

// Works on its own copy and changes only the MatchCode. The title keeps its first value: card "d"
// renamed to "a" still has the title "T-d", which is what the changed card must hold.
Bytes mitMatchCode(Bytes s, const std::string& mc) {
    test::TextEinsetzen(s, "MatchCode", mc);
    return s;
}

// The card file every case starts from: "b" 0, "d" 1 (marked), "f" 2, with "d" current.
Karteistand ausgangsstand() {
    // The tag value is the last index position and not the count: three cards give 2.
    return test::Stand(test::Verketten({satz("b"), satz("d", 1), satz("f")}),
                       Indexbytes({{"b", 0}, {"d", 1}, {"f", 2}}), Tagsatz(2));
}

// std::copy does not check the target, so `b` must not be longer than the card buffer.
void karteSetzen(TKartei& k, const Bytes& b) {
    std::copy(b.begin(), b.end(), k.Karte.Bytes().begin());
}

// One row of the table. The states are functions, so each use builds a fresh one. For an export
// `nachher` describes the target, otherwise the open card file; the flags widen what counts as the
// old state or add checks.
struct Ausfallvorgang {
    const char* name;
    std::function<Karteistand()> vorher;  // the open card file before
    std::function<void(TKartei&, const Kartendateien& ziel)> ausfuehren;
    std::function<Karteistand()> nachher;  // the changed card file afterwards
    bool export_ = false;    // the new card file `ziel` changes; the open one must not
    bool teilweise = false;  // the old state may hold a data file with part of the new one
    bool sicherung = false;  // the undo files must outlive every failure that adds no card
};

Bytes sicherungEintrag() {
    // The saved entry names record 7, which the card file does not have. The restored entry must
    // get the number of the appended record instead, 3.
    return test::Indexsatz("e", 7);
}
Bytes sicherungKarte() {
    return satz("e", 1);
}

// The table is built at the first call and then kept, so the reference stays valid for the rest of
// the run.
const std::vector<Ausfallvorgang>& vorgaenge() {
    static const std::vector<Ausfallvorgang> v{
        {"KarteHinzufuegen", ausgangsstand,
         [](TKartei& k, const Kartendateien&) {
             karteSetzen(k, satz("e"));
             k.KarteHinzufuegen();
         },
         [] {
             // The data file grows at its end while the index stays sorted by MatchCode: "e"
             // becomes record 3, but its entry stands between "d" and "f".
             return test::Stand(test::Verketten({satz("b"), satz("d", 1), satz("f"), satz("e")}),
                                Indexbytes({{"b", 0}, {"d", 1}, {"e", 3}, {"f", 2}}), Tagsatz(3));
         }},
        {"ErsteKarteAnlegen", [] { return Karteistand{}; },
         [](TKartei& k, const Kartendateien&) {
             // This row starts without files and sets `teilweise`, so a data file without index
             // and tag is accepted after a failure.
             karteSetzen(k, satz("e"));
             k.ErsteKarteAnlegen();
         },
         [] {
             return test::Stand(satz("e"), Indexbytes({{"e", 0}}), Tagsatz(0));
         },
         false, true},
        {"AktuelleKarteLoeschen", ausgangsstand,
         [](TKartei& k, const Kartendateien&) { AktuelleKarteLoeschen(k); },
         [] {
             auto s = ausgangsstand();
             // Deleting takes out the index entry alone. Record 1 stays in the data file, so the
             // entries for 0 and 2 keep their numbers, and the tag value falls from 2 to 1.
             s.idx = Indexbytes({{"b", 0}, {"f", 2}});
             s.tag = Tagsatz(1);
             return s;
         }},
        {"MarkierteKartenLoeschen", ausgangsstand,
         [](TKartei& k, const Kartendateien&) { MarkierteKartenLoeschen(k); },
         [] {
             // Only "d" is marked at the start, so the result equals that of deleting the current
             // card.
             auto s = ausgangsstand();
             s.idx = Indexbytes({{"b", 0}, {"f", 2}});
             s.tag = Tagsatz(1);
             return s;
         }},
        {"MatchCodeAendern", ausgangsstand,
         [](TKartei& k, const Kartendateien&) { MatchCodeAendern(k, "a"); },
         [] {
             // The renamed card is appended as record 3 and the entry of "d" disappears. The
             // number of cards stays three, hence tag value 2, while record 1 remains without an
             // entry.
             return test::Stand(test::Verketten({satz("b"), satz("d", 1), satz("f"),
                                                 mitMatchCode(satz("d", 1), "a")}),
                                Indexbytes({{"a", 3}, {"b", 0}, {"f", 2}}), Tagsatz(2));
         }},
        {"KarteDuplizieren", ausgangsstand,
         [](TKartei& k, const Kartendateien&) {
             // Brings card 1 into the card buffer; the test itself sets just the position.
             k.KarteLesen(1);
             KarteDuplizieren(k, "dd");
         },
         [] {
             // Unlike a change of the MatchCode, the entry of "d" stays: four cards, tag value 3.
             return test::Stand(test::Verketten({satz("b"), satz("d", 1), satz("f"),
                                                 mitMatchCode(satz("d", 1), "dd")}),
                                Indexbytes({{"b", 0}, {"d", 1}, {"dd", 3}, {"f", 2}}), Tagsatz(3));
         }},
        {"KarteWiederherstellen", ausgangsstand,
         [](TKartei& k, const Kartendateien&) { KarteWiederherstellen(k); },
         [] {
             // The card comes back from the files WIEDERH.DFT and WIEDERH.DDD, which the test
             // writes for rows with `sicherung`.
             return test::Stand(
                 test::Verketten({satz("b"), satz("d", 1), satz("f"), sicherungKarte()}),
                 Indexbytes({{"b", 0}, {"d", 1}, {"e", 3}, {"f", 2}}), Tagsatz(3));
         },
         false, false, true},
        {"AktuelleKarteExportieren", ausgangsstand,
         [](TKartei& k, const Kartendateien& ziel) {
             k.KarteLesen(1);
             AktuelleKarteExportieren(k, ziel);
         },
         [] {
             // Record numbers start afresh in the target: record 1 of the source becomes 0, and
             // its mark is kept.
             return test::Stand(satz("d", 1), Indexbytes({{"d", 0}}), Tagsatz(0));
         },
         true, true},
        {"MarkierteKartenExportieren",
         [] {
             auto s = ausgangsstand();
             // "f" is marked too, so that two records are exported and a failure can fall between
             // them. Their numbers 1 and 2 become 0 and 1.
             s.krt = test::Verketten({satz("b"), satz("d", 1), satz("f", 1)});
             return s;
         },
         [](TKartei& k, const Kartendateien& ziel) { MarkierteKartenExportieren(k, ziel); },
         [] {
             return test::Stand(test::Verketten({satz("d", 1), satz("f", 1)}),
                                Indexbytes({{"d", 0}, {"f", 1}}), Tagsatz(1));
         },
         true, true},
    };
    return v;
}

void PrintTo(const Ausfallvorgang& v, std::ostream* os) {
    *os << v.name;
}

// The kinds of failure: the n-th write ends with a full disk, the n-th operation fails once, the
// failure persists from there on, or the process ends before that operation. With Dauerfehler the
// operation's own cleaning up meets the failure as well.
enum class Ausfallart { VollerDatentraeger, Einzelfehler, Dauerfehler, Absturz };

const char* artName(Ausfallart a) {
    switch (a) {
        case Ausfallart::VollerDatentraeger:
            return "VollerDatentraeger";
        case Ausfallart::Einzelfehler:
            return "Einzelfehler";
        case Ausfallart::Dauerfehler:
            return "Dauerfehler";
        case Ausfallart::Absturz:
            return "Absturz";
    }
    return "";
}

void PrintTo(Ausfallart a, std::ostream* os) {
    *os << artName(a);
}

// The sizes are compared first, because std::equal would otherwise read past the end of `ganz`. An
// empty `teil` is a prefix of anything.
bool istPraefix(const Bytes& teil, const Bytes& ganz) {
    return teil.size() <= ganz.size() && std::equal(teil.begin(), teil.end(), ganz.begin());
}

class Ausfall : public test::StoreTest,
                public ::testing::WithParamInterface<std::tuple<Ausfallvorgang, Ausfallart>> {
  protected:
    // Removes the content and keeps the directory. Without it, ".neu" files, a half-written target
    // or undo files of the last round would influence the next one.
    void leeren() {
        for (const auto& e : std::filesystem::directory_iterator(verzeichnis.Pfad())) {
            std::filesystem::remove_all(e.path());
        }
    }
};

TEST_P(Ausfall, HinterlaesstAlteOderNeueKartei) {
    const auto& [vorgang, art] = GetParam();
    const test::Kartendatei quelle{Pfad("KARTEI")};
    const test::Kartendatei ziel{Pfad("ZIEL")};
    // The checks look at the file that the operation changes: the target for an export, otherwise
    // the open card file.
    const test::Kartendatei& betroffen = vorgang.export_ ? ziel : quelle;
    const Karteistand quellstand = vorgang.vorher();
    // The target of an export does not exist beforehand, so its old state is the empty one.
    const Karteistand alt = vorgang.export_ ? Karteistand{} : quellstand;
    const Karteistand neu = vorgang.nachher();

    long alteStaende = 0;
    long n = 1;
    for (;; ++n) {
        // Ends the test if the operation never gets past its failure. The bound must stay above
        // the number of file operations of the longest row.
        ASSERT_LT(n, 2000) << "der Vorgang endet nicht";
        leeren();
        test::StandSchreiben(quelle, quellstand);
        if (vorgang.sicherung) {
            test::DateiSchreiben("WIEDERH.DFT", sicherungEintrag());
            test::DateiSchreiben("WIEDERH.DDD", sicherungKarte());
        }
        // A new object each round, so that the buffer and position of a failed round are not
        // carried over.
        TKartei k;
        k.DateienSetzen(test::Namen(quelle));
        k.Position = 1;

        bool fertig = false;
        if (art == Ausfallart::Absturz) {
            // True means that the operation finished before its n-th file operation came up, which
            // ends the loop.
            fertig = test::AbbruchVor(n, [&] { vorgang.ausfuehren(k, test::Namen(ziel)); });
        } else {
            Stoerung s;
            s.nummer = n;
            s.fehler = art == Ausfallart::VollerDatentraeger ? ENOSPC : EIO;
            if (art == Ausfallart::VollerDatentraeger) {
                // Counts writes alone, since a full disk does not make reading fail; `n` is then
                // the n-th write and not the n-th operation.
                s.art = Dateioperation::Schreiben;
            }
            s.dauerhaft = art == Ausfallart::Dauerfehler;
            Dateisystem::StoerungSetzen(s);
            const int code = test::Fehlercode([&] { vorgang.ausfuehren(k, test::Namen(ziel)); });
            // Must be lifted before the replacement is completed below; a lasting failure would
            // otherwise hit that step too.
            Dateisystem::StoerungAufheben();
            fertig = code == 0;
            if (!fertig) {
                // The system's error must arrive as the program's own code: ENOSPC as
                // DatentraegerVoll, EIO as Geraetefehler.
                EXPECT_EQ(code, art == Ausfallart::VollerDatentraeger ? Fehlercode::DatentraegerVoll
                                                                      : Fehlercode::Geraetefehler)
                    << "bei Operation " << n;
            }
        }

        // The next use of the card file completes or undoes an interrupted replacement.
        ErsetzungVervollstaendigen(betroffen.idx(), betroffen.tag());
        const Karteistand jetzt = test::StandLesen(betroffen);
        const bool istNeu = jetzt == neu;
        // Presence is compared separately from the bytes, because a missing file and an empty one
        // both give no bytes.
        const bool indexUndTagAlt = jetzt.idx == alt.idx && jetzt.idxDa == alt.idxDa &&
                                    jetzt.tag == alt.tag && jetzt.tagDa == alt.tagDa;
        // With the old index and tag, the data file may be unchanged or already the complete new
        // one: four records with three entries are harmless, as no entry points to the fourth.
        // Rows with `teilweise` may also leave a beginning of the new file, but only in whole
        // records.
        const bool datenAlt = (jetzt.krt == alt.krt && jetzt.krtDa == alt.krtDa) ||
                              (jetzt.krtDa && jetzt.krt == neu.krt) ||
                              (vorgang.teilweise && jetzt.krtDa && istPraefix(jetzt.krt, neu.krt) &&
                               jetzt.krt.size() % TKarte::Groesse == 0);
        const bool istAlt = indexUndTagAlt && datenAlt;
        EXPECT_TRUE(istAlt || istNeu) << "bei Operation " << n << ", fertig " << fertig;
        EXPECT_FALSE(test::DateiExistiert(betroffen.idx() + ".neu")) << n;
        EXPECT_FALSE(test::DateiExistiert(betroffen.tag() + ".neu")) << n;
        if (vorgang.export_) {
            EXPECT_EQ(test::StandLesen(quelle), quellstand) << n;
        }
        // Without a tag file there is no card file to examine, as after an export that failed.
        if (jetzt.tagDa) {
            EXPECT_EQ(test::Probleme(betroffen), "") << n;
        }
        // As long as the card is not back, the undo files must be unchanged so that restoring can
        // be tried again.
        if (vorgang.sicherung && !istNeu) {
            EXPECT_EQ(test::DateiLesen("WIEDERH.DFT"), sicherungEintrag()) << n;
            EXPECT_EQ(test::DateiLesen("WIEDERH.DDD"), sicherungKarte()) << n;
        }
        if (istAlt && !istNeu) {
            ++alteStaende;
        }
        // `n` now lies behind the last operation, so nothing was disturbed and only the new state
        // is right.
        if (fertig) {
            EXPECT_TRUE(istNeu) << "ohne Störung nicht die neue Kartei";
            break;
        }
        // One failing round is enough; the following ones would mostly repeat its messages.
        if (HasFailure()) {
            break;
        }
    }
    // The disturbance reached the operation at all.
    EXPECT_GT(alteStaende, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Ausfall,
    ::testing::Combine(::testing::ValuesIn(vorgaenge()),
                       ::testing::Values(Ausfallart::VollerDatentraeger, Ausfallart::Einzelfehler,
                                         Ausfallart::Dauerfehler, Ausfallart::Absturz)),
    [](const auto& info) {
        // Gives names such as KarteDuplizieren_Absturz; GoogleTest accepts only letters, digits
        // and underscores here.
        return std::string(std::get<0>(info.param).name) + "_" + artName(std::get<1>(info.param));
    });

class Exportfehler : public test::StoreTest {};

TEST_F(Exportfehler, FehlgeschlagenerExportHinterlaesstKeineDateien) {
    const test::Kartendatei quelle{Pfad("KARTEI")};
    auto stand = ausgangsstand();
    stand.krt = test::Verketten({satz("b"), satz("d", 1), satz("f", 1)});
    test::StandSchreiben(quelle, stand);
    Oeffnen(quelle);
    const test::Kartendatei ziel{Pfad("ZIEL")};
    // The second write is the second record of the new data file.
    Stoerung s;
    s.art = Dateioperation::Schreiben;
    s.nummer = 2;
    s.fehler = ENOSPC;
    Dateisystem::StoerungSetzen(s);
    const int code = test::Fehlercode([&] { MarkierteKartenExportieren(kartei, Namen(ziel)); });
    Dateisystem::StoerungAufheben();
    EXPECT_EQ(code, Fehlercode::DatentraegerVoll);
    // The first record was already written when the second failed, so this file existed and has to
    // be removed again.
    EXPECT_FALSE(test::DateiExistiert(ziel.krt()));
    EXPECT_FALSE(test::DateiExistiert(ziel.idx()));
    EXPECT_FALSE(test::DateiExistiert(ziel.tag()));
    EXPECT_FALSE(test::DateiExistiert(ziel.idx() + ".neu"));
    EXPECT_FALSE(test::DateiExistiert(ziel.tag() + ".neu"));
    EXPECT_EQ(test::StandLesen(quelle), stand);
    // A second try with the same name is not refused by the remains of the first.
    EXPECT_EQ(MarkierteKartenExportieren(kartei, Namen(ziel)), Exportergebnis::Exportiert);
}

}  // namespace
}  // namespace folian
