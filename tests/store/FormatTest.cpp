// SPDX-License-Identifier: GPL-3.0-or-later
// The record layouts, short strings, the MatchCode order, the file-name rules and the
// Windows-1252 codec, compared with bytes built by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/Dateinamen.h"
#include "store/MatchCode.h"
#include "store/Saetze.h"
#include "store/Windows1252.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::Bytes;

// Checks the store's on-disk formats and text rules from both sides. Some tests write through
// TKarte and TIndexEintrag and compare the bytes with records from the test helpers; others copy
// raw bytes into a record and read them through the accessors, which also covers contents that the
// setters would not produce. The MatchCode order, the file names and the Windows-1252 codec are
// checked with tables of inputs and results. Spans have no equality operator, so they are copied
// into Bytes before they are compared.
Bytes bytesVon(std::span<const std::uint8_t> s) {
    return Bytes(s.begin(), s.end());
}

TEST(Satzformat, KarteWirdFeldFuerFeldAnDenVersaetzenGeschrieben) {
    TKarte karte;
    karte.MarkiertSetzen(1);
    // Keyed by field name because the helper that builds the expected record takes names, not Feld
    // values.
    std::map<std::string, std::string> felder;
    for (const auto& f : Kartenfelder) {
        // Every field filled to its maximum with a letter of its own, so a shifted offset or a
        // wrong maximum shows up in the bytes.
        const std::string text(f.maximum, static_cast<char>('A' + static_cast<int>(f.feld)));
        karte.TextSetzen(f.feld, text);
        felder[std::string(f.name)] = text;
    }
    // Every field is full, so no byte behind a text is left open and the comparison covers the
    // whole record.
    EXPECT_EQ(bytesVon(karte.Bytes()), test::Kartensatz(1, felder));
    for (const auto& f : Kartenfelder) {
        EXPECT_EQ(karte.Text(f.feld), felder[std::string(f.name)]) << f.name;
    }
}

TEST(Satzformat, MarkwortIstKleinEndian) {
    TKarte karte;
    // Two different bytes are needed to make the order visible; 0x0101 would pass either way.
    karte.MarkiertSetzen(0x0201);
    EXPECT_EQ(karte.Bytes()[0], 0x01);
    EXPECT_EQ(karte.Bytes()[1], 0x02);
}

TEST(Satzformat, IndexeintragUndTagwertMitNegativenZahlen) {
    // 256 has an empty lowest byte and so shows a wrong byte order, -1 is the tag value of an
    // empty index, and the two limits use the full range of 32 bits.
    for (const std::int32_t nummer : {0, 7, 256, -1, INT32_MAX, INT32_MIN}) {
        TIndexEintrag e;
        e.MatchCodeSetzen("Buch");
        e.DatennummerSetzen(nummer);
        EXPECT_EQ(bytesVon(e.Bytes()), test::Indexsatz("Buch", nummer)) << nummer;
        EXPECT_EQ(e.Datennummer(), nummer);
        const auto tag = TagKodieren(nummer);
        EXPECT_EQ(Bytes(tag.begin(), tag.end()), test::Tagsatz(nummer)) << nummer;
    }
}

TEST(Kurztext, FuenfzigZeichenBleibenGanzDasEinundfuenfzigsteFaellt) {
    const std::string fuenfzig(50, 'x');
    TIndexEintrag e;
    e.MatchCodeSetzen(fuenfzig);
    EXPECT_EQ(e.MatchCode(), fuenfzig);
    // Text that is too long is cut without an error, and the length byte then holds the shortened
    // length, 50 and not 51.
    e.MatchCodeSetzen(fuenfzig + "y");
    EXPECT_EQ(e.MatchCode(), fuenfzig);
    EXPECT_EQ(e.Laengenbyte(), 50);

    TKarte k;
    k.TextSetzen(Feld::Jahr, "19999");
    EXPECT_EQ(k.Text(Feld::Jahr), "1999");
    EXPECT_EQ(k.Text(Feld::Verlag), "");  // the neighbour is untouched
    k.TextSetzen(Feld::Bemerkung, std::string(251, 'b'));
    EXPECT_EQ(k.Text(Feld::Bemerkung), std::string(250, 'b'));
}

TEST(Kurztext, RestBytesHinterKurzemTextWerdenNichtGelesenUndBleibenBeimUeberschreiben) {
    // A record whose bytes behind each text hold 0xEE, as a buffer of an earlier card leaves them.
    Bytes satz = test::Kartensatz(0, {{"MatchCode", "Kurz"}, {"Titel", "Ab"}}, 0xEE);
    TKarte k;
    // Written past TextSetzen, straight into the record, as if it had been read from a file.
    std::copy(satz.begin(), satz.end(), k.Bytes().begin());
    EXPECT_EQ(k.Text(Feld::MatchCode), "Kurz");
    EXPECT_EQ(k.Text(Feld::Titel), "Ab");
    EXPECT_EQ(k.Text(Feld::Untertitel), "");

    // A shorter text changes only the length byte and its own characters.
    k.TextSetzen(Feld::Titel, "X");
    // Makes the same change in the expected bytes, so the comparison also proves that the 0xEE
    // bytes were left alone.
    test::TextEinsetzen(satz, "Titel", "X");
    EXPECT_EQ(bytesVon(k.Bytes()), satz);
    // Offset 53 is the length byte of Titel and 54 its first character, so 55 is the second one,
    // which the one-character text does not reach.
    EXPECT_EQ(satz[53 + 2], 'b');  // the old tail of "Ab" stays behind the new text
}

