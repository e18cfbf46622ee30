// SPDX-License-Identifier: GPL-3.0-or-later
// kartei hinzufuegen: the files it writes, byte for byte against the card builder, the MatchCode
// it forms, cutting to the maximum, umlauts, a card file of 1,000 cards, and its file errors.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "store/Dateisystem.h"
#include "store/Saetze.h"
#include "store/Stoerung.h"
#include "tests/cli/Fremdkartei.h"
#include "tests/cli/JsonLeser.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Eintraege = std::vector<std::pair<std::string, std::int32_t>>;

// Compares an index file with the entries the builder makes, over the bytes that carry meaning:
// the length byte, the MatchCode's characters and the record number. The bytes behind a
// MatchCode are whatever the writer's buffer held.
void IndexVergleichen(const Bytes& ist, const Eintraege& erwartet) {
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the iterators
    // below inside the file. An entry takes 55 bytes: the length byte, 50 bytes for the MatchCode
    // and, from offset 51, 4 bytes for the record number.
    ASSERT_EQ(ist.size(), erwartet.size() * 55);
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        const Bytes soll = Indexsatz(erwartet[i].first, erwartet[i].second);
        const auto anfang = ist.begin() + static_cast<std::ptrdiff_t>(i * 55);
        // For "Apfel" this is 6, so bytes 0 to 5 are compared and bytes 6 to 50 are passed over.
        const std::size_t laenge = 1 + erwartet[i].first.size();
        EXPECT_TRUE(
            std::equal(soll.begin(), soll.begin() + static_cast<std::ptrdiff_t>(laenge), anfang))
            << "MatchCode des Eintrags " << i;
        EXPECT_TRUE(std::equal(soll.begin() + 51, soll.end(), anfang + 51))
            << "Datennummer des Eintrags " << i;
    }
}

// Copies one record out of a data file, counting from 0. The file must hold at least nummer + 1
// records, since the iterators are not checked; the caller asserts the size first.
Bytes datensatz(const Bytes& datei, std::size_t nummer) {
    return Bytes(datei.begin() + static_cast<std::ptrdiff_t>(nummer * TKarte::Groesse),
                 datei.begin() + static_cast<std::ptrdiff_t>((nummer + 1) * TKarte::Groesse));
}

