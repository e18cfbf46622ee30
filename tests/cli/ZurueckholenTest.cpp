// SPDX-License-Identifier: GPL-3.0-or-later
// kartei entfernte and kartei zurueckholen: the records of removed cards listed as text and as
// JSON, records without text left out, removed cards made cards again in place (index bytes,
// positions, equal MatchCodes in the order given), every refusal before any write, an
// interrupted replacement completed first, and another program's lock respected.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "store/Kartensperre.h"
#include "store/Saetze.h"
#include "tests/cli/Fremdkartei.h"
#include "tests/cli/JsonLeser.h"
#include "tests/cli/KarteiLauf.h"
#include "tests/testhilfe/Fremdprogramm.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

Bytes Satzbytes(const Bytes& daten, std::size_t nummer) {
    return Bytes(daten.begin() + static_cast<std::ptrdiff_t>(nummer * TKarte::Groesse),
                 daten.begin() + static_cast<std::ptrdiff_t>((nummer + 1) * TKarte::Groesse));
}

Bytes Eintragsbytes(const Bytes& index, std::size_t position) {
    return Bytes(index.begin() + static_cast<std::ptrdiff_t>(position * 55),
                 index.begin() + static_cast<std::ptrdiff_t>((position + 1) * 55));
}

TEST_F(KarteiTest, EntfernteListetDieDatensaetzeOhneIndexeintragUndAendertNichts) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"entfernte", k.krt()});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus,
              "1\tGelöscht eins\t\t\n"
              "4\tGelöscht vier\t\t\n"
              "2 entfernte Karten\n");
    EXPECT_EQ(l.fehler, "");
    EXPECT_EQ(StandLesen(k), vorher);
}

TEST_F(KarteiTest, EntfernteAlsJsonMitDenVierSchluesseln) {
    Bytes daten =
        Verketten({Kartensatz(0, {{"MatchCode", "A"}}), Kartensatz(1,
                                                                   {{"MatchCode",
                                                                     "Faust, Der Trag\xF6"
                                                                     "die erster Teil"},
                                                                    {"Titel", "Faust \"I\"\t\\"},
                                                                    {"Autor", "Goethe, J. W."}},
                                                                   0x55)});
    const Kartendatei k = KarteiSchreiben(
        "J", {Kartensatz(0, {{"MatchCode", "A"}}), Satzbytes(daten, 1)}, {{"A", 0}}, 0);
    const Lauf l = Kartei({"entfernte", k.krt(), "--json"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    const JsonWert w = JsonLesen(l.aus);
    ASSERT_EQ(w.art, JsonWert::Art::Feld);
    ASSERT_EQ(w.feld.size(), 1u);
    const auto& o = w.feld[0].objekt;
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0].first, "Datensatz");
    EXPECT_EQ(o[0].second.art, JsonWert::Art::Zahl);
    EXPECT_EQ(o[0].second.zahl, 1);
    EXPECT_EQ(o[1].first, "MatchCode");
    EXPECT_EQ(o[1].second.text, "Faust, Der Tragödie erster Teil");
    EXPECT_EQ(o[2].first, "Titel");
    EXPECT_EQ(o[2].second.text, "Faust \"I\"\t\\");
    EXPECT_EQ(o[3].first, "Autor");
    EXPECT_EQ(o[3].second.text, "Goethe, J. W.");

    // The text lines keep a tab inside a text apart from the column tabs.
    EXPECT_EQ(Kartei({"entfernte", k.krt()}).aus,
              "1\tFaust, Der Tragödie erster Teil\tFaust \"I\"\\t\\\\\tGoethe, J. W.\n"
              "1 entfernte Karte\n");

    const Kartendatei ohne = EinfacheKartei("OHNE", {"A", "B"});
    EXPECT_EQ(Kartei({"entfernte", ohne.krt(), "--json"}).aus, "[]\n");
    EXPECT_EQ(Kartei({"entfernte", ohne.krt()}).aus, "0 entfernte Karten\n");
}

