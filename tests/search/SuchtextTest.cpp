// SPDX-License-Identifier: GPL-3.0-or-later
// The text tests shared by every search: ASCII-only folding, contains, equals and the fields of
// each search.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include "search/Suchtext.h"
#include "store/Saetze.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

// The punctuation includes the ASCII neighbours of the letter ranges: "@" lies just before "A",
// "[" just after "Z", "`" just before "a" and "{" just after "z". A range check that is off by one
// would change "@" or "[" and fail here. The final "Z" of the second text shows that folding
// carries on after bytes above 0x7F.
TEST(Falten, NurAsciiGrossbuchstabenWerdenKlein) {
    EXPECT_EQ(Falten("ABC xyz [@]`{"), "abc xyz [@]`{");
    // Ä Ö Ü ß é À (Windows-1252) keep their case.
    EXPECT_EQ(Falten("\xC4\xD6\xDC\xDF\xE9\xC0Z"), "\xC4\xD6\xDC\xDF\xE9\xC0z");
}

// The words are passed in lower case already, while the text may still hold capitals. A word
// longer than the text cannot match, and an empty word is found even in an empty text.
TEST(EnthaeltGefaltet, LaengeresWortAlsFeldUndLeeresWort) {
    EXPECT_FALSE(EnthaeltGefaltet("abc", "abcd"));
    EXPECT_TRUE(EnthaeltGefaltet("ABC", "abc"));
    EXPECT_TRUE(EnthaeltGefaltet("", ""));
    EXPECT_FALSE(EnthaeltGefaltet("", "a"));
}

TEST(EnthaeltGefaltet, TextLaengerAlsEinKartenfeldWirdGanzDurchsucht) {
    // Not from a card record: the test must still look at every byte.
    const std::string lang = std::string(400, '-') + "ENDE";
    EXPECT_TRUE(EnthaeltGefaltet(lang, "ende"));
    // The first four letters match the last four of the 404 bytes, but the fifth would lie behind
    // the end, so a partial match there must not count.
    EXPECT_FALSE(EnthaeltGefaltet(lang, "enden"));
}

// Fills the record through the byte-level test builder, so the filler behind the texts is known.
// Folded, it is "a", which makes a search that reads past the end of a text produce a false hit.
// The copy checks no bounds: the built record must not be longer than the buffer of TKarte.
TKarte karteMit(const std::map<std::string, std::string>& felder) {
    TKarte k;
    const test::Bytes b = test::Kartensatz(0, felder, 0x41);  // 'A' behind every text
    std::copy(b.begin(), b.end(), k.Bytes().begin());
    return k;
}

// Counterpart of karteMit for the index entry, with the same filler behind the MatchCode. The
// record number is 0 throughout, because Trifft gets the card handed in and no file is read.
TIndexEintrag eintragMit(const std::string& matchCode) {
    TIndexEintrag e;
    const test::Bytes b = test::Indexsatz(matchCode, 0, 0x41);
    std::copy(b.begin(), b.end(), e.Bytes().begin());
    return e;
}

// One call of Suchwort::Trifft with its expected answer. The card and the index entry are given
// separately so that a case can let their MatchCodes differ and thereby show which of the two a
// search reads.
struct Fall {
    const char* name;
    Suchfeld feld;
    // Passed to Suchwort as written, in whatever case; folding it, or leaving it alone for the
    // exact search, is part of what is tested.
    std::string wort;
    std::map<std::string, std::string> karte;
    std::string matchCode;  // of the index entry
    bool trifft;
};

// Test names instead of bytes in failure messages.
void PrintTo(const Fall& f, std::ostream* os) {
    *os << f.name;
}

class SuchwortTrifft : public testing::TestWithParam<Fall> {};

// Both records are built anew for each case, so no text left from an earlier case can cause a hit.
TEST_P(SuchwortTrifft, Fall) {
    const Fall& f = GetParam();
    const Suchwort w(f.feld, f.wort);
    EXPECT_EQ(w.Trifft(eintragMit(f.matchCode), karteMit(f.karte)), f.trifft);
}

// Exactly 50 bytes. The cases that append one more "m" search for 51 bytes, whose first 50 equal
// the stored MatchCode; cutting the word to 50 bytes would turn them into false hits.
const std::string mc50(50, 'm');

