// SPDX-License-Identifier: GPL-3.0-or-later
// The operations of the card store on card files built byte by byte, with the resulting files
// compared byte for byte.

#include <string>
#include <vector>

#include "store/Dateisystem.h"
#include "store/Indexliste.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;
using test::Indexbytes;
using test::Kartensatz;
using test::Tagsatz;

// Runs the operations of `kartei` against card files built in the test. A test lays down data,
// index and tag files (or none), opens them with `Oeffnen`, fills `kartei.Karte`, calls one
// operation and compares the files with expected bytes built separately. The operations leave
// their results in `Position`, `TagWert`, `IndexEintrag` and `Karte`, which the tests check as
// well. An index entry holds a MatchCode and the number of its record, so index order and record
// order are independent. In the consistent files here the tag is the number of entries minus one,
// thus -1 for an empty index.
class Kartei : public test::StoreTest {
  protected:
    // Fills `kartei.Karte` like the card window before a save.
    void karteFuellen(const std::string& matchCode, std::uint16_t markiert = 0) {
        // Starting from a fresh TKarte drops what an earlier card left behind; otherwise its
        // remains would show up in the byte comparison with `satz`.
        kartei.Karte = TKarte{};
        kartei.Karte.MarkiertSetzen(markiert);
        kartei.Karte.TextSetzen(Feld::MatchCode, matchCode);
        kartei.Karte.TextSetzen(Feld::Titel, "Titel " + matchCode);
    }
    // The record expected on disk after `karteFuellen` with the same arguments. Both must set the
    // same fields, or each comparison built on the pair fails.
    Bytes satz(const std::string& matchCode, std::uint16_t markiert = 0) {
        return Kartensatz(markiert, {{"MatchCode", matchCode}, {"Titel", "Titel " + matchCode}});
    }
};

TEST_F(Kartei, ErsteKarteErgibtIndex55BytesTag0UndEinenDatensatz) {
    const test::Kartendatei k{Pfad("NEU")};
    Oeffnen(k);
    ASSERT_FALSE(kartei.TagdateiVorhanden());
    karteFuellen("Erste");
    kartei.ErsteKarteAnlegen();
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes({{"Erste", 0}}));
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(0));
    EXPECT_EQ(test::DateiLesen(k.krt()), satz("Erste"));
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(kartei.TagWert, 0);
    EXPECT_EQ(test::Probleme(k), "");
}

// With neither index nor tag file, the three records belong to no entry, so creation goes ahead
// and one record is left of the three.
TEST_F(Kartei, ErsteKarteUeberVorhandenerDatendateiKuerztSieAufEinenSatz) {
    const test::Kartendatei k{Pfad("ALT")};
    test::DateiSchreiben(k.krt(), test::Verketten({satz("x"), satz("y"), satz("z")}));
    Oeffnen(k);
    karteFuellen("Neu");
    kartei.ErsteKarteAnlegen();
    EXPECT_EQ(test::DateiLesen(k.krt()), satz("Neu"));
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes({{"Neu", 0}}));
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(0));
}

TEST_F(Kartei, ErsteKarteVerweigertWennIndexUndDatendateiNochKartenHalten) {
    // The tag file is lost, the cards are not: creating the card file anew would lose them.
    const auto k = test::EinfacheKartei(Pfad("VERLOREN"), {"a", "b"});
    std::remove(k.tag().c_str());
    // Taken after the tag file is removed, so the final comparison also proves that the refused
    // call did not create a new one.
    const auto vorher = test::StandLesen(k);
    Oeffnen(k);
    karteFuellen("Neu");
    const auto f = test::FehlerVon([&] { kartei.ErsteKarteAnlegen(); });
    EXPECT_EQ(f.Code(), Fehlercode::KarteiBeschaedigt);
    EXPECT_NE(f.Erlaeuterung().find("Tagdatei fehlt"), std::string::npos);
    EXPECT_EQ(test::StandLesen(k), vorher);
}

