// SPDX-License-Identifier: GPL-3.0-or-later
// Duplicating cards, exporting the current card and the marked cards into new card files, and
// changing a MatchCode, with every file compared byte for byte.

#include <string>
#include <vector>

#include "store/Kopieren.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;
using test::Indexbytes;
using test::Kartensatz;
using test::Tagsatz;

using Index = std::vector<std::pair<std::string, std::int32_t>>;

// Title and remark are derived from the MatchCode, so the text of a record shows which card it
// came from. Equal arguments give equal bytes, remnants included, which lets the tests rebuild
// expected data files by calling this again.
Bytes satz(const std::string& mc, std::uint16_t markiert = 0) {
    return Kartensatz(markiert, {{"MatchCode", mc}, {"Titel", "T-" + mc}, {"Bemerkung", "B-" + mc}},
                      0x3C);
}

// The record is taken by value, so the caller's copy stays as it was. Only the MatchCode field is
// overwritten: title and remark still carry the source's MatchCode, and the tail of a longer old
// MatchCode remains behind a shorter new one.
Bytes mitMatchCode(Bytes s, const std::string& mc) {
    test::TextEinsetzen(s, "MatchCode", mc);
    return s;
}

class Kopieren : public test::StoreTest {
  protected:
    // Complements the byte comparisons with the general check of the card file. A failure is
    // reported but does not end the test.
    void erwarteGueltig(const test::Kartendatei& k) { EXPECT_EQ(test::Probleme(k), ""); }
};

// The suggestion is longer than the MatchCode field: 50 characters plus the 8 of " (Kopie)" make
// 58. Cut to 50 it equals the source's MatchCode again, so three equal entries result and their
// order has to be settled by the place of insertion.
TEST_F(Kopieren, DuplikatEinesFuenfzigerMatchCodesStehtHinterAllenGleichen) {
    const std::string mc(50, 'M');
    const Bytes quelle = satz(mc, 1);
    const auto k = test::KarteiSchreiben(Pfad("DUP"), {satz("A"), quelle, satz(mc), satz("Z")},
                                         {{"A", 0}, {mc, 1}, {mc, 2}, {"Z", 3}}, 3);
    Oeffnen(k);
    // The card has to be read first, because the suggestion and the copy are both made from the
    // card currently held in `kartei`.
    kartei.KarteLesen(1);
    const std::string vorschlag = DuplikatVorschlag(kartei);
    EXPECT_EQ(vorschlag.size(), 58u);
    EXPECT_EQ(vorschlag, mc + " (Kopie)");

    EXPECT_TRUE(KarteDuplizieren(kartei, vorschlag));
    // The first 50 characters are the source's MatchCode; mark word and remark come along.
    EXPECT_EQ(test::DateiLesen(k.krt()),
              test::Verketten({satz("A"), quelle, satz(mc), satz("Z"), quelle}));
    // The copy is appended as record 4, and its entry goes behind the last equal one (record 2)
    // and in front of "Z". No existing record number changes.
    EXPECT_EQ(test::DateiLesen(k.idx()),
              Indexbytes({{"A", 0}, {mc, 1}, {mc, 2}, {mc, 4}, {"Z", 3}}));
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(4));
    // The copy becomes the current card: its entry is the fourth in the index, hence position 3.
    EXPECT_EQ(kartei.Position, 3);
    erwarteGueltig(k);
}

TEST_F(Kopieren, DuplikatUnterNeuemMatchCodeBehaeltDieRestbytesDerQuelle) {
    const auto k =
        test::KarteiSchreiben(Pfad("DUP2"), {satz("Lang und breit")}, {{"Lang und breit", 0}}, 0);
    Oeffnen(k);
    kartei.KarteLesen(0);
    EXPECT_TRUE(KarteDuplizieren(kartei, "Ab"));
    // The expected copy is the source record with "Ab" set over "Lang und breit", so the rest of
    // the old text still lies behind the two valid characters. A copy built from cleared fields
    // would fail here.
    EXPECT_EQ(
        test::DateiLesen(k.krt()),
        test::Verketten({satz("Lang und breit"), mitMatchCode(satz("Lang und breit"), "Ab")}));
    // "Ab" sorts in front of its source although its record lies behind it, so the new position is
    // 0 while the record number is 1.
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes({{"Ab", 1}, {"Lang und breit", 0}}));
    EXPECT_EQ(kartei.Position, 0);
    erwarteGueltig(k);
}