// No MatchCode is given, so the command forms it from title, ", " and subtitle. The printed 1 is
// the card's position in the index, counted from 1, while the record number in the index counts
// from 0 and the tag file holds the number of cards minus one, here 0.
TEST_F(KarteiTest, ErsteKarteLegtDieDreiDateienAnWieDerKartenbauerSieVorhersagt) {
    const Lauf l = Kartei({"hinzufuegen", "NEU.KRT", "Titel=Faust",
                           "Untertitel=Der Tragödie erster Teil", "Autor=Goethe", "Markiert=1"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus, "1\n");
    EXPECT_EQ(l.fehler, "");
    // The literal is split behind \xF6 because the following "d" is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    const std::string matchCode =
        "Faust, Der Trag\xF6"
        "die erster Teil";
    EXPECT_EQ(DateiLesen("NEU.KRT"), Kartensatz(1, {{"MatchCode", matchCode},
                                                    {"Titel", "Faust"},
                                                    {"Untertitel",
                                                     "Der Trag\xF6"
                                                     "die erster Teil"},
                                                    {"Autor", "Goethe"}}));
    // Unlike IndexVergleichen this compares the whole entry, so for a first card the bytes behind
    // the MatchCode must match the builder's as well.
    EXPECT_EQ(DateiLesen("NEU.IDX"), Indexsatz(matchCode, 0));
    EXPECT_EQ(DateiLesen("NEU.TAG"), Tagsatz(0));
}

// The output follows the index: "Apfel" goes in front of "Zebra" and reports 1, then "Mitte" lands
// between them and reports 2. The data file grows at its end instead, so "Apfel" keeps record 1
// and "Mitte" gets record 2.
TEST_F(KarteiTest, DreiKartenStehenInDerDatendateiNachEingangUndImIndexNachMatchCode) {
    EXPECT_EQ(Kartei({"hinzufuegen", "K.KRT", "MatchCode=Zebra", "Titel=Z"}).aus, "1\n");
    EXPECT_EQ(Kartei({"hinzufuegen", "K.KRT", "MatchCode=Apfel", "Titel=A", "Markiert=1"}).aus,
              "1\n");
    EXPECT_EQ(Kartei({"hinzufuegen", "K.KRT", "MatchCode=Mitte", "Markiert=0"}).aus, "2\n");

    EXPECT_EQ(DateiLesen("K.KRT"),
              Verketten({Kartensatz(0, {{"MatchCode", "Zebra"}, {"Titel", "Z"}}),
                         Kartensatz(1, {{"MatchCode", "Apfel"}, {"Titel", "A"}}),
                         Kartensatz(0, {{"MatchCode", "Mitte"}})}));
    // Read in MatchCode order the record numbers are 1, 2, 0; the index alone carries the sorting,
    // and the tag value 2 stands for three cards.
    IndexVergleichen(DateiLesen("K.IDX"), {{"Apfel", 1}, {"Mitte", 2}, {"Zebra", 0}});
    EXPECT_EQ(DateiLesen("K.TAG"), Tagsatz(2));
    // As the save of the program does, the index passes through the list in the working
    // directory, which stays there.
    EXPECT_EQ(TextLesen("vemo.idx"), "Apfel\r\n1\r\nMitte\r\n2\r\nZebra\r\n0\r\n");
}

TEST_F(KarteiTest, JedesFeldLandetAnSeinerStelleImDatensatz) {
    // The two-letter values all differ, so two fields stored in each other's place would show. The
    // map hands the arguments over sorted by field name, starting with Auflage, so the command
    // cannot rely on receiving them in the order of the record.
    const std::map<std::string, std::string> felder = {
        {"MatchCode", "mc"}, {"Titel", "ti"},    {"Untertitel", "ut"}, {"Autor", "au"},
        {"Verlag", "ve"},    {"Reihe", "re"},    {"Sachgebiet", "sa"}, {"Band", "ba"},
        {"ISBN", "is"},      {"Jahr", "ja"},     {"Auflage", "af"},    {"Seiten", "se"},
        {"Preis", "pr"},     {"Standort", "st"}, {"Gelvon", "gv"},     {"Rueck", "ru"},
        {"Verlan", "vn"},    {"Verlam", "vm"},   {"Bemerkung", "be"}};
    std::vector<std::string> argumente = {"hinzufuegen", "ALLE.KRT", "Markiert=1"};
    for (const auto& [feld, wert] : felder) {
        argumente.push_back(feld + "=" + wert);
    }
    ASSERT_EQ(Kartei(argumente).code, 0);
    EXPECT_EQ(DateiLesen("ALLE.KRT"), Kartensatz(1, felder));
}

struct MatchCodeFall {
    // The arguments behind the file name, in UTF-8 as typed; may be empty.
    std::vector<std::string> felder;
    std::string matchCode;  // Windows-1252
};

class GebildeterMatchCode : public KarteiTest,
                            public ::testing::WithParamInterface<MatchCodeFall> {};

TEST_P(GebildeterMatchCode, StehtImDatensatzUndImIndex) {
    std::vector<std::string> argumente = {"hinzufuegen", "MC.KRT"};
    argumente.insert(argumente.end(), GetParam().felder.begin(), GetParam().felder.end());
    const Lauf l = Kartei(argumente);
    ASSERT_EQ(l.code, 0) << l.fehler;
    const Bytes daten = DateiLesen("MC.KRT");
    const std::string& mc = GetParam().matchCode;
    ASSERT_EQ(daten.size(), TKarte::Groesse);
    // Byte 2 of a record is the length of the MatchCode and its text starts at byte 3. The size
    // check above keeps this inside the data, and reading by length ignores whatever lies behind
    // the text.
    EXPECT_EQ(std::string(daten.begin() + 3, daten.begin() + 3 + daten[2]), mc);
    IndexVergleichen(DateiLesen("MC.IDX"), {{mc, 0}});
}

// A given MatchCode wins over title and subtitle; without one the separator ", " is kept even when
// a part is missing, so no arguments at all give ", ". In the long proposal 30 x, 2 characters of
// separator and 18 y make 50. In the last case 45 a leave room for five characters, äöüßÄ; a cut
// after 50 bytes of UTF-8 would have ended in the middle of the third umlaut.
INSTANTIATE_TEST_SUITE_P(
    Vorschlaege, GebildeterMatchCode,
    ::testing::Values(
        MatchCodeFall{{"Titel=Faust"}, "Faust, "}, MatchCodeFall{{}, ", "},
        MatchCodeFall{{"Untertitel=Nur Untertitel"}, ", Nur Untertitel"},
        MatchCodeFall{{"Titel=Ärger", "Untertitel=Öl"}, "\xC4rger, \xD6l"},
        MatchCodeFall{{"MatchCode=Eigen", "Titel=Faust", "Untertitel=Teil 1"}, "Eigen"},
        // The proposal is cut to the MatchCode's 50 characters, counted in characters.
        MatchCodeFall{{"Titel=" + std::string(30, 'x'), "Untertitel=" + std::string(30, 'y')},
                      std::string(30, 'x') + ", " + std::string(18, 'y')},
        MatchCodeFall{{"MatchCode=" + std::string(45, 'a') + "äöüßÄÖÜ€"},
                      std::string(45, 'a') + "\xE4\xF6\xFC\xDF\xC4"}));

// Cutting is no error: the exit code stays 0, the position goes to stdout and the hints go to
// stderr. "19999" becomes "1999", and the remark keeps 250 of its 300 characters, each a single
// byte in the record.
TEST_F(KarteiTest, ZuLangeTexteWerdenAufIhrMaximumGekuerztMitHinweis) {
    std::string bemerkung;
    for (int i = 0; i < 300; ++i) {
        bemerkung += "ä";  // 300 characters, 600 bytes of UTF-8
    }
    const Lauf l = Kartei({"hinzufuegen", "K.KRT", "MatchCode=K", "Jahr=19999",
                           "Bemerkung=" + bemerkung, "ISBN=" + std::string(20, '9')});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.aus, "1\n");
    EXPECT_THAT(l.fehler, HasSubstr("Hinweis: Das Feld Jahr wird auf 4 Zeichen gekürzt."));
    EXPECT_THAT(l.fehler, HasSubstr("Hinweis: Das Feld Bemerkung wird auf 250 Zeichen gekürzt."));
    EXPECT_THAT(l.fehler, ::testing::Not(HasSubstr("ISBN")));  // exactly its maximum
    EXPECT_EQ(DateiLesen("K.KRT"), Kartensatz(0, {{"MatchCode", "K"},
                                                  {"Jahr", "1999"},
                                                  {"ISBN", std::string(20, '9')},
                                                  {"Bemerkung", std::string(250, '\xE4')}}));
}