// The next number is the highest one in the index plus one. Here that is 7 + 1 = 8, while the tag
// value 2 and the entry count 3 would both lead to a number at or below 3, where a record already
// lies.
TEST_F(Kartei, NaechsteDatennummerMitLueckenUndOhneTagdatei) {
    std::vector<Bytes> saetze;
    for (int i = 0; i < 8; ++i) {
        saetze.push_back(satz("r" + std::to_string(i)));
    }
    const auto k =
        test::KarteiSchreiben(Pfad("LUECKEN"), saetze, {{"a", 3}, {"b", 0}, {"c", 7}}, 2);
    Oeffnen(k);
    EXPECT_EQ(kartei.NaechsteDatennummer(), 8);
    EXPECT_EQ(kartei.TagWert, 2);
    EXPECT_EQ(kartei.IndexEintrag.MatchCode(), "c");  // the last entry read

    std::remove(k.tag().c_str());
    // The card file is not opened again: the missing tag file is noticed by the call itself and
    // gives 0, although the index still lists record 7.
    EXPECT_EQ(kartei.NaechsteDatennummer(), 0);

    // Eight records but no entry: the result 0 shows that the size of the data file does not
    // count.
    const auto leer = test::KarteiSchreiben(Pfad("LEER"), saetze, {}, -1);
    Oeffnen(leer);
    EXPECT_EQ(kartei.NaechsteDatennummer(), 0);
}

struct Einfuegefall {
    const char* name;
    std::string key;
    std::int32_t erwartet;
};

// gtest finds this overload through the namespace of the type, so it must stay in the same one; a
// failing case is then shown by its name.
void PrintTo(const Einfuegefall& f, std::ostream* os) {
    *os << f.name;
}

class Einfuegeposition : public Kartei, public ::testing::WithParamInterface<Einfuegefall> {};

TEST_P(Einfuegeposition, VorDemErstenGroesserenEintrag) {
    // Entries carry bytes behind their MatchCodes, which must not take part.
    Bytes idx;
    const std::vector<std::string> mcs{"B", "D", "D", "D", "F"};
    for (std::size_t i = 0; i < mcs.size(); ++i) {
        // If the filler 'Z' were compared too, the key "B" would sort before "BZZ..." and give
        // position 0 instead of 1.
        const Bytes e = test::Indexsatz(mcs[i], static_cast<std::int32_t>(i), 'Z');
        idx.insert(idx.end(), e.begin(), e.end());
    }
    const test::Kartendatei k{Pfad("EINF")};
    test::DateiSchreiben(k.idx(), idx);
    test::DateiSchreiben(k.tag(), Tagsatz(4));
    Oeffnen(k);
    EXPECT_EQ(kartei.EinfuegePosition(GetParam().key), GetParam().erwartet);
    // The search also loads the tag value, which the test has not read before.
    EXPECT_EQ(kartei.TagWert, 4);
}

// Against B, D, D, D, F: "C" stops at the first D, position 1; "D" passes the three equal entries
// and stops at F, position 4; "G" finds nothing greater and gets the entry count, 5.
INSTANTIATE_TEST_SUITE_P(Faelle, Einfuegeposition,
                         ::testing::Values(Einfuegefall{"VorAllen", "A", 0},
                                           Einfuegefall{"GleichDemErsten", "B", 1},
                                           Einfuegefall{"HinterAllenGleichenInDerMitte", "D", 4},
                                           Einfuegefall{"ZwischenZweien", "C", 1},
                                           Einfuegefall{"GleichDemLetzten", "F", 5},
                                           Einfuegefall{"HinterAllen", "G", 5},
                                           Einfuegefall{"PraefixVorLaengerem", "", 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Kartei, EinfuegepositionOhneIndexOderMitLeeremIndexIstNull) {
    const test::Kartendatei k{Pfad("NICHTS")};
    Oeffnen(k);
    EXPECT_EQ(kartei.EinfuegePosition("x"), 0);
    const auto leer = test::KarteiSchreiben(Pfad("LEER"), {}, {}, -1);
    Oeffnen(leer);
    EXPECT_EQ(kartei.EinfuegePosition("x"), 0);
    EXPECT_EQ(kartei.TagWert, -1);
}

// `position` is both the expected place in the index and the expected `kartei.Position`.
struct Hinzufuegefall {
    const char* name;
    std::string neu;
    std::int32_t position;
};

void PrintTo(const Hinzufuegefall& f, std::ostream* os) {
    *os << f.name;
}

class ZweiteKarte : public Kartei, public ::testing::WithParamInterface<Hinzufuegefall> {};

TEST_P(ZweiteKarte, SchreibtSatzListeIndexUndTag) {
    const auto k = test::EinfacheKartei(Pfad("EINS"), {"M"});
    Oeffnen(k);
    // The mark 1 keeps the new record distinguishable from the old one even in the case where both
    // have the MatchCode "M".
    karteFuellen(GetParam().neu, 1);
    kartei.KarteHinzufuegen();

    std::vector<std::pair<std::string, std::int32_t>> index{{"M", 0}};
    // The new card takes record number 1 wherever its entry lands: "A" gives the index (A, 1), (M,
    // 0), while the data file keeps M first.
    index.insert(index.begin() + GetParam().position, {GetParam().neu, 1});
    EXPECT_EQ(test::DateiLesen(k.krt()), test::Verketten({satz("M"), satz(GetParam().neu, 1)}));
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes(index));
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(1));
    EXPECT_EQ(test::TextLesen(std::string(IndexlistenName)), test::Listentext(index));
    EXPECT_EQ(kartei.Position, GetParam().position);
    EXPECT_EQ(kartei.TagWert, 1);
    EXPECT_FALSE(test::DateiExistiert(k.idx() + ".neu"));
    EXPECT_FALSE(test::DateiExistiert(k.tag() + ".neu"));
    EXPECT_EQ(test::Probleme(k), "");
}

