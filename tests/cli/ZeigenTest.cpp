// SPDX-License-Identifier: GPL-3.0-or-later
// kartei zeigen: text lines and JSON of a card file written by hand, escapes, positions and the
// refusal of damaged card files before anything is shown.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/Indexersetzung.h"
#include "tests/cli/Fremdkartei.h"
#include "tests/cli/JsonLeser.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Shows card files through `kartei zeigen` and compares the text and the JSON form with the same
// expected cards. The foreign card file supplies ordinary cards, and a card of awkward characters
// tests the escapes of both forms. JSON is parsed back before its values are compared, while text
// is compared as written. The later tests expect a refusal with empty output: code 2 for a
// position that cannot be shown, code 3 for a damaged card file. The expected text of a whole card
// file is the text of its cards with one extra line break between two cards and none after the
// last.
std::string alleErwartetenZeilen() {
    std::string text;
    for (const Fremdkarte& karte : Fremdkarten) {
        text += (text.empty() ? "" : "\n") + ErwarteteZeilen(karte);
    }
    return text;
}

TEST_F(KarteiTest, ZeigenListetEineFremdeKarteiInIndexfolgeOhneDieBytesHinterDenTexten) {
    const Kartendatei k = FremdkarteiSchreiben("FREMD");
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"zeigen", k.krt()});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    EXPECT_EQ(l.aus, alleErwartetenZeilen());
    // Showing only reads: the card file keeps its bytes, and no vemo.idx appears in the working
    // folder.
    EXPECT_EQ(StandLesen(k), vorher);
    EXPECT_FALSE(DateiExistiert("vemo.idx"));
}

TEST_F(KarteiTest, ZeigenMitPositionZeigtNurDieseKarteGezaehltAbEins) {
    FremdkarteiSchreiben("FREMD");
    // The table counts from 0 and the command from 1, so Fremdkarten[0] is asked for as "1".
    for (std::size_t p = 0; p < Fremdkarten.size(); ++p) {
        const Lauf l = Kartei({"zeigen", "FREMD.KRT", std::to_string(p + 1)});
        EXPECT_EQ(l.code, 0);
        EXPECT_EQ(l.aus, ErwarteteZeilen(Fremdkarten[p])) << "Position " << p + 1;
    }
    // Leading zeros are still the number.
    EXPECT_EQ(Kartei({"zeigen", "FREMD.KRT", "003"}).aus, ErwarteteZeilen(Fremdkarten[2]));
}

