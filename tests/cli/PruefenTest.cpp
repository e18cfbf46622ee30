// SPDX-License-Identifier: GPL-3.0-or-later
// kartei pruefen: the verdict on sound and damaged card files, and its file errors.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "store/Dateisystem.h"
#include "store/Saetze.h"
#include "store/Stoerung.h"
#include "tests/cli/Fremdkartei.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST_F(KarteiTest, PruefenZaehltKartenMarkierteUndAlleDatensaetzeEinerFremdenKartei) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"pruefen", k.krt()});
    // pruefen writes the problems it finds to the standard output, so that is what a failure shows
    // here.
    EXPECT_EQ(l.code, 0) << l.aus;
    // The marked record of a removed card (record 1) does not count; its record does.
    EXPECT_EQ(l.aus, "ok: 5 Karten, 2 markiert, 7 Datensätze\n");
    EXPECT_EQ(l.fehler, "");
    EXPECT_EQ(StandLesen(k), vorher);
}

TEST_F(KarteiTest, PruefenNimmtEineLeereKarteiAn) {
    // The tag value -1 and the empty index say that there are no cards; the one record left over
    // is counted but is no problem.
    const Kartendatei k = KarteiSchreiben("LEER", {Kartensatz(0, {{"MatchCode", "Alt"}})}, {}, -1);
    const Lauf l = Kartei({"pruefen", k.krt()});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.aus, "ok: 0 Karten, 0 markiert, 1 Datensätze\n");
}

// One way to damage a card file. The name becomes part of the test name, so it may hold just
// letters and digits. The damage is a plain function pointer, so its lambda cannot capture
// anything.
struct Schaden {
    const char* name;
    void (*anrichten)(const Kartendatei& k);  // damages the sound card file "A", "B", "C"
    // A part of the expected line, not the whole of it.
    std::string meldung;
};

// The damages below count on this layout: the cards A, B and C in records 0, 1 and 2, with index
// entries in the same order.
Kartendatei gesund() {
    return EinfacheKartei("K", {"A", "B", "C"});
}

class PruefenSchaden : public KarteiTest, public ::testing::WithParamInterface<Schaden> {};

// The state is read after the damage is done, so the last comparison shows that pruefen repairs
// nothing. Code 1 with an empty error output means that the check ran and found problems; a file
// error would end with code 3.
TEST_P(PruefenSchaden, MeldetGenauEineZeileUndEndetMitCode1OhneZuAendern) {
    const Kartendatei k = gesund();
    GetParam().anrichten(k);
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"pruefen", k.krt()});
    EXPECT_EQ(l.code, 1);
    EXPECT_EQ(l.fehler, "");
    // One damage has to give one line, without follow-up reports. The test stops here if the count
    // is wrong.
    ASSERT_EQ(Zeilen(l.aus).size(), 1u) << l.aus;
    EXPECT_THAT(l.aus, HasSubstr(GetParam().meldung));
    EXPECT_EQ(StandLesen(k), vorher);
}