INSTANTIATE_TEST_SUITE_P(Faelle, ZweiteKarte,
                         ::testing::Values(Hinzufuegefall{"Davor", "A", 0},
                                           Hinzufuegefall{"Dahinter", "Z", 1},
                                           Hinzufuegefall{"GleicherMatchCodeDahinter", "M", 1}),
                         [](const auto& info) { return info.param.name; });

// Unlike `ErsteKarteAnlegen`, adding to an empty index does not cut the data file: record 0 is
// replaced, records 1 and 2 stay.
TEST_F(Kartei, HinzufuegenInLeerenIndexUeberschreibtSatzNull) {
    const auto k =
        test::KarteiSchreiben(Pfad("GELEERT"), {satz("alt0"), satz("alt1"), satz("alt2")}, {}, -1);
    Oeffnen(k);
    EXPECT_EQ(kartei.NaechsteDatennummer(), 0);
    EXPECT_EQ(kartei.EinfuegePosition("Neu"), 0);
    karteFuellen("Neu");
    kartei.KarteHinzufuegen();
    EXPECT_EQ(test::DateiLesen(k.krt()),
              test::Verketten({satz("Neu"), satz("alt1"), satz("alt2")}));
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes({{"Neu", 0}}));
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(0));
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(kartei.TagWert, 0);
}

TEST_F(Kartei, HinzufuegenSchreibtListeInIndexreihenfolgeUndNimmtLueckenNichtWieder) {
    std::vector<Bytes> saetze;
    // Each card's record carries its entry's MatchCode.
    const std::vector<std::string> namen{"d", "r1", "r2", "f", "r4", "b"};
    for (const auto& name : namen) {
        saetze.push_back(satz(name));
    }
    // Shuffled record numbers with holes (1, 2 and 4 are records of removed cards).
    const auto k = test::KarteiSchreiben(Pfad("MISCH"), saetze, {{"b", 5}, {"d", 0}, {"f", 3}}, 2);
    Oeffnen(k);
    karteFuellen("e");
    kartei.KarteHinzufuegen();
    // "e" gets number 5 + 1 = 6 and not one of the holes. The data file holds six records, 0 to 5,
    // so number 6 lies exactly at its end and the record is appended.
    const std::vector<std::pair<std::string, std::int32_t>> index{
        {"b", 5}, {"d", 0}, {"e", 6}, {"f", 3}};
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes(index));
    EXPECT_EQ(test::TextLesen("vemo.idx"), test::Listentext(index));
    saetze.push_back(satz("e"));
    EXPECT_EQ(test::DateiLesen(k.krt()), test::Verketten(saetze));
    EXPECT_EQ(kartei.Position, 2);
}

TEST_F(Kartei, MatchCodeMitZeilenendeUndByte26KommtUnverfaelschtInDenIndex) {
    // The list cannot carry such a MatchCode; the index is written from the entries themselves.
    const auto k = test::EinfacheKartei(Pfad("STEUER"), {"A", "Z"});
    Oeffnen(k);
    // The literal is split because the 'd' of "drei" would otherwise be read as another hex digit
    // of the escape.
    const std::string mc =
        "B\r\nzwei\x1A"
        "drei";
    karteFuellen(mc);
    kartei.KarteHinzufuegen();
    // Read back from the list, the second entry would be "B" with the number line "zwei", hence
    // number 0, and the byte 26 would end the text before "Z".
    EXPECT_EQ(test::DateiLesen(k.idx()), Indexbytes({{"A", 0}, {mc, 2}, {"Z", 1}}));
    EXPECT_EQ(test::Probleme(k), "");
}