// A record in which no field holds text is no removed card, whatever its mark word and the
// bytes behind its texts; a record with text but no MatchCode is listed (it cannot come back).
TEST_F(KarteiTest, EntfernteUebergehtSaetzeOhneTextUndLochUndAngefangenenSatz) {
    Bytes nurReste = Kartensatz(1, {}, 0xAA);
    const Bytes nurTitel = Kartensatz(0, {{"Titel", "Ohne Schl\xFCssel"}});
    const Bytes nurBemerkung = Kartensatz(0, {{"Bemerkung", "x"}});
    const Kartendatei k =
        KarteiSchreiben("LOCH",
                        {Kartensatz(0, {{"MatchCode", "A"}}), Bytes(TKarte::Groesse, 0), nurReste,
                         nurTitel, nurBemerkung},
                        {{"A", 0}}, 0);
    // A hole: the file is made longer without writing, then a partial record at its end.
    ASSERT_EQ(::truncate(k.krt().c_str(), TKarte::Groesse * 8), 0);
    {
        Bytes b = DateiLesen(k.krt());
        b.resize(b.size() + 500, 0x41);
        DateiSchreiben(k.krt(), b);
    }
    const Lauf l = Kartei({"entfernte", k.krt()});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus,
              "3\t\tOhne Schlüssel\t\n"
              "4\t\t\t\n"
              "2 entfernte Karten\n");
}

TEST_F(KarteiTest, EntfernteVerweigertEinenIndexDerNichtZurTagdateiPasst) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    DateiSchreiben(k.tag(), Tagsatz(5));
    const Lauf l = Kartei({"entfernte", k.krt()});
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("Die Tagdatei nennt 6 Karten"));
    EXPECT_EQ(Kartei({"entfernte", "NICHTDA.KRT"}).code, 3);
    EXPECT_FALSE(DateiExistiert("NICHTDA.LCK"));
}

// A removal that a crash interrupted after the new index was in place, before the tag: the
// listing completes it first and then sees the card file of one moment.
TEST_F(KarteiTest, EntfernteVollendetEineUnterbrocheneErsetzungVorDemLesen) {
    const Kartendatei k = EinfacheKartei("HALB", {"A", "B", "C"});
    DateiSchreiben(k.idx(), Indexbytes({{"A", 0}, {"C", 2}}));
    DateiSchreiben(k.tag() + ".neu", Tagsatz(1));
    const Lauf l = Kartei({"entfernte", k.krt()});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus, "1\tB\tTitel B\t\n1 entfernte Karte\n");
    EXPECT_EQ(DateiLesen(k.tag()), Tagsatz(1));
    EXPECT_FALSE(DateiExistiert(k.tag() + ".neu"));
}

TEST_F(KarteiTest, EntfernteWartetAufEinenSchreiberAberNichtAufEinenLeser) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    {
        const FremdeSperre leser(k.krt(), true);
        EXPECT_EQ(Kartei({"entfernte", k.krt()}).code, 0);
    }
    const FremdeSperre schreiber(k.krt(), false);
    const Lauf l = Kartei({"entfernte", k.krt()});
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("gerade von einem anderen Programm geändert"));
}

TEST_F(KarteiTest, ZurueckholenFuegtDieSaetzeAnIhrerStelleEinUndLaesstDieDatendatei) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"zurueckholen", k.krt(), "4", "1"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus, "Datensatz 4: Position 5\nDatensatz 1: Position 4\n");
    EXPECT_EQ(l.fehler, "");
    // The old entries keep their bytes (those behind the MatchCode too), the new ones have zero
    // bytes behind theirs; the data file is not written.
    EXPECT_EQ(DateiLesen(k.krt()), vorher.krt);
    EXPECT_EQ(DateiLesen(k.idx()),
              Verketten({Eintragsbytes(vorher.idx, 0), Eintragsbytes(vorher.idx, 1),
                         Eintragsbytes(vorher.idx, 2), Indexsatz("Gel\xF6scht eins", 1),
                         Indexsatz("Gel\xF6scht vier", 4), Eintragsbytes(vorher.idx, 3),
                         Eintragsbytes(vorher.idx, 4)}));
    EXPECT_EQ(DateiLesen(k.tag()), Tagsatz(6));
    EXPECT_EQ(Kartei({"pruefen", k.krt()}).aus, "ok: 7 Karten, 3 markiert, 7 Datensätze\n");
    EXPECT_EQ(Kartei({"entfernte", k.krt()}).aus, "0 entfernte Karten\n");
    // Card 4 is the restored record, mark and all.
    const Lauf karte = Kartei({"zeigen", k.krt(), "4"});
    EXPECT_THAT(karte.aus, HasSubstr("MatchCode: Gelöscht eins\n"));
    EXPECT_THAT(karte.aus, HasSubstr("Markiert: 1\n"));
    EXPECT_FALSE(DateiExistiert(k.idx() + ".neu"));
    EXPECT_FALSE(DateiExistiert("vemo.idx"));
}

