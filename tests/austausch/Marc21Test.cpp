// SPDX-License-Identifier: GPL-3.0-or-later
// MARC 21: the field table from record to card (a table of records and the cards they give,
// with their losses), the reader of ISO 2709 files (damaged and truncated records, MARC-8), and
// the reader of MARCXML and of SRU responses (namespaces, packing as text, diagnostics,
// malformed XML).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "austausch/Formatfehler.h"
#include "austausch/Kartenbildung.h"
#include "austausch/marc21/Marc21Abbildung.h"
#include "austausch/marc21/Marc21Leser.h"
#include "austausch/marc21/Marc8.h"
#include "store/Windows1252.h"
#include "tests/austausch/Marc21Bauer.h"

namespace folian::austausch {
namespace {

using test::Iso2709Satz;
using test::Marc21Testfeld;

struct Karte {
    std::map<std::string, std::string> felder;  // field name → UTF-8, the others empty
    std::vector<std::string> verluste;
};

Karte karteAus(const Marc21Satz& satz) {
    Quellsatz quelle;
    Marc21Abbilden(satz, quelle);
    Kartenbildung bildung;
    Kartenbefund befund;
    bildung.Bilden(quelle, befund);
    Karte k;
    for (const Feldbeschreibung& f : Kartenfelder) {
        const std::string text = Cp1252NachUtf8(befund.karte.Text(f.feld));
        if (!text.empty()) {
            k.felder[std::string(f.name)] = text;
        }
    }
    k.verluste = befund.verluste;
    return k;
}

std::vector<Marc21Satz> isoLesen(const std::string& bytes, std::vector<std::string>* fehler) {
    Speicherquelle quelle(bytes, "test.mrc");
    Iso2709Leser leser(quelle);
    std::vector<Marc21Satz> saetze;
    Marc21Satz satz;
    std::string f;
    while (leser.Naechster(satz, f)) {
        if (f.empty()) {
            saetze.push_back(satz);
        } else if (fehler != nullptr) {
            fehler->push_back(f);
        }
    }
    return saetze;
}

struct Fall {
    const char* name;
    std::vector<Marc21Testfeld> felder;
    std::map<std::string, std::string> karte;
    std::vector<std::string> verluste;
};

TEST(Marc21Abbildung, FeldtabelleVomDatensatzZurKarte) {
    const std::vector<Fall> faelle{
        {"Buch der Nationalbibliothek mit ISBD-Zeichensetzung",
         {{"001", "1234567"},
          {"008", "990101s1998    gw            000 1 ger d"},
          {"020", "  $a3-446-19313-8$cGb. : DM 39.80"},
          {"100", "1 $aFontane, Theodor,$d1819-1898"},
          {"245", "10$aDer Stechlin :$bRoman /$cTheodor Fontane."},
          {"250", "  $a3. Aufl."},
          {"264", " 1$aMünchen :$bHanser,$c[1998]"},
          {"300", "  $a512 S. ;$c22 cm"},
          {"490", "1 $aHanser-Bibliothek ;$v12"},
          {"650", " 7$aRoman"},
          {"689", "00$aRoman"},
          {"689", "01$aPreußen"}},
         {{"MatchCode", "Der Stechlin, Roman"},
          {"Titel", "Der Stechlin"},
          {"Untertitel", "Roman"},
          {"Autor", "Fontane, Theodor"},
          {"Verlag", "Hanser"},
          {"Reihe", "Hanser-Bibliothek"},
          {"Sachgebiet", "Roman; Preußen"},
          {"Band", "12"},
          {"ISBN", "3-446-19313-8"},
          {"Jahr", "1998"},
          {"Auflage", "3. Aufl."},
          {"Seiten", "512 S."},
          {"Preis", "Gb. : DM 39.80"},
          {"Bemerkung", "Ort: München"}},
         {}},
        {"Mehrere Verfasser, weitere ISBN, Jahr aus 008, Reihe aus 830",
         {{"008", "850101s1985    xxu           000 0 eng d"},
          {"020", "  $a0-201-13448-9 (pbk.)"},
          {"020", "  $a0201134489"},
          {"100", "1 $aKnuth, Donald E."},
          {"700", "1 $aTolkien, J. R. R."},
          {"245", "14$aThe TeXbook."},
          {"260", "  $aReading, Mass. :$bAddison-Wesley,$cc1984"},
          {"830", " 0$aComputers & typesetting ;$vA"}},
         {{"MatchCode", "The TeXbook"},
          {"Titel", "The TeXbook"},
          {"Autor", "Knuth, Donald E.; Tolkien, J. R. R."},
          {"Verlag", "Addison-Wesley"},
          {"Reihe", "Computers & typesetting"},
          {"Band", "A"},
          {"ISBN", "0-201-13448-9"},
          {"Jahr", "1984"},
          {"Bemerkung", "Weitere ISBN: 0201134489\r\nOrt: Reading, Mass."}},
         {}},
        {"Ohne Jahr: in die Bemerkung, Jahr aus 008",
         {{"008", "000000s2003    gw            000 0 ger d"},
          {"245", "00$aHeimatkunde"},
          {"260", "  $aKiel$bSelbstverl.$co. J."}},
         {{"MatchCode", "Heimatkunde"},
          {"Titel", "Heimatkunde"},
          {"Verlag", "Selbstverl."},
          {"Jahr", "2003"},
          {"Bemerkung", "Ort: Kiel\r\nErscheinungsjahr: o. J."}},
         {}},
        {"Zu lang und außerhalb von Windows-1252",
         {{"100", "1 $aŁukasiewicz, Jan"},
          {"245", "10$a" + std::string(90, 'x')},
          {"500", "  $a" + std::string(260, 'n')}},
         {{"MatchCode", std::string(50, 'x')},
          {"Titel", std::string(80, 'x')},
          {"Autor", "Lukasiewicz, Jan"}},
         {"Titel auf 80 Zeichen gekürzt, weggefallen: „xxxxxxxxxx“", "Autor(en): „Ł“ → „L“",
          "Anmerkung nicht übernommen (die Bemerkung ist voll): „Anmerkung: "
          "nnnnnnnnnnnnnnnnnnnnnnnnnnnnn…“"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto saetze = isoLesen(Iso2709Satz(fall.felder), nullptr);
        ASSERT_EQ(saetze.size(), 1u);
        const Karte k = karteAus(saetze[0]);
        EXPECT_EQ(k.felder, fall.karte);
        EXPECT_EQ(k.verluste, fall.verluste) << ::testing::PrintToString(k.verluste);
    }
}

TEST(Marc21Abbildung, NichtUebernommeneFelderWerdenGezaehlt) {
    const auto saetze = isoLesen(Iso2709Satz({{"001", "42"},
                                              {"040", "  $aDE-101$beng"},
                                              {"100", "1 $aA$d1900-1990"},
                                              {"245", "00$aT"}}),
                                 nullptr);
    ASSERT_EQ(saetze.size(), 1u);
    Quellsatz quelle;
    Marc21Abbilden(saetze[0], quelle);
    Kartenbildung bildung;
    Kartenbefund befund;
    bildung.Bilden(quelle, befund);
    std::vector<std::string> weg;
    for (const Quellwert* w : befund.weggelassen) {
        weg.push_back(w->quelle);
    }
    EXPECT_EQ(weg, (std::vector<std::string>{"001", "040 $a", "040 $b", "100 $d"}));
    EXPECT_EQ(quelle.stelle, "Datensatz 1, 001 42");
}

TEST(Iso2709Leser, LiestSaetzeMitZeilenendenDazwischenUndMeldetBeschaedigte) {
    const std::string eins = Iso2709Satz({{"245", "00$aEins"}});
    const std::string zwei = Iso2709Satz({{"245", "00$aZwei"}});
    std::string kaputt = Iso2709Satz({{"245", "00$aKaputt"}});
    kaputt.replace(24, 3, "2x5");  // the tag stays, its length is no number
    kaputt.replace(27, 4, "00x9");
    const std::string drei = Iso2709Satz({{"245", "00$aDrei"}});
    const std::string abgeschnitten = Iso2709Satz({{"245", "00$aVier"}}).substr(0, 30);
    std::vector<std::string> fehler;
    const auto saetze =
        isoLesen(eins + "\r\n" + zwei + "\n" + kaputt + drei + abgeschnitten, &fehler);
    ASSERT_EQ(saetze.size(), 3u);
    EXPECT_EQ(karteAus(saetze[0]).felder.at("Titel"), "Eins");
    EXPECT_EQ(karteAus(saetze[1]).felder.at("Titel"), "Zwei");
    EXPECT_EQ(karteAus(saetze[2]).felder.at("Titel"), "Drei");
    ASSERT_EQ(fehler.size(), 2u);
    EXPECT_EQ(fehler[0].rfind("Datensatz 3 (ab Byte ", 0), 0u) << fehler[0];
    EXPECT_NE(fehler[0].find("Verzeichniseintrag des Feldes 2x5"), std::string::npos) << fehler[0];
    EXPECT_EQ(fehler[1].rfind("Datensatz 5 ", 0), 0u) << fehler[1];
    EXPECT_NE(fehler[1].find("abgeschnitten"), std::string::npos) << fehler[1];
}

TEST(Iso2709Leser, Marc8MitDiakritikaVorDemBuchstaben) {
    // ANSEL: 0xE8 umlaut and 0xE2 acute stand in front of their letter; 0xB1 is "ł".
    const auto saetze = isoLesen(Iso2709Satz({{"245",
                                               "00$aH\xE8"
                                               "auser und Caf\xE2"
                                               "e"},
                                              {"100", "1 $a\xB1odz"}},
                                             false),
                                 nullptr);
    ASSERT_EQ(saetze.size(), 1u);
    EXPECT_FALSE(saetze[0].Unicode());
    const Karte k = karteAus(saetze[0]);
    EXPECT_EQ(k.felder.at("Titel"), "Häuser und Café");
    EXPECT_EQ(k.felder.at("Autor"), "lodz");
    EXPECT_EQ(k.verluste, (std::vector<std::string>{"Autor(en): „ł“ → „l“"}));
}

TEST(Marc8, FremdeZeichensaetzeWerdenGezaehlt) {
    std::string utf8;
    // ESC ( N selects basic Cyrillic for G0, ESC ( B goes back to ASCII.
    EXPECT_EQ(Marc8NachUtf8("ab\x1B(NGD\x1B(Bcd", utf8), 2u);
    EXPECT_EQ(utf8, "ab??cd");
}

// A response in memory and its reader.
struct Xmlantwort {
    explicit Xmlantwort(std::string xml)
        : text(std::move(xml)), quelle(text, "antwort.xml"), leser(quelle) {}
    std::vector<Marc21Satz> Saetze() {
        std::vector<Marc21Satz> saetze;
        Marc21Satz satz;
        std::string fehler;
        while (leser.Naechster(satz, fehler)) {
            EXPECT_EQ(fehler, "");
            saetze.push_back(satz);
        }
        return saetze;
    }
    std::string text;
    Speicherquelle quelle;
    MarcXmlLeser leser;
};

TEST(MarcXmlLeser, SammlungMitNamensraumPraefix) {
    const auto saetze = Xmlantwort(R"(<?xml version="1.0" encoding="UTF-8"?>
<marc:collection xmlns:marc="http://www.loc.gov/MARC21/slim">
 <marc:record>
  <marc:leader>00000nam a2200000 i 4500</marc:leader>
  <marc:controlfield tag="001">A1</marc:controlfield>
  <marc:datafield tag="245" ind1="1" ind2="0">
   <marc:subfield code="a">Effi Briest :</marc:subfield>
   <marc:subfield code="b">Roman &amp; Novelle</marc:subfield>
  </marc:datafield>
 </marc:record>
 <marc:record>
  <marc:datafield tag="245" ind1="0" ind2="0"><marc:subfield code="a">Zweiter</marc:subfield></marc:datafield>
 </marc:record>
</marc:collection>)")
                            .Saetze();
    ASSERT_EQ(saetze.size(), 2u);
    EXPECT_EQ(saetze[0].Kontrollnummer(), "A1");
    const Karte k = karteAus(saetze[0]);
    EXPECT_EQ(k.felder.at("Titel"), "Effi Briest");
    EXPECT_EQ(k.felder.at("Untertitel"), "Roman & Novelle");
    EXPECT_EQ(karteAus(saetze[1]).felder.at("Titel"), "Zweiter");
}

TEST(MarcXmlLeser, SruAntwortAlsXmlUndAlsTextVerpackt) {
    Xmlantwort antwort(R"(<?xml version="1.0" encoding="UTF-8"?>
<searchRetrieveResponse xmlns="http://www.loc.gov/zing/srw/">
 <version>1.1</version>
 <numberOfRecords>2</numberOfRecords>
 <records>
  <record>
   <recordSchema>MARC21-xml</recordSchema>
   <recordPacking>xml</recordPacking>
   <recordData>
    <record xmlns="http://www.loc.gov/MARC21/slim" type="Bibliographic">
     <leader>00000nam a2200000 c 4500</leader>
     <datafield tag="020" ind1=" " ind2=" "><subfield code="a">9783446123456</subfield></datafield>
     <datafield tag="245" ind1="0" ind2="0"><subfield code="a">Als XML</subfield></datafield>
    </record>
   </recordData>
   <recordPosition>1</recordPosition>
  </record>
  <record>
   <recordSchema>MARC21-xml</recordSchema>
   <recordPacking>string</recordPacking>
   <recordData>&lt;record xmlns="http://www.loc.gov/MARC21/slim"&gt;&lt;datafield tag="245" ind1="0" ind2="0"&gt;&lt;subfield code="a"&gt;Als Text&lt;/subfield&gt;&lt;/datafield&gt;&lt;/record&gt;</recordData>
  </record>
 </records>
</searchRetrieveResponse>)");
    const auto saetze = antwort.Saetze();
    ASSERT_EQ(saetze.size(), 2u);
    EXPECT_EQ(karteAus(saetze[0]).felder.at("ISBN"), "9783446123456");
    EXPECT_EQ(karteAus(saetze[0]).felder.at("Titel"), "Als XML");
    EXPECT_EQ(karteAus(saetze[1]).felder.at("Titel"), "Als Text");
    EXPECT_EQ(antwort.leser.Trefferzahl(), 2);
    EXPECT_TRUE(antwort.leser.Diagnosen().empty());
}

TEST(MarcXmlLeser, SruDiagnoseOhneTreffer) {
    Xmlantwort antwort(R"(<searchRetrieveResponse xmlns="http://www.loc.gov/zing/srw/">
 <numberOfRecords>0</numberOfRecords>
 <diagnostics><diagnostic xmlns="http://www.loc.gov/zing/srw/diagnostic/">
  <uri>info:srw/diagnostic/1/10</uri><message>Query syntax error</message>
 </diagnostic></diagnostics>
</searchRetrieveResponse>)");
    EXPECT_TRUE(antwort.Saetze().empty());
    EXPECT_EQ(antwort.leser.Trefferzahl(), 0);
    EXPECT_EQ(antwort.leser.Diagnosen(), (std::vector<std::string>{"Query syntax error"}));
}

TEST(MarcXmlLeser, FehlerhaftesUndAbgeschnittenesXmlNenntDieZeile) {
    for (const auto& [xml, zeile] : std::vector<std::pair<std::string, std::string>>{
             {"<collection>\n<record>\n<datafield tag=\"245\">\n</record>\n</collection>",
              "Zeile 4"},
             {"<collection>\n<record><leader>x</leader>", "Zeile 2"},
         }) {
        SCOPED_TRACE(xml);
        try {
            Xmlantwort(xml).Saetze();
            FAIL() << "kein Formatfehler";
        } catch (const Formatfehler& f) {
            EXPECT_NE(std::string(f.what()).find("antwort.xml, " + zeile), std::string::npos)
                << f.what();
        }
    }
}

}  // namespace
}  // namespace folian::austausch