// An argument is split at its first equals sign, so "MatchCode=A=B" stores "A=B". The title holds
// a backslash followed by "n", not a line break, and the euro sign becomes the single byte 0x80.
TEST_F(KarteiTest, WerteWerdenOhneUmdeutungGespeichert) {
    // A backslash sequence stays what it is; a real line break stays a line break.
    const Lauf l = Kartei({"hinzufuegen", "K.KRT", "MatchCode=A=B", "Titel=C:\\neu",
                           "Bemerkung=Zeile 1\r\nZeile 2", "Preis=12,80 €"});
    ASSERT_EQ(l.code, 0);
    EXPECT_EQ(DateiLesen("K.KRT"), Kartensatz(0, {{"MatchCode", "A=B"},
                                                  {"Titel", "C:\\neu"},
                                                  {"Preis", "12,80 \x80"},
                                                  {"Bemerkung", "Zeile 1\r\nZeile 2"}}));
}

// The index refers to five cards, but the highest record number among them is 6. Taking the number
// of cards as the next record number would overwrite record 5, which belongs to Anna; the new card
// must go to 7. Records 1 and 4 have no index entry and are not reused.
TEST_F(KarteiTest, HinzufuegenZuEinerFremdenKarteiNimmtDieNummerHinterDerHoechsten) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    const Bytes datenVorher = DateiLesen(k.krt());
    const Lauf l = Kartei({"hinzufuegen", k.krt(), "MatchCode=Bernd", "Titel=Neu"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus, "2\n");  // Anna, Bernd, Berta, ...
    const Bytes daten = DateiLesen(k.krt());
    ASSERT_EQ(daten.size(), 8u * TKarte::Groesse);
    // The old records must stay byte for byte, those without an index entry included.
    EXPECT_TRUE(std::equal(datenVorher.begin(), datenVorher.end(), daten.begin()));
    EXPECT_EQ(datensatz(daten, 7), Kartensatz(0, {{"MatchCode", "Bernd"}, {"Titel", "Neu"}}));
    // The order is by byte value: "\xC4rger" stands behind "Zeppelin" because 0xC4 is greater than
    // "Z".
    IndexVergleichen(DateiLesen(k.idx()), {{"Anna", 5},
                                           {"Bernd", 7},
                                           {"Berta", 0},
                                           {"C\xE4sar", 3},
                                           {"Zeppelin", 6},
                                           {"\xC4rger", 2}});
    EXPECT_EQ(DateiLesen(k.tag()), Tagsatz(5));
    EXPECT_EQ(Kartei({"pruefen", k.krt()}).aus, "ok: 6 Karten, 2 markiert, 8 Datensätze\n");
}