TEST_F(KarteiTest, ZeigenAlsJsonGibtJedeKarteMitAllenFeldernInDerAnzeigefolge) {
    FremdkarteiSchreiben("FREMD");
    const Lauf l = Kartei({"zeigen", "FREMD.KRT", "--json"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    const JsonWert feld = JsonLesen(l.aus);
    ASSERT_EQ(feld.art, JsonWert::Art::Feld);
    ASSERT_EQ(feld.feld.size(), Fremdkarten.size());
    for (std::size_t p = 0; p < Fremdkarten.size(); ++p) {
        const JsonWert& karte = feld.feld[p];
        ASSERT_EQ(karte.art, JsonWert::Art::Objekt);
        // The equal size together with the comparison by index proves that no field is missing,
        // added or out of order.
        ASSERT_EQ(karte.objekt.size(), Anzeigefelder.size());
        for (std::size_t f = 0; f < Anzeigefelder.size(); ++f) {
            const auto& [schluessel, wert] = karte.objekt[f];
            EXPECT_EQ(schluessel, Anzeigefelder[f]);
            // Markiert is a JSON number and has no entry to look up among the texts, so it is
            // checked here and the text comparison is skipped.
            if (schluessel == "Markiert") {
                ASSERT_EQ(wert.art, JsonWert::Art::Zahl);
                EXPECT_EQ(wert.zahl, Fremdkarten[p].markiert);
                continue;
            }
            ASSERT_EQ(wert.art, JsonWert::Art::Text);
            const auto it = Fremdkarten[p].utf8.find(schluessel);
            // A field that the table leaves out is an empty one. It must still be in the object,
            // as an empty string, so the lookup falls back to "".
            EXPECT_EQ(wert.text, it == Fremdkarten[p].utf8.end() ? "" : it->second)
                << "Karte " << p + 1 << ", " << schluessel;
        }
    }
    // One card, with a position, is an array of one.
    const JsonWert eine = JsonLesen(Kartei({"zeigen", "FREMD.KRT", "5", "--json"}).aus);
    ASSERT_EQ(eine.feld.size(), 1u);
    EXPECT_EQ(eine.feld[0]["MatchCode"].text, "Ärger");
}

// Every byte that needs care, in one remark and one title: quotation marks, backslashes,
// umlauts, the euro sign, line breaks, a tab, other control bytes, DEL, and the five bytes that
// Windows-1252 leaves unassigned (shown as the C1 control characters of the same number).
const std::string HeikelBemerkung =
    "\"Zitat\" \\ C:\\Pfad\\ \xE4\xF6\xFC\xC4\xD6\xDC\xDF \x80 Zeile\r\nZwei\tTab \x01\x1F\x7F "
    "\x81\x8D\x8F\x90\x9D \x85";
// The same remark as the output must give it back, to be changed together with the one above. Byte
// 80 becomes the euro sign and 85 the ellipsis, while an unassigned byte such as 81 becomes the
// two bytes C2 81.
const std::string HeikelBemerkungUtf8 =
    "\"Zitat\" \\ C:\\Pfad\\ äöüÄÖÜß € Zeile\r\nZwei\tTab \x01\x1F\x7F "
    "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D …";

// Writes one marked card, in record 0 with tag value 0. The index entry repeats the match code of
// the record, so the card file is consistent and only its characters are unusual.
void heikleKarteiSchreiben() {
    KarteiSchreiben("HEIKEL",
                    {Kartensatz(1, {{"MatchCode", "\"Quote\\"},
                                    {"Titel", "\\\\server\\buch \"x\""},
                                    {"Bemerkung", HeikelBemerkung}})},
                    {{"\"Quote\\", 0}}, 0);
}

TEST_F(KarteiTest, ZeigenAlsJsonIstGueltigUndLiefertJedesZeichenZurueck) {
    heikleKarteiSchreiben();
    const Lauf l = Kartei({"zeigen", "HEIKEL.KRT", "--json"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    // No raw control character reaches the terminal, C1 controls included (the reader refuses
    // raw C0 ones itself).
    EXPECT_EQ(l.aus.find('\x7F'), std::string::npos);
    // Searched for in the raw output, since after parsing an escaped character and a raw one look
    // the same. 81 and 9D are the lowest and the highest of the five unassigned bytes.
    EXPECT_EQ(l.aus.find("\xC2\x81"), std::string::npos);
    EXPECT_EQ(l.aus.find("\xC2\x9D"), std::string::npos);
    const JsonWert feld = JsonLesen(l.aus);
    ASSERT_EQ(feld.feld.size(), 1u);
    EXPECT_EQ(feld.feld[0]["MatchCode"].text, "\"Quote\\");
    EXPECT_EQ(feld.feld[0]["Titel"].text, "\\\\server\\buch \"x\"");
    EXPECT_EQ(feld.feld[0]["Bemerkung"].text, HeikelBemerkungUtf8);
    EXPECT_EQ(feld.feld[0]["Markiert"].zahl, 1);
}

TEST_F(KarteiTest, ZeigenMaskiertImTextSteuerzeichenUndBackslashSodassJedesFeldEineZeileBleibt) {
    heikleKarteiSchreiben();
    const Lauf l = Kartei({"zeigen", "HEIKEL.KRT"});
    ASSERT_EQ(l.code, 0);
    const auto zeilen = Zeilen(l.aus);
    // One line for each field. The remark contains a line break, which would raise the number if
    // it were written raw.
    ASSERT_EQ(zeilen.size(), 20u) << l.aus;
    // Text output doubles the backslash but leaves the quotation mark as it is, unlike JSON, which
    // has to escape both.
    EXPECT_EQ(zeilen[0], "MatchCode: \"Quote\\\\");
    EXPECT_EQ(zeilen[1], "Titel: \\\\\\\\server\\\\buch \"x\"");
    EXPECT_EQ(zeilen[18], "Markiert: 1");
    // Control bytes appear as \r, \n, \t or as two lower-case hex digits. The unassigned bytes are
    // shown under their number on disk, so 81 is \x81 and not the pair C2 81; characters that can
    // be printed stay as they are.
    EXPECT_EQ(
        zeilen[19],
        "Bemerkung: \"Zitat\" \\\\ C:\\\\Pfad\\\\ äöüÄÖÜß € Zeile\\r\\nZwei\\tTab \\x01\\x1f\\x7f "
        "\\x81\\x8d\\x8f\\x90\\x9d …");
}

TEST_F(KarteiTest, ZeigenEinerKarteiOhneKarteGibtNichtsOderEinLeeresFeld) {
    // The data file still holds a record, but no index entry points to it and the tag is -1. Only
    // the index makes a record a card, so "Entfernt" must not be shown.
    KarteiSchreiben("LEER", {Kartensatz(0, {{"MatchCode", "Entfernt"}})}, {}, -1);
    Lauf l = Kartei({"zeigen", "LEER.KRT"});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.aus, "");
    l = Kartei({"zeigen", "LEER.KRT", "--json"});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(l.aus, "[]\n");
    EXPECT_EQ(JsonLesen(l.aus).feld.size(), 0u);
    l = Kartei({"zeigen", "LEER.KRT", "1"});
    // Without cards no position is valid, so this is an error of use and not a damaged file, and
    // it has a message of its own.
    EXPECT_EQ(l.code, 2);
    EXPECT_THAT(l.fehler, HasSubstr("Die Kartei enthält keine Karte"));
}

TEST_F(KarteiTest, ZeigenKuerztEinZuGrossesLaengenbyteAufDasMaximum) {
    Bytes satz = Kartensatz(0, {{"MatchCode", "A"}, {"Jahr", "1999"}});
    // The index depends on the record layout and has to move if a field in front of Jahr changes
    // its size.
    satz[581] = 200;  // Jahr: at most 4 characters; the bytes behind it belong to Auflage
    KarteiSchreiben("LANG", {satz}, {{"A", 0}}, 0);
    const Lauf l = Kartei({"zeigen", "LANG.KRT"});
    EXPECT_EQ(l.code, 0);
    // The length 200 is cut to 4, so exactly "1999" is shown. Taken at its word, it would draw the
    // following 196 bytes of other fields into Jahr. Auflage keeps its own length and stays empty.
    EXPECT_THAT(l.aus, HasSubstr("\nJahr: 1999\nAuflage: \n"));
}

struct Positionsfall {
    std::string position;
    std::string meldung;
};

class ZeigenPosition : public KarteiTest, public ::testing::WithParamInterface<Positionsfall> {};

TEST_P(ZeigenPosition, AusserhalbOderKeineZahlIstBedienfehler) {
    EinfacheKartei("DREI", {"A", "B", "C"});
    const Lauf l = Kartei({"zeigen", "DREI.KRT", GetParam().position});
    EXPECT_EQ(l.code, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr(GetParam().meldung));
}

// With three cards, 0 and 4 are the nearest positions outside. The two long numbers exceed 32 and
// 64 bits: they must be reported as missing, neither wrapped round to a valid position nor called
// no number. A sign is not accepted as part of a number, and "-1" is already taken for an option
// because of its dash.
INSTANTIATE_TEST_SUITE_P(
    Positionen, ZeigenPosition,
    ::testing::Values(Positionsfall{"0", "Position 0 gibt es nicht; die Kartei enthält 3 Karten."},
                      Positionsfall{"4", "Position 4 gibt es nicht"},
                      Positionsfall{"99999999999", "Position 99999999999 gibt es nicht"},
                      Positionsfall{"99999999999999999999999",
                                    "gibt es nicht; die Kartei enthält 3 Karten"},
                      Positionsfall{"zwei", "\"zwei\" ist keine Zahl ab 1"},
                      Positionsfall{"+1", "keine Zahl ab 1"}, Positionsfall{"1.5", "keine Zahl"},
                      Positionsfall{"", "keine Zahl"}, Positionsfall{"-1", "Unbekannte Option"}));

struct Zeigeschaden {
    const char* name;
    // A plain function pointer, so the lambdas below must not capture anything. It receives a
    // whole card file of three cards and damages it on disk before the command runs.
    void (*anrichten)(const Kartendatei& k);
    std::string meldung;
};

class ZeigenSchaden : public KarteiTest, public ::testing::WithParamInterface<Zeigeschaden> {};

// A card file that cannot be shown whole is refused before the first card: no half list, no
// half JSON array.
TEST_P(ZeigenSchaden, IstDateifehlerOhneAusgabe) {
    const Kartendatei k = EinfacheKartei("K", {"A", "B", "C"});
    GetParam().anrichten(k);
    // The damage is done once for both forms, so the text run must leave it in place for the JSON
    // run to meet the same message.
    for (const bool json : {false, true}) {
        std::vector<std::string> argumente{"zeigen", k.krt()};
        if (json) {
            argumente.push_back("--json");
        }
        const Lauf l = Kartei(argumente);
        EXPECT_EQ(l.code, 3);
        EXPECT_EQ(l.aus, "");
        EXPECT_THAT(l.fehler, HasSubstr(GetParam().meldung));
    }
}

// The damage lies in different places: a file is missing or empty, the tag disagrees with the
// index (5 stands for six cards, the index has three), or an entry points outside the data file.
// The bad entry at the last position matters most, because a command that printed while reading
// would already have shown two cards.
INSTANTIATE_TEST_SUITE_P(
    Schaeden, ZeigenSchaden,
    ::testing::Values(
        Zeigeschaden{"DatendateiFehlt", [](const Kartendatei& k) { std::remove(k.krt().c_str()); },
                     "Datei nicht gefunden\n\nDatei: K.KRT\n"},
        Zeigeschaden{"TagdateiFehlt", [](const Kartendatei& k) { std::remove(k.tag().c_str()); },
                     "Datei nicht gefunden\n\nDatei: K.TAG\n"},
        Zeigeschaden{"TagdateiLeer", [](const Kartendatei& k) { DateiSchreiben(k.tag(), {}); },
                     "Lesen nach Dateiende (EOF)"},
        Zeigeschaden{"TagwertPasstNichtZumIndex",
                     [](const Kartendatei& k) { DateiSchreiben(k.tag(), Tagsatz(5)); },
                     "Die Kartei ist beschädigt\n\nDie Tagdatei nennt 6 Karten"},
        Zeigeschaden{"LetzterDatensatzAusserhalb",
                     [](const Kartendatei& k) {
                         // Records count from 0, so three records are 0 to 2 and 3 is the first
                         // one outside. The index keeps its three entries and still agrees with
                         // the tag, which leaves the record number as the only fault.
                         DateiSchreiben(k.idx(), Verketten({Indexsatz("A", 0), Indexsatz("B", 1),
                                                            Indexsatz("C", 3)}));
                     },
                     "Lesen nach Dateiende (EOF)\n\nDie Karte an Position 3 verweist auf "
                     "Datensatz 3, die Datendatei enthält 3 Datensätze."},
        Zeigeschaden{"NegativeDatennummer",
                     [](const Kartendatei& k) {
                         DateiSchreiben(k.idx(), Verketten({Indexsatz("A", -7), Indexsatz("B", 1),
                                                            Indexsatz("C", 2)}));
                     },
                     "Position 1 verweist auf Datensatz -7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KarteiTest, ZeigenNimmtEineUnterbrocheneErsetzungZurueck) {
    // A scratch index beside the index, while no other program holds the lock, is what a killed
    // writer left: the reader rolls it back under the lock and shows the old card file.
    const Kartendatei k = EinfacheKartei("K", {"A", "B"});
    const std::string ersatz = Ersatzname(k.idx());
    // The scratch index holds one entry and the real index two, so the number of cards shown tells
    // which of them was used.
    DateiSchreiben(ersatz, Indexsatz("A", 0));
    const Dateistand vorher = StandLesen(k);
    const Lauf l = Kartei({"zeigen", k.krt(), "--json"});
    EXPECT_EQ(l.code, 0);
    EXPECT_EQ(JsonLesen(l.aus).feld.size(), 2u);
    EXPECT_FALSE(DateiExistiert(ersatz));
    // Rolling back removes the scratch file alone; index, tag and data file keep the bytes they
    // had before the command.
    EXPECT_EQ(StandLesen(k), vorher);
}

}  // namespace
}  // namespace folian::test