// Each damage breaks one rule and keeps the others, because the test demands a single line. A new
// case has to do the same, for example by keeping the index in order when the order is not its
// subject.
INSTANTIATE_TEST_SUITE_P(
    Schaeden, PruefenSchaden,
    ::testing::Values(
        Schaden{"Reihenfolge",
                [](const Kartendatei& k) {
                    // Whole entries change places, so each still fits its record and nothing but
                    // the order is wrong.
                    DateiSchreiben(k.idx(), Verketten({Indexsatz("A", 0), Indexsatz("C", 2),
                                                       Indexsatz("B", 1)}));
                },
                "Reihenfolge verletzt"},
        Schaden{"TagwertZuGross", [](const Kartendatei& k) { DateiSchreiben(k.tag(), Tagsatz(3)); },
                "Die Tagdatei nennt 4 Karten, die Indexdatei enthält 3 Einträge."},
        Schaden{"TagwertUnterMinusEins",
                [](const Kartendatei& k) { DateiSchreiben(k.tag(), Tagsatz(-2)); },
                "kleiner als -1"},
        Schaden{"DatensatzAusserhalb",
                [](const Kartendatei& k) {
                    // Records 0 to 2 exist, so 9 points behind the end. The MatchCodes stay in
                    // order and the number of entries still fits the tag file.
                    DateiSchreiben(k.idx(), Verketten({Indexsatz("A", 0), Indexsatz("B", 1),
                                                       Indexsatz("C", 9)}));
                },
                "Datensatz 9 liegt außerhalb der Datendatei (3 Datensätze)"},
        Schaden{"NegativeDatennummer",
                [](const Kartendatei& k) {
                    DateiSchreiben(k.idx(), Verketten({Indexsatz("A", 0), Indexsatz("B", 1),
                                                       Indexsatz("C", -1)}));
                },
                "Datensatz -1 liegt außerhalb"},
        Schaden{"DatensatzDoppelt",
                [](const Kartendatei& k) {
                    DateiSchreiben(k.krt(), Verketten({Kartensatz(0, {{"MatchCode", "A"}}),
                                                       Kartensatz(0, {{"MatchCode", "B"}}),
                                                       Kartensatz(0, {{"MatchCode", "C"}})}));
                    // Both entries for B fit record 1, and equal neighbours do not break the
                    // order, so the shared record is the one problem. Record 2 is left without an
                    // entry, which is allowed.
                    DateiSchreiben(k.idx(), Verketten({Indexsatz("A", 0), Indexsatz("B", 1),
                                                       Indexsatz("B", 1)}));
                },
                "mehreren Einträgen"},
        Schaden{"MatchCodeWeichtAb",
                [](const Kartendatei& k) {
                    // "Bx" sorts between "A" and "C", so the order holds and just the comparison
                    // with record 1 fails.
                    DateiSchreiben(k.idx(), Verketten({Indexsatz("A", 0), Indexsatz("Bx", 1),
                                                       Indexsatz("C", 2)}));
                },
                "weicht vom Datensatz ab"},
        Schaden{"LaengenbyteUeberMaximum",
                [](const Kartendatei& k) {
                    // Record 1 starts after one full record, and the length byte of Jahr lies 581
                    // bytes into it. Changing the byte in place leaves the file size and the
                    // MatchCodes as they were.
                    Bytes daten = DateiLesen(k.krt());
                    // Jahr of record 1 holds at most 4 characters.
                    daten[TKarte::Groesse + 581] = 9;
                    DateiSchreiben(k.krt(), daten);
                },
                "Längenbyte 9 im Feld Jahr über 4"},
        Schaden{"UnvollstaendigerDatensatz",
                [](const Kartendatei& k) {
                    Bytes daten = DateiLesen(k.krt());
                    // Ten bytes are less than a record, so the three whole records are followed by
                    // a remainder.
                    daten.resize(daten.size() + 10, 0);
                    DateiSchreiben(k.krt(), daten);
                },
                "unvollständigen Datensatz"},
        Schaden{"UnvollstaendigerEintrag",
                [](const Kartendatei& k) {
                    Bytes index = DateiLesen(k.idx());
                    // The added bytes do not make up a whole entry; the three entries before them
                    // stay valid and still fit the tag value.
                    index.resize(index.size() + 54, 0);
                    DateiSchreiben(k.idx(), index);
                },
                "unvollständigen Eintrag"},
        Schaden{"TagdateiFehlt", [](const Kartendatei& k) { std::remove(k.tag().c_str()); },
                "Die Tagdatei fehlt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KarteiTest, PruefenSchreibtJedesProblemAufEineZeileAuchBeiZeilenumbruchImMatchCode) {
    // Two MatchCodes out of order, one of them with a line break inside.
    KarteiSchreiben("K",
                    {Kartensatz(0, {{"MatchCode", "Zwei\r\nZeilen"}}),
                     Kartensatz(0, {{"MatchCode", "Anfang"}})},
                    {{"Zwei\r\nZeilen", 0}, {"Anfang", 1}}, 1);
    const Lauf l = Kartei({"pruefen", "K.KRT"});
    EXPECT_EQ(l.code, 1);
    // Written out raw, the CR LF inside the MatchCode would split the report into two lines.
    ASSERT_EQ(Zeilen(l.aus).size(), 1u) << l.aus;
    // The doubled backslashes stand for the visible characters \r\n in the output, not for a real
    // line break.
    EXPECT_THAT(l.aus, HasSubstr("\"Zwei\\r\\nZeilen\""));
}

TEST_F(KarteiTest, PruefenZeigtHoechstensHundertProblemeUndZaehltDenRest) {
    // 151 entries in falling order: 150 order problems.
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    // The MatchCodes run from K900 down to K750. All have three digits, so comparing bytes gives
    // the same order as comparing numbers, and each of the 150 neighbouring pairs is out of order.
    for (int i = 0; i < 151; ++i) {
        const std::string mc = "K" + std::to_string(900 - i);
        saetze.push_back(Kartensatz(0, {{"MatchCode", mc}}));
        index.emplace_back(mc, i);
    }
    // The tag value 150 fits the 151 entries; any other value would add a problem and upset the
    // count.
    KarteiSchreiben("VIELE", saetze, index, 150);
    const Lauf l = Kartei({"pruefen", "VIELE.KRT"});
    EXPECT_EQ(l.code, 1);
    const auto zeilen = Zeilen(l.aus);
    // 100 problems are written out and one closing line counts the other 150 - 100 = 50.
    ASSERT_EQ(zeilen.size(), 101u);
    EXPECT_EQ(zeilen.back(), "... und 50 weitere Probleme");
}

TEST_F(KarteiTest, PruefenOhneJedeDateiDerKarteiIstDateifehler) {
    const Lauf l = Kartei({"pruefen", "NICHTDA.KRT"});
    // With none of the three files there, nothing can be checked, so this is a file error with
    // code 3. A missing tag file beside the other two is a finding with code 1.
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(l.aus, "");
    EXPECT_EQ(l.fehler, "Datei nicht gefunden\n\nDatei: NICHTDA.KRT\n");
}

// Ends the disturbance of the file layer also when a test fails early.
struct Stoerungsgrenze {
    // The disturbance is set on the class Dateisystem and not on an object, so it would carry over
    // into whatever uses the file layer next if it were not lifted.
    explicit Stoerungsgrenze(const Stoerung& s) { Dateisystem::StoerungSetzen(s); }
    ~Stoerungsgrenze() { Dateisystem::StoerungAufheben(); }
};

TEST_F(KarteiTest, PruefenMeldetEinenVerweigertenZugriffMitDemTextSeinesCodes) {
    const Kartendatei k = gesund();
    // Declared outside the block so that the result can be checked once the file layer works
    // normally again.
    Lauf l;
    {
        // Opening a file fails with EACCES while this object lives. The card file is written
        // before that, because its creation needs the file layer undisturbed.
        Stoerungsgrenze s({Dateioperation::Oeffnen, 1, EACCES, true});
        l = Kartei({"pruefen", k.krt()});
    }
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, StartsWith("Dateizugriff verweigert\n"));
    // The name stops before the extension, so the test does not depend on which of the three files
    // is opened first.
    EXPECT_THAT(l.fehler, HasSubstr("Datei: K."));
}

}  // namespace
}  // namespace folian::test