// Several records at once give the card file that adding them one after the other in the
// order given gives: behind the cards with the same MatchCode, in the order of the arguments.
TEST_F(KarteiTest, ZurueckholenMehrererGleichtDemEinzelnenNacheinander) {
    const std::vector<Bytes> saetze = {
        Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "alt 0"}}),
        Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "entfernt 1"}}),
        Kartensatz(0, {{"MatchCode", "D"}, {"Titel", "alt 2"}}),
        Kartensatz(0, {{"MatchCode", "A"}, {"Titel", "entfernt 3"}}),
        Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "entfernt 4"}}),
        Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "alt 5"}}),
        Kartensatz(0, {{"MatchCode", "E"}, {"Titel", "entfernt 6"}}),
        Kartensatz(0, {{"MatchCode", "C"}, {"Titel", "entfernt 7"}}),
    };
    const std::vector<std::pair<std::string, std::int32_t>> index = {{"B", 0}, {"B", 5}, {"D", 2}};
    const std::vector<std::string> reihe = {"4", "6", "1", "3", "7"};

    const Kartendatei einzeln = KarteiSchreiben("EINZELN", saetze, index, 2);
    for (const std::string& d : reihe) {
        ASSERT_EQ(Kartei({"zurueckholen", einzeln.krt(), d}).code, 0) << d;
    }
    const Kartendatei zusammen = KarteiSchreiben("ZUSAMMEN", saetze, index, 2);
    std::vector<std::string> aufruf = {"zurueckholen", zusammen.krt()};
    aufruf.insert(aufruf.end(), reihe.begin(), reihe.end());
    const Lauf l = Kartei(aufruf);
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(StandLesen(zusammen), StandLesen(einzeln));
    EXPECT_EQ(
        DateiLesen(zusammen.idx()),
        Indexbytes(
            {{"A", 3}, {"B", 0}, {"B", 5}, {"B", 4}, {"B", 1}, {"C", 7}, {"D", 2}, {"E", 6}}));
    EXPECT_EQ(l.aus,
              "Datensatz 4: Position 4\nDatensatz 6: Position 8\nDatensatz 1: Position 5\n"
              "Datensatz 3: Position 1\nDatensatz 7: Position 6\n");
}

struct Ablehnung {
    std::vector<std::string> datensaetze;
    std::string meldung;
};

class Zurueckholablehnung : public KarteiTest, public ::testing::WithParamInterface<Ablehnung> {};

// Every refusal comes before the first write: with one refused record among good ones the card
// file stays as it was, byte for byte, and no scratch file is left.
TEST_P(Zurueckholablehnung, AendertNichtsAuchNichtAnDenAnderenSaetzen) {
    Bytes kaputt = Kartensatz(0, {{"MatchCode", "Kaputt"}});
    kaputt[53] = 81;  // the title's length byte above its maximum of 80
    const Kartendatei k = KarteiSchreiben(
        "K",
        {Kartensatz(0, {{"MatchCode", "A"}}), Kartensatz(0, {{"MatchCode", "B"}}),
         Kartensatz(0, {{"Titel", "ohne MatchCode"}}), kaputt, Kartensatz(0, {{"MatchCode", "C"}})},
        {{"A", 0}}, 0);
    const Dateistand vorher = StandLesen(k);
    std::vector<std::string> aufruf = {"zurueckholen", k.krt()};
    aufruf.insert(aufruf.end(), GetParam().datensaetze.begin(), GetParam().datensaetze.end());
    const Lauf l = Kartei(aufruf);
    EXPECT_EQ(l.code, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr(GetParam().meldung));
    EXPECT_THAT(l.fehler, HasSubstr("An der Kartei wurde nichts verändert."));
    EXPECT_EQ(StandLesen(k), vorher);
    EXPECT_FALSE(DateiExistiert(k.idx() + ".neu"));
    EXPECT_FALSE(DateiExistiert(k.tag() + ".neu"));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Zurueckholablehnung,
    ::testing::Values(
        Ablehnung{{"1", "4", "1"}, "Datensatz 1 ist mehrfach genannt."},
        Ablehnung{{"1", "5"}, "Datensatz 5 liegt außerhalb der Datendatei (5 Datensätze"},
        Ablehnung{{"999999999999"}, "Datensatz 999999999999 liegt außerhalb der Datendatei"},
        Ablehnung{{"1", "0"}, "Datensatz 0 gehört zur Karte an Position 1 (\"A\")."},
        Ablehnung{{"2", "4"}, "Datensatz 2 hat keinen MatchCode"},
        Ablehnung{{"3", "1"}, "Datensatz 3 ist beschädigt: das Längenbyte 81 im Feld Titel"}));