TEST_F(KarteiTest, HinzufuegenZuEinerLeerenKarteiUeberschreibtDatensatzNull) {
    // Two records remain, but the index is empty and the tag value is -1, which means no cards.
    // With no record number in use the new card gets 0, even though the data file is not empty.
    const Kartendatei k = KarteiSchreiben(
        "LEER",
        {Kartensatz(1, {{"MatchCode", "Weg"}}, 0x33), Kartensatz(0, {{"MatchCode", "Auch weg"}})},
        {}, -1);
    const Lauf l = Kartei({"hinzufuegen", k.krt(), "MatchCode=Neu"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.aus, "1\n");
    // Record 0 is replaced completely, including its filler bytes of 0x33 and its mark, while the
    // file is not shortened and record 1 keeps its old content.
    EXPECT_EQ(DateiLesen(k.krt()), Verketten({Kartensatz(0, {{"MatchCode", "Neu"}}),
                                              Kartensatz(0, {{"MatchCode", "Auch weg"}})}));
    IndexVergleichen(DateiLesen(k.idx()), {{"Neu", 0}});
    EXPECT_EQ(DateiLesen(k.tag()), Tagsatz(0));
}

// A new card goes behind the cards with the same MatchCode, so the second "Gleich" reports 2.
// "Gleic" is a prefix and sorts in front of them, which makes the last "Gleich" number 4. The
// record numbers 0, 1, 3 in the index show that equals were not swapped.
TEST_F(KarteiTest, GleicheMatchCodesStehenInDerFolgeIhresEingangs) {
    EXPECT_EQ(Kartei({"hinzufuegen", "G.KRT", "MatchCode=Gleich", "Titel=1"}).aus, "1\n");
    EXPECT_EQ(Kartei({"hinzufuegen", "G.KRT", "MatchCode=Gleich", "Titel=2"}).aus, "2\n");
    EXPECT_EQ(Kartei({"hinzufuegen", "G.KRT", "MatchCode=Gleic", "Titel=3"}).aus, "1\n");
    EXPECT_EQ(Kartei({"hinzufuegen", "G.KRT", "MatchCode=Gleich", "Titel=4"}).aus, "4\n");
    IndexVergleichen(DateiLesen("G.IDX"),
                     {{"Gleic", 2}, {"Gleich", 0}, {"Gleich", 1}, {"Gleich", 3}});
}

// MatchCode pieces as the terminal types them and as the card file holds them.
struct Silbe {
    std::string utf8;
    std::string cp1252;
};
// The test below picks from this list modulo 11, so the number of entries and that divisor must
// change together. "Œ" is 0x8C, a byte for which Windows-1252 differs from Latin-1. Where a letter
// behind an escape is a hexadecimal digit, as in "Über", the literal is split.
const std::vector<Silbe> Silben = {
    {"Ärger", "\xC4rger"},
    {"Öl", "\xD6l"},
    {"Über",
     "\xDC"
     "ber"},
    {"Müller", "M\xFCller"},
    {"Straße",
     "Stra\xDF"
     "e"},
    {"apfel", "apfel"},
    {"Zebra", "Zebra"},
    {"Buch", "Buch"},
    {"Buchhandel", "Buchhandel"},
    {"émile", "\xE9mile"},
    {"Œuvre", "\x8Cuvre"},
};

// The cast matters where char is signed: 0xC4 would then be negative and sort in front of "A"
// instead of behind "z". A prefix is less than the longer text, so "Buch" stands in front of
// "Buchhandel".
bool bytewiseKleiner(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

TEST_F(KarteiTest, TausendKartenErgebenEineKarteiDiePruefenAnnimmt) {
    struct Karte {
        std::string mcUtf8;
        std::string mc1252;
        std::string titel;
    };
    std::vector<Karte> eingang;
    for (int i = 0; i < 1000; ++i) {
        // Card 1, for example, takes entries 7 and 3 and the number 379, which gives "Buch Müller
        // 379". Since 379 and 1000 share no factor, the numbers 0 to 999 each come up once, so
        // equal MatchCodes arise only from the copying below.
        const Silbe& a = Silben[static_cast<std::size_t>(i * 7 % 11)];
        const Silbe& b = Silben[static_cast<std::size_t>(i * 3 % 11)];
        const std::string nummer = " " + std::to_string(i * 379 % 1000);
        Karte k{a.utf8 + " " + b.utf8 + nummer, a.cp1252 + " " + b.cp1252 + nummer,
                "Band " + std::to_string(i)};
        // Card 9 takes over the MatchCode of card 4, card 19 that of card 14. The source is never
        // itself a copy, and the titles stay different, so the order among equals can be checked.
        if (i % 10 == 9) {
            k.mcUtf8 = eingang[static_cast<std::size_t>(i - 5)].mcUtf8;  // some equal MatchCodes
            k.mc1252 = eingang[static_cast<std::size_t>(i - 5)].mc1252;
        }
        std::vector<std::string> argumente = {"hinzufuegen", "TAUSEND.KRT", "MatchCode=" + k.mcUtf8,
                                              "Titel=" + k.titel, "Autor=Jürgen Weiß"};
        // Marks cards 0, 7, ... 994, which are the 143 that the check reports at the end.
        if (i % 7 == 0) {
            argumente.push_back("Markiert=1");
        }
        const Lauf l = Kartei(argumente);
        ASSERT_EQ(l.code, 0) << l.fehler;
        // The position counts the cards whose MatchCode is less than or equal to the new one.
        std::size_t position = 1;
        for (const Karte& frueher : eingang) {
            position += bytewiseKleiner(k.mc1252, frueher.mc1252) ? 0 : 1;
        }
        ASSERT_EQ(l.aus, std::to_string(position) + "\n") << "Karte " << i;
        // Appended after the position is worked out, so that a card does not count itself.
        eingang.push_back(k);
    }

    const Lauf pruefung = Kartei({"pruefen", "TAUSEND.KRT"});
    EXPECT_EQ(pruefung.code, 0) << pruefung.aus;
    EXPECT_EQ(pruefung.aus, "ok: 1000 Karten, 143 markiert, 1000 Datensätze\n");
    EXPECT_EQ(DateiLesen("TAUSEND.TAG"), Tagsatz(999));
    EXPECT_EQ(DateiLesen("TAUSEND.IDX").size(), 55000u);

    // A stable sort keeps equal MatchCodes in the order of their arrival, the same order that
    // inserting behind equals gives. The comparison uses the Windows-1252 bytes, whereas the JSON
    // below is compared in UTF-8.
    std::vector<Karte> erwartet = eingang;
    std::stable_sort(erwartet.begin(), erwartet.end(), [](const Karte& x, const Karte& y) {
        return bytewiseKleiner(x.mc1252, y.mc1252);
    });
    const JsonWert feld = JsonLesen(Kartei({"zeigen", "TAUSEND.KRT", "--json"}).aus);
    ASSERT_EQ(feld.feld.size(), 1000u);
    for (std::size_t p = 0; p < erwartet.size(); ++p) {
        EXPECT_EQ(feld.feld[p]["MatchCode"].text, erwartet[p].mcUtf8) << "Position " << p + 1;
        EXPECT_EQ(feld.feld[p]["Titel"].text, erwartet[p].titel) << "Position " << p + 1;
        EXPECT_EQ(feld.feld[p]["Autor"].text, "Jürgen Weiß");
    }
}

// Ends the disturbance of the file layer also when a test fails early.
struct Stoerungsgrenze {
    // The disturbance is static state of Dateisystem and reaches whatever uses the file layer
    // until the destructor lifts it, so the scope should enclose just the disturbed call.
    explicit Stoerungsgrenze(const Stoerung& s) { Dateisystem::StoerungSetzen(s); }
    ~Stoerungsgrenze() { Dateisystem::StoerungAufheben(); }
};

TEST_F(KarteiTest, VolleFestplatteIstDateifehlerUndLaesstEineGueltigeKarteiZurueck) {
    const Kartendatei k = EinfacheKartei("K", {"A", "C"});
    // Declared outside the block so that the result outlives the disturbance; the check and the
    // reading of the index below must run on an undisturbed file layer.
    Lauf l;
    {
        Stoerungsgrenze s({Dateioperation::Schreiben, 1, ENOSPC, true});
        l = Kartei({"hinzufuegen", k.krt(), "MatchCode=B"});
    }
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, StartsWith("Kapazität des Datenträgers erschöpft\n"));
    EXPECT_EQ(Kartei({"pruefen", k.krt()}).code, 0);
    // The card that could not be saved must not appear in the index, and the two old entries keep
    // their record numbers.
    IndexVergleichen(DateiLesen(k.idx()), {{"A", 0}, {"C", 1}});
}

// Exit code 3 stands for a file error, in contrast to the 2 with which the next test is refused.
TEST_F(KarteiTest, FehlendesVerzeichnisIstDateifehler) {
    const Lauf l = Kartei({"hinzufuegen", "gibtsnicht/NEU.KRT", "Titel=x"});
    EXPECT_EQ(l.code, 3);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, StartsWith("Datei nicht gefunden\n"));
}