TEST(Kurztext, LaengenbyteUeberDemMaximumWirdAlsMaximumGelesen) {
    // The filler 'r' makes visible what is read beyond a real text: Jahr was never set, but a
    // length of 255 is limited to 4 and gives "rrrr".
    Bytes satz = test::Kartensatz(0, {{"Titel", std::string(80, 't')}}, 'r');
    satz[53] = 200;   // Titel, maximum 80
    satz[581] = 255;  // Jahr, maximum 4
    TKarte k;
    std::copy(satz.begin(), satz.end(), k.Bytes().begin());
    EXPECT_EQ(k.Text(Feld::Titel), std::string(80, 't'));
    EXPECT_EQ(k.Text(Feld::Jahr), "rrrr");
    // Laengenbyte returns the stored byte without the limit that Text applies.
    EXPECT_EQ(k.Laengenbyte(Feld::Titel), 200);

    Bytes eintrag = test::Indexsatz(std::string(50, 'm'), 3);
    // One above the maximum of 50, the smallest length that has to be limited.
    eintrag[0] = 51;
    TIndexEintrag e;
    std::copy(eintrag.begin(), eintrag.end(), e.Bytes().begin());
    EXPECT_EQ(e.MatchCode(), std::string(50, 'm'));
    EXPECT_EQ(e.Datennummer(), 3);
}

struct Ordnungsfall {
    const char* name;
    std::string a;
    std::string b;
    // Compared for equality below, so the function has to return exactly -1, 0 or 1 and not just a
    // value with the right sign.
    int erwartet;  // sign of a compared with b
};

void PrintTo(const Ordnungsfall& f, std::ostream* os) {
    *os << f.name;
}

class MatchCodeOrdnung : public ::testing::TestWithParam<Ordnungsfall> {};

TEST_P(MatchCodeOrdnung, VergleichtVorzeichenloseBytesOhneFaltung) {
    const auto& f = GetParam();
    EXPECT_EQ(MatchCodeVergleich(f.a, f.b), f.erwartet);
    EXPECT_EQ(MatchCodeVergleich(f.b, f.a), -f.erwartet);
    // Strictly greater, so equal MatchCodes give false in both directions.
    EXPECT_EQ(MatchCodeGroesser(f.a, f.b), f.erwartet > 0);
}

// Bytes have to be compared as unsigned. 0xC4 is 196 and comes after 'z' with 122; as a signed
// char it would be -60 and sort before every letter. Case is not folded either, so 'Z' with 90
// comes before 'a' with 97.
INSTANTIATE_TEST_SUITE_P(
    Faelle, MatchCodeOrdnung,
    ::testing::Values(Ordnungsfall{"KleinesANachGrossemZ", "apfel", "Zwiebel", 1},
                      Ordnungsfall{"KuerzeresPraefixZuerst", "Buch", "Buchhandel", -1},
                      Ordnungsfall{"UmlautNachKleinemZ", "\xC4pfel", "zebra", 1},
                      Ordnungsfall{"GrossZVorKleinA", "Z", "a", -1},
                      Ordnungsfall{"Gleich", "Buch", "Buch", 0},
                      Ordnungsfall{"LeerVorAllem", "", "\x01", -1},
                      Ordnungsfall{"BeideLeer", "", "", 0},
                      Ordnungsfall{"Byte255NachByte127", "\xFF", "\x7F", 1},
                      Ordnungsfall{"ErstesVerschiedenesByteEntscheidet", "Abz", "Aca", -1}),
    [](const auto& info) { return info.param.name; });

TEST(MatchCodeOrdnung, BytesHinterDerLaengeZaehlenNicht) {
    // The two entries differ in filler and record number but not in their text, so they have to
    // compare as equal.
    Bytes a = test::Indexsatz("Buch", 0, 'x');
    Bytes b = test::Indexsatz("Buch", 1, 'y');
    TIndexEintrag ea;
    TIndexEintrag eb;
    std::copy(a.begin(), a.end(), ea.Bytes().begin());
    std::copy(b.begin(), b.end(), eb.Bytes().begin());
    EXPECT_EQ(MatchCodeVergleich(ea.MatchCode(), eb.MatchCode()), 0);
}

TEST(Dateinamen, AusDatendateiUndAusNeuemNamen) {
    const auto a = NamenAusDatendatei("/home/k/ROMANE.KRT");
    EXPECT_EQ(a.Datendatei, "/home/k/ROMANE.KRT");
    EXPECT_EQ(a.Indexdatei, "/home/k/ROMANE.IDX");
    EXPECT_EQ(a.Tagdatei, "/home/k/ROMANE.TAG");
    const auto b = NamenAusDatendatei("/home/k/romane.krt");
    // The extension is replaced in capitals whatever the case of the given one, so "romane.krt"
    // belongs to "romane.IDX".
    EXPECT_EQ(b.Indexdatei, "/home/k/romane.IDX");
    const auto c = NamenAusNeuemNamen("/home/k/neu");
    EXPECT_EQ(c.Datendatei, "/home/k/neu.KRT");
    EXPECT_EQ(c.Indexdatei, "/home/k/neu.IDX");
    EXPECT_EQ(c.Tagdatei, "/home/k/neu.TAG");
}