// Several cases come in pairs that fix a boundary from both sides, so change them together.
// "karte" against a card "Karte" with index entry "Index" misses in the MatchCode search, which
// reads the index entry, but hits in the search of the whole card, which reads the card's own
// MatchCode. In the filler case the text is "x" followed by "A" bytes, so "aa" could only be found
// by reading beyond the text. Names must stay unique, since they become parts of the test names.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SuchwortTrifft,
    testing::Values(
        Fall{"KleinFindetGross", Suchfeld::Autor, "goethe", {{"Autor", "J. W. GOETHE"}}, "", true},
        Fall{"GrossFindetKlein", Suchfeld::Autor, "GOETHE", {{"Autor", "goethe"}}, "", true},
        Fall{"UmlautKleinFindetGrossNicht",
             Suchfeld::Autor,
             "\xE4sop",
             {{"Autor", "\xC4sop"}},
             "",
             false},
        Fall{"UmlautGrossFindetKleinNicht",
             Suchfeld::Autor,
             "\xC4SOP",
             {{"Autor", "\xE4sop"}},
             "",
             false},
        Fall{"UmlautGleicherFallFindet",
             Suchfeld::Autor,
             "\xC4SOP",
             {{"Autor", "\xC4sop"}},
             "",
             true},
        // The bytes behind the text ('A' = "a" folded) must not take part.
        Fall{"RestHinterDemTextZaehltNicht", Suchfeld::Autor, "aa", {{"Autor", "x"}}, "", false},
        Fall{"ExaktGleich", Suchfeld::ExakterMatchCode, "Mann, Thomas", {}, "Mann, Thomas", true},
        Fall{"ExaktUnterscheidetGrossKlein",
             Suchfeld::ExakterMatchCode,
             "mann, Thomas",
             {},
             "Mann, Thomas",
             false},
        Fall{"ExaktNurGanzesFeld", Suchfeld::ExakterMatchCode, "Mann", {}, "Mann, Thomas", false},
        Fall{"ExaktLeerNurLeer", Suchfeld::ExakterMatchCode, "", {}, "", true},
        Fall{"ExaktLiestNichtDieKarte",
             Suchfeld::ExakterMatchCode,
             "Karte",
             {{"MatchCode", "Karte"}},
             "Index",
             false},
        Fall{"MatchCodeEnthaeltGefaltet", Suchfeld::MatchCode, "THOMAS", {}, "Mann, Thomas", true},
        Fall{"MatchCodeAusDemIndexNichtAusDerKarte",
             Suchfeld::MatchCode,
             "karte",
             {{"MatchCode", "Karte"}},
             "Index",
             false},
        Fall{"WortUeber50BytesNieImExaktenMatchCode",
             Suchfeld::ExakterMatchCode,
             mc50 + "m",
             {},
             mc50,
             false},
        Fall{"WortUeber50BytesNieImMatchCode", Suchfeld::MatchCode, mc50 + "m", {}, mc50, false},
        Fall{"Wort50BytesImMatchCode", Suchfeld::MatchCode, mc50, {}, mc50, true},
        Fall{
            "TitelImUntertitel", Suchfeld::Titel, "berg", {{"Untertitel", "Zauberberg"}}, "", true},
        Fall{"TitelNichtImAutor", Suchfeld::Titel, "berg", {{"Autor", "Zauberberg"}}, "", false},
        Fall{"Sachgebiet", Suchfeld::Sachgebiet, "roman", {{"Sachgebiet", "Roman"}}, "", true},
        Fall{"Band", Suchfeld::Band, "iii", {{"Band", "Band III"}}, "", true},
        Fall{"Verlag", Suchfeld::Verlag, "fischer", {{"Verlag", "S. Fischer"}}, "", true},
        Fall{"VerlagNichtReihe", Suchfeld::Verlag, "fischer", {{"Reihe", "S. Fischer"}}, "", false},
        Fall{"Bemerkung", Suchfeld::Bemerkung, "notiz", {{"Bemerkung", "Randnotiz"}}, "", true},
        Fall{"GesamteKarteOhneBemerkung",
             Suchfeld::GesamteKarte,
             "notiz",
             {{"Bemerkung", "Randnotiz"}},
             "",
             false},
        Fall{"GesamteKarteLetztesFeld",
             Suchfeld::GesamteKarte,
             "1.1.",
             {{"Verlam", "1.1.99"}},
             "",
             true},
        Fall{"GesamteKarteEigenerMatchCode",
             Suchfeld::GesamteKarte,
             "karte",
             {{"MatchCode", "Karte"}},
             "Index",
             true},
        Fall{"GesamteKarteNichtDerIndex",
             Suchfeld::GesamteKarte,
             "index",
             {{"MatchCode", "Karte"}},
             "Index",
             false}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// The fixed size and the count per field complement each other: a field listed twice in place of a
// missing one would still give 18, but fails the count. A new entry in Kartenfelder that the
// whole-card search covers means raising the 18 as well.
TEST(Felder, GesamteKarteSindAchtzehnFelderOhneBemerkung) {
    const auto felder = Felder(Suchfeld::GesamteKarte);
    EXPECT_EQ(felder.size(), 18u);
    for (const Feld f : felder) {
        EXPECT_NE(f, Feld::Bemerkung);
    }
    // Every card field but the remark, each once.
    for (const auto& b : Kartenfelder) {
        // The remark is skipped because the loop above already requires that it is absent; a count
        // of 1 would contradict that.
        if (b.feld != Feld::Bemerkung) {
            EXPECT_EQ(std::count(felder.begin(), felder.end(), b.feld), 1) << b.name;
        }
    }
}

}  // namespace
}  // namespace folian