TEST_F(KarteiTest, ZurueckholenLehntJedeUngueltigeNummerEinzelnAb) {
    const Kartendatei k = EinfacheKartei("K", {"A"});
    const Lauf l = Kartei({"zurueckholen", k.krt(), "0", "7", "0"});
    EXPECT_EQ(Zeilen(l.fehler),
              (std::vector<std::string>{
                  "kartei zurueckholen: Datensatz 0 gehört zur Karte an Position 1 (\"A\").",
                  "kartei zurueckholen: Datensatz 7 liegt außerhalb der Datendatei (1 Datensätze, "
                  "0 bis 0).",
                  "kartei zurueckholen: Datensatz 0 ist mehrfach genannt.",
                  "kartei zurueckholen: An der Kartei wurde nichts verändert."}));
}

TEST_F(KarteiTest, ZurueckholenLaesstEineBeschaedigteOderGesperrteKarteiUnveraendert) {
    // Out of order: the new entries would have no place.
    const Kartendatei k =
        KarteiSchreiben("K",
                        {Kartensatz(0, {{"MatchCode", "B"}}), Kartensatz(0, {{"MatchCode", "A"}}),
                         Kartensatz(0, {{"MatchCode", "C"}})},
                        {{"B", 0}, {"A", 1}}, 1);
    Dateistand vorher = StandLesen(k);
    Lauf l = Kartei({"zurueckholen", k.krt(), "2"});
    EXPECT_EQ(l.code, 3);
    EXPECT_THAT(l.fehler, HasSubstr("Reihenfolge verletzt"));
    EXPECT_EQ(StandLesen(k), vorher);

    const Kartendatei gut = FremdkarteiSchreiben("FREMD");
    vorher = StandLesen(gut);
    {
        const FremdeSperre leser(gut.krt(), true);
        l = Kartei({"zurueckholen", gut.krt(), "1"});
        EXPECT_EQ(l.code, 3);
        EXPECT_THAT(l.fehler, HasSubstr("gerade von einem anderen Programm geändert"));
        EXPECT_EQ(StandLesen(gut), vorher);
    }
    EXPECT_EQ(Kartei({"zurueckholen", gut.krt(), "1"}).code, 0);
    EXPECT_EQ(Kartei({"zurueckholen", "NICHTDA.KRT", "1"}).code, 3);
}

TEST_F(KarteiTest, KompaktierenSagtDassEsDasZurueckholenBeendet) {
    const Lauf l = Kartei({"kompaktieren", "--help"});
    EXPECT_THAT(l.aus,
                HasSubstr("Damit ist die Möglichkeit vorbei, gelöschte Karten zurückzuholen"));
    EXPECT_THAT(l.aus, HasSubstr("\"kartei entfernte\""));
    EXPECT_THAT(l.aus, HasSubstr("\"kartei sichern\""));
    // After it, nothing is left to bring back.
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    ASSERT_EQ(Kartei({"kompaktieren", k.krt()}).code, 0);
    EXPECT_EQ(Kartei({"entfernte", k.krt()}).aus, "0 entfernte Karten\n");
}

}  // namespace
}  // namespace folian::test