TEST_F(Kopieren, LeererMatchCodeDupliziertNichts) {
    const auto k = test::EinfacheKartei(Pfad("LEER"), {"a"});
    const auto vorher = test::StandLesen(k);
    Oeffnen(k);
    kartei.KarteLesen(0);
    EXPECT_FALSE(KarteDuplizieren(kartei, ""));
    EXPECT_EQ(test::StandLesen(k), vorher);
    // The refusal has to come before the index list is written, not only before the card file is
    // changed.
    EXPECT_FALSE(test::DateiExistiert("vemo.idx"));
}

// Position and record number differ on purpose: "a" is at position 0 but in record 1. An export
// that mixed up the two would deliver "b".
TEST_F(Kopieren, AktuelleKarteWirdKarteiMitGenauEinerKarte) {
    const auto k =
        test::KarteiSchreiben(Pfad("QUELLE"), {satz("b"), satz("a", 1)}, {{"a", 1}, {"b", 0}}, 1);
    const auto quelleVorher = test::StandLesen(k);
    Oeffnen(k);
    kartei.Position = 0;
    kartei.KarteLesen(0);
    // After a scan `IndexEintrag` may hold another card's entry; the export must not take it.
    kartei.IndexEintrag.MatchCodeSetzen("b");
    kartei.IndexEintrag.DatennummerSetzen(0);

    const test::Kartendatei ziel{Pfad("EINZELN")};
    EXPECT_EQ(AktuelleKarteExportieren(kartei, Namen(ziel)), Exportergebnis::Exportiert);
    EXPECT_EQ(test::DateiLesen(ziel.krt()), satz("a", 1));
    // The entry is numbered for the new data file: record 1 of the source becomes record 0, as it
    // is the only one there. The mark word 1 is kept in the record.
    EXPECT_EQ(test::DateiLesen(ziel.idx()), Indexbytes({{"a", 0}}));
    EXPECT_EQ(test::DateiLesen(ziel.tag()), Tagsatz(0));
    EXPECT_EQ(test::StandLesen(k), quelleVorher);
    // Exporting must not switch `kartei` over to the target: position and data file name still
    // belong to the source.
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(kartei.Datendatei, k.krt());
    erwarteGueltig(ziel);
}

TEST_F(Kopieren, ExportInVorhandeneKarteiWirdAbgelehnt) {
    const auto k = test::EinfacheKartei(Pfad("QUELLE"), {"a", "b"});
    const auto ziel = test::EinfacheKartei(Pfad("ZIEL"), {"x", "y", "z"});
    const auto zielVorher = test::StandLesen(ziel);
    const auto quelleVorher = test::StandLesen(k);
    Oeffnen(k);
    kartei.KarteLesen(0);
    EXPECT_EQ(AktuelleKarteExportieren(kartei, Namen(ziel)), Exportergebnis::ZielVorhanden);
    EXPECT_EQ(MarkierteKartenExportieren(kartei, Namen(ziel)), Exportergebnis::ZielVorhanden);
    EXPECT_EQ(test::StandLesen(ziel), zielVorher);
    // The open card file as the target is refused just the same.
    EXPECT_EQ(AktuelleKarteExportieren(kartei, Namen(k)), Exportergebnis::ZielVorhanden);
    EXPECT_EQ(MarkierteKartenExportieren(kartei, Namen(k)), Exportergebnis::ZielVorhanden);
    EXPECT_EQ(test::StandLesen(k), quelleVorher);
}

TEST_F(Kopieren, ExportOhneVorhandeneDatendateiSchreibtAuchKeineTeile) {
    const auto k = test::EinfacheKartei(Pfad("QUELLE"), {"a"});
    Oeffnen(k);
    kartei.KarteLesen(0);
    const test::Kartendatei ziel{Pfad("ZIEL")};
    // Only the data file of the target exists here. That alone is enough for a refusal, and
    // neither index nor tag file may be created beside it.
    test::DateiSchreiben(ziel.krt(), satz("alt"));
    EXPECT_EQ(AktuelleKarteExportieren(kartei, Namen(ziel)), Exportergebnis::ZielVorhanden);
    EXPECT_EQ(test::DateiLesen(ziel.krt()), satz("alt"));
    EXPECT_FALSE(test::DateiExistiert(ziel.idx()));
    EXPECT_FALSE(test::DateiExistiert(ziel.tag()));
}