TEST(NeuerKarteiname, NurEinPunktImDateinamenSelbstVerweigertIhn) {
    // Only the part after the last slash counts, so dots in directory names such as
    // "max.mustermann" or ".local" do no harm. A path that ends in a slash is refused as well,
    // since no file name remains.
    const struct {
        const char* pfad;
        bool abgelehnt;
    } faelle[] = {
        {"/home/max/ROMANE", false},
        {"/home/max.mustermann/ROMANE", false},
        {"/home/max/.local/share/folian/ROMANE", false},
        {"ROMANE", false},
        {"/home/max/ROMANE.KRT", true},
        {"/home/max.mustermann/ROMANE.KRT", true},
        {"/home/max/.versteckt", true},
        {"/home/max/ROMANE.", true},
        {"/home/max/", true},
        {"", true},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(NeuerKarteinameAbgelehnt(fall.pfad), fall.abgelehnt) << fall.pfad;
    }
}

TEST(Windows1252, AlleBytesUeberstehenDenWegUeberUtf8) {
    std::string alle;
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        alle.push_back(static_cast<char>(b));
    }
    const std::string utf8 = Cp1252NachUtf8(alle);
    const Umwandlung zurueck = Utf8NachCp1252(utf8);
    ASSERT_TRUE(zurueck.Ok());
    EXPECT_EQ(zurueck.text, alle);
    // The round trip is repeated for single characters, so that a failure names the byte.
    for (int b = 0; b < 256; ++b) {
        const char32_t z = ZeichenAusByte(static_cast<std::uint8_t>(b));
        ASSERT_TRUE(ByteAusZeichen(z).has_value()) << b;
        EXPECT_EQ(*ByteAusZeichen(z), b);
    }
}

TEST(Windows1252, UnbelegteBytesUndBekannteZeichen) {
    // The five bytes Windows-1252 leaves unassigned keep their own number.
    for (const std::uint8_t b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(ZeichenAusByte(b), static_cast<char32_t>(b));
    }
    EXPECT_EQ(ZeichenAusByte(0x80), U'\u20AC');
    EXPECT_EQ(ZeichenAusByte(0x9F), U'\u0178');
    EXPECT_EQ(ZeichenAusByte(0xC4), U'\u00C4');
    EXPECT_EQ(Cp1252NachUtf8("\xC4\xDF\x80"), "\u00C4\u00DF\u20AC");
    // The literal is split because 'e' is a hexadecimal digit and would otherwise become part of
    // the escape "\xDF".
    EXPECT_EQ(Utf8NachCp1252("Stra\u00DFe \u20AC").text,
              "Stra\xDF"
              "e \x80");
}

TEST(Windows1252, ZeichenAusserhalbWirdAbgelehnt) {
    // U+0080 is refused although its number fits into a byte: byte 0x80 stands for the euro sign,
    // so no byte is left for this character.
    for (const char32_t z : {U'\u0080', U'\u0100', U'\u4E2D', U'\U0001F600'}) {
        EXPECT_FALSE(ByteAusZeichen(z).has_value()) << static_cast<long>(z);
        const Umwandlung u = Utf8NachCp1252("ab" + ZeichenAlsUtf8(z) + "cd");
        EXPECT_FALSE(u.Ok());
        ASSERT_TRUE(u.unzulaessig.has_value());
        // The result names the character that could not be converted, while malformed UTF-8 is
        // reported through a flag of its own.
        EXPECT_EQ(*u.unzulaessig, z);
    }
    EXPECT_TRUE(Utf8NachCp1252("\xC3").ungueltigesUtf8);          // cut sequence
    EXPECT_TRUE(Utf8NachCp1252("\xC0\xAF").ungueltigesUtf8);      // overlong
    EXPECT_TRUE(Utf8NachCp1252("\xED\xA0\x80").ungueltigesUtf8);  // surrogate
}

TEST(Windows1252, ZeichenMitCodepunktHatVierStellenOderMehr) {
    // The hexadecimal number is padded to four digits but not cut: 0x41 becomes U+0041, and
    // 0x1F600 keeps its five digits.
    const struct {
        char32_t zeichen;
        const char* erwartet;
    } faelle[] = {
        {U'A', "\"A\" (U+0041)"},
        {U'\u00E9', "\"\u00E9\" (U+00E9)"},
        {U'\u4E2D', "\"\u4E2D\" (U+4E2D)"},
        {U'\U0001F600', "\"\U0001F600\" (U+1F600)"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(ZeichenMitCodepunkt(fall.zeichen), fall.erwartet) << fall.erwartet;
    }
}

}  // namespace
}  // namespace folian