// Without a tag file the first card would truncate the data and the index file: a file of
// that name holding anything is refused and stays as it is.
TEST_F(KarteiTest, OhneTagdateiWirdKeineVorhandeneDateiUeberschrieben) {
    const Bytes fremd = {'T', 'e', 'x', 't', '\n'};
    // The cases cover a data file with its index, a data file that is not made of records, and an
    // index alone. A data file of whole records without an index is missing here on purpose of the
    // rule: the command takes that one over, as the import tests show.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, Bytes>>>> faelle = {
        {"KarteiOhneTag",
         {{"K.KRT", Kartensatz(0, {{"MatchCode", "A"}})}, {"K.IDX", Indexsatz("A", 0)}}},
        {"NurDatendatei", {{"K.KRT", fremd}}},
        {"NurIndexdatei", {{"K.IDX", Indexsatz("A", 0)}}}};
    for (const auto& [name, dateien] : faelle) {
        for (const auto& [datei, inhalt] : dateien) {
            DateiSchreiben(datei, inhalt);
        }
        const Lauf l = Kartei({"hinzufuegen", "K.KRT", "MatchCode=C"});
        EXPECT_EQ(l.code, 2) << name;
        EXPECT_EQ(l.aus, "") << name;
        EXPECT_THAT(l.fehler, HasSubstr("besteht schon, ihre Kartei hat aber keine Tagdatei"))
            << name;
        // Reading comes before removing, and the removal gives the next case an empty directory;
        // otherwise a leftover K.IDX would change what it tests.
        for (const auto& [datei, inhalt] : dateien) {
            EXPECT_EQ(DateiLesen(datei), inhalt) << name << " " << datei;
            std::remove(datei.c_str());
        }
        EXPECT_FALSE(DateiExistiert("K.TAG")) << name;
    }
}

// Empty files hold nothing that could be lost, so they count as no card file and the first card
// gets record 0, just as if they were absent.
TEST_F(KarteiTest, LeereDateienOhneTagdateiWerdenZurErstenKarte) {
    DateiSchreiben("K.KRT", {});
    DateiSchreiben("K.IDX", {});
    const Lauf l = Kartei({"hinzufuegen", "K.KRT", "MatchCode=Erste"});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(DateiLesen("K.KRT"), Kartensatz(0, {{"MatchCode", "Erste"}}));
    EXPECT_EQ(DateiLesen("K.IDX"), Indexsatz("Erste", 0));
    EXPECT_EQ(DateiLesen("K.TAG"), Tagsatz(0));
}

}  // namespace
}  // namespace folian::test