TEST_F(Kopieren, MarkierteInIndexreihenfolgeMitDatennummernAbNull) {
    // Shuffled record numbers; mark word 2 is not exactly 1 and stays behind.
    const auto k = test::KarteiSchreiben(
        Pfad("QUELLE"), {satz("d", 1), satz("a", 1), satz("x"), satz("c", 2), satz("b", 1)},
        {{"a", 1}, {"b", 4}, {"c", 3}, {"d", 0}}, 3);
    const auto quelleVorher = test::StandLesen(k);
    Oeffnen(k);
    // A position other than 0 is set so that an export that leaves the position changed is noticed
    // below.
    kartei.Position = 2;
    const test::Kartendatei ziel{Pfad("MARKIERT")};
    EXPECT_EQ(MarkierteKartenExportieren(kartei, Namen(ziel)), Exportergebnis::Exportiert);
    // The order comes from the index, not from the data file: "a" (record 1), "b" (record 4) and
    // "d" (record 0) become records 0, 1 and 2. Record 2, "x", has no index entry and is therefore
    // not a card to export.
    EXPECT_EQ(test::DateiLesen(ziel.krt()),
              test::Verketten({satz("a", 1), satz("b", 1), satz("d", 1)}));
    EXPECT_EQ(test::DateiLesen(ziel.idx()), Indexbytes({{"a", 0}, {"b", 1}, {"d", 2}}));
    EXPECT_EQ(test::DateiLesen(ziel.tag()), Tagsatz(2));
    EXPECT_EQ(test::StandLesen(k), quelleVorher);
    EXPECT_EQ(kartei.Position, 2);
    erwarteGueltig(ziel);
}

TEST_F(Kopieren, OhneMarkierteEntstehtEineLeereKartei) {
    const auto k = test::EinfacheKartei(Pfad("QUELLE"), {"a", "b"});
    Oeffnen(k);
    const test::Kartendatei ziel{Pfad("LEER")};
    EXPECT_EQ(MarkierteKartenExportieren(kartei, Namen(ziel)), Exportergebnis::Exportiert);
    // An empty card file still consists of files that exist: data file and index have no bytes,
    // and the tag holds the number of cards minus one, here -1.
    EXPECT_TRUE(test::DateiExistiert(ziel.krt()));
    EXPECT_EQ(test::DateiLesen(ziel.krt()), Bytes{});
    EXPECT_TRUE(test::DateiExistiert(ziel.idx()));
    EXPECT_EQ(test::DateiLesen(ziel.idx()), Bytes{});
    EXPECT_EQ(test::DateiLesen(ziel.tag()), Tagsatz(-1));
    erwarteGueltig(ziel);
}

// One change of a MatchCode, starting from the index b 0, d 1, f 2. The changed card is written as
// record 3, so `mitBeiden` has four entries and `danach` lacks the one with the old record number.
struct Aenderungsfall {
    const char* name;
    // Index position of the card to change. In the starting card file it equals the record number,
    // which the test relies on when it picks the source record.
    std::int32_t position;
    std::string neu;
    Index mitBeiden;  // "vemo.idx": the index with the new entry added
    Index danach;     // the new index, also "vemo.id_"
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const Aenderungsfall& f, std::ostream* os) {
    *os << f.name;
}

class Umschluesseln : public Kopieren, public ::testing::WithParamInterface<Aenderungsfall> {};

TEST_P(Umschluesseln, LaesstGenauEinenEintragUndDieAnzahl) {
    const auto& f = GetParam();
    const std::vector<Bytes> saetze{satz("b"), satz("d", 1), satz("f")};
    const auto k = test::KarteiSchreiben(Pfad("NEUKEY"), saetze, {{"b", 0}, {"d", 1}, {"f", 2}}, 2);
    Oeffnen(k);
    // No card is read beforehand: the position alone selects the card to change.
    kartei.Position = f.position;
    EXPECT_EQ(MatchCodeAendern(kartei, f.neu), Aenderungsergebnis::Geaendert);

    // The old record stays in the data file without an entry, and the changed copy is appended.
    // That gives four records for three cards, so the tag remains 2. Mark word, title and remark
    // come from the old record.
    const Bytes neuerSatz = mitMatchCode(saetze[static_cast<std::size_t>(f.position)], f.neu);
    EXPECT_EQ(test::DateiLesen(k.krt()),
              test::Verketten({saetze[0], saetze[1], saetze[2], neuerSatz}));
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes(f.danach));
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(2));
    // The two lists record the order of the steps: first the new entry is added beside the old
    // one, then the old one is dropped.
    EXPECT_EQ(test::TextLesen("vemo.idx"), test::Listentext(f.mitBeiden));
    EXPECT_EQ(test::TextLesen("vemo.id_"), test::Listentext(f.danach));
    // The position returns to 0 in each case, wherever the changed card ends up.
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(kartei.TagWert, 2);
    erwarteGueltig(k);
}