TEST_F(Kartei, GleicheMatchCodesStehenInEinfuegereihenfolge) {
    const auto k = test::EinfacheKartei(Pfad("GLEICH"), {"A"});
    Oeffnen(k);
    for (int i = 0; i < 3; ++i) {
        karteFuellen("Gleich");
        kartei.KarteHinzufuegen();
        EXPECT_EQ(kartei.Position, i + 1);
    }
    EXPECT_EQ(test::DateiLesen(k.idx()),
              Indexbytes({{"A", 0}, {"Gleich", 1}, {"Gleich", 2}, {"Gleich", 3}}));
}

// Entry 0 is "a" with record number 1, so the middle record must change. Writing to record 0 would
// destroy "b".
TEST_F(Kartei, KarteSchreibenLaesstDenIndexByteGleichUndTrifftDenRichtigenSatz) {
    const auto k = test::KarteiSchreiben(Pfad("ORT"), {satz("b"), satz("a"), satz("c")},
                                         {{"a", 1}, {"b", 0}, {"c", 2}}, 2);
    const Bytes indexVorher = test::DateiLesen(k.idx());
    Oeffnen(k);
    kartei.KarteLesen(0);
    kartei.Karte.TextSetzen(Feld::Autor, "Neuer Autor");
    kartei.Position = 0;
    kartei.KarteSchreiben();
    EXPECT_EQ(test::DateiLesen(k.idx()), indexVorher);
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(2));
    Bytes geaendert = satz("a");
    test::TextEinsetzen(geaendert, "Autor", "Neuer Autor");
    EXPECT_EQ(test::DateiLesen(k.krt()), test::Verketten({satz("b"), geaendert, satz("c")}));
}

// The filler 0xA5 behind the texts is not part of what `Text` returns, but it must survive reading
// and writing back.
TEST_F(Kartei, UnveraendertZurueckgeschriebenBleibenAuchDieRestbytes) {
    const Bytes mitResten = Kartensatz(1, {{"MatchCode", "R"}, {"Titel", "kurz"}}, 0xA5);
    const auto k = test::KarteiSchreiben(Pfad("REST"), {mitResten}, {{"R", 0}}, 0);
    Oeffnen(k);
    kartei.KarteLesen(0);
    EXPECT_EQ(kartei.Karte.Text(Feld::Titel), "kurz");
    kartei.Position = 0;
    kartei.KarteSchreiben();
    EXPECT_EQ(test::DateiLesen(k.krt()), mitResten);
}

// Records and entries are in opposite order, so taking the position for the record number would
// return the wrong card.
TEST_F(Kartei, KarteLesenFolgtDerDatennummer) {
    const auto k =
        test::KarteiSchreiben(Pfad("LESEN"), {satz("y"), satz("x")}, {{"x", 1}, {"y", 0}}, 1);
    Oeffnen(k);
    kartei.KarteLesen(0);
    EXPECT_EQ(kartei.Karte.Text(Feld::MatchCode), "x");
    EXPECT_EQ(kartei.IndexEintrag.Datennummer(), 1);
    kartei.KarteLesen(1);
    EXPECT_EQ(kartei.Karte.Text(Feld::MatchCode), "y");
    kartei.TagLesen();
    EXPECT_EQ(kartei.TagWert, 1);
}

TEST_F(Kartei, TausendKartenBleibenGueltigUndGeordnet) {
    const test::Kartendatei k{Pfad("VIEL")};
    Oeffnen(k);
    for (int i = 0; i < 1000; ++i) {
        // 7919 and 1000 share no factor, so the products modulo 1000 run through 0 to 999 without
        // a repeat, in mixed order: 0, 919, 838 and so on. As MatchCodes they sort as text, "10"
        // before "2".
        karteFuellen(std::to_string((i * 7919) % 1000));
        // No files exist yet, so the first card has to create them before others can be added.
        if (i == 0) {
            kartei.ErsteKarteAnlegen();
        } else {
            kartei.KarteHinzufuegen();
        }
    }
    EXPECT_EQ(kartei.TagWert, 999);
    EXPECT_EQ(test::DateiLesen(k.idx()).size(), 1000u * 55u);
    EXPECT_EQ(test::DateiLesen(k.krt()).size(), 1000u * TKarte::Groesse);
    EXPECT_EQ(test::Probleme(k), "");
}

}  // namespace
}  // namespace folian