// The cases move the new entry in front of the old one, behind it and right beside it. In
// "NachVorn" the insertion shifts the old entry from position 1 to 2, so removing by the former
// position would hit "b". In "Gleich" both entries read "d", so only the record number tells the
// old one (1) from the new one (3).
INSTANTIATE_TEST_SUITE_P(Faelle, Umschluesseln,
                         ::testing::Values(Aenderungsfall{"NachVorn",
                                                          1,
                                                          "a",
                                                          {{"a", 3}, {"b", 0}, {"d", 1}, {"f", 2}},
                                                          {{"a", 3}, {"b", 0}, {"f", 2}}},
                                           Aenderungsfall{"NachHinten",
                                                          1,
                                                          "g",
                                                          {{"b", 0}, {"d", 1}, {"f", 2}, {"g", 3}},
                                                          {{"b", 0}, {"f", 2}, {"g", 3}}},
                                           Aenderungsfall{"Gleich",
                                                          1,
                                                          "d",
                                                          {{"b", 0}, {"d", 1}, {"d", 3}, {"f", 2}},
                                                          {{"b", 0}, {"d", 3}, {"f", 2}}},
                                           Aenderungsfall{"AmAltenPlatz",
                                                          1,
                                                          "e",
                                                          {{"b", 0}, {"d", 1}, {"e", 3}, {"f", 2}},
                                                          {{"b", 0}, {"e", 3}, {"f", 2}}},
                                           Aenderungsfall{"ErsteKarteNachHinten",
                                                          0,
                                                          "c",
                                                          {{"b", 0}, {"c", 3}, {"d", 1}, {"f", 2}},
                                                          {{"c", 3}, {"d", 1}, {"f", 2}}},
                                           Aenderungsfall{"LetzteKarteNachVorn",
                                                          2,
                                                          "a",
                                                          {{"a", 3}, {"b", 0}, {"d", 1}, {"f", 2}},
                                                          {{"a", 3}, {"b", 0}, {"d", 1}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Kopieren, NeuerMatchCodeWirdAufFuenfzigZeichenGekuerzt) {
    const auto k = test::EinfacheKartei(Pfad("KURZ"), {"a"});
    Oeffnen(k);
    kartei.Position = 0;
    // 53 characters are passed and the last three are dropped. The entry points to record 1,
    // because the old record 0 is left in place.
    EXPECT_EQ(MatchCodeAendern(kartei, std::string(50, 'n') + "xyz"),
              Aenderungsergebnis::Geaendert);
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes({{std::string(50, 'n'), 1}}));
    erwarteGueltig(k);
}

TEST_F(Kopieren, MatchCodeAendernOhneTextOderOhneKarteAendertNichts) {
    const auto k = test::EinfacheKartei(Pfad("NICHTS"), {"a"});
    const auto vorher = test::StandLesen(k);
    Oeffnen(k);
    EXPECT_EQ(MatchCodeAendern(kartei, ""), Aenderungsergebnis::KeinMatchCode);
    EXPECT_EQ(test::StandLesen(k), vorher);

    // The data file holds a record but the index is empty and the tag is -1, so there is no card
    // to change. Records without an entry do not count as cards.
    const auto leer = test::KarteiSchreiben(Pfad("LEER"), {satz("alt")}, {}, -1);
    const auto leerVorher = test::StandLesen(leer);
    Oeffnen(leer);
    EXPECT_EQ(MatchCodeAendern(kartei, "x"), Aenderungsergebnis::KeineKarte);
    EXPECT_EQ(test::StandLesen(leer), leerVorher);
    EXPECT_FALSE(test::DateiExistiert("vemo.id_"));
}

}  // namespace
}  // namespace folian
