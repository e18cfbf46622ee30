// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Textbausteine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "store/DateiFehler.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

using test::Arbeitsverzeichnis;

std::string wiederholt(std::string_view teil, std::size_t anzahl) {
    std::string s;
    for (std::size_t i = 0; i < anzahl; ++i) {
        s.append(teil);
    }
    return s;
}

void textdateiSchreiben(const std::string& name, const std::string& inhalt) {
    test::DateiSchreiben(name, test::Bytes(inhalt.begin(), inhalt.end()));
}

class TextbausteineTest : public ::testing::Test {
  protected:
    Arbeitsverzeichnis verzeichnis;
};

// --- which list, and the message when it is missing

struct Listenfall {
    int feld;
    const char* datei;
    const char* anzeigename;
};

class ListenwahlTest : public TextbausteineTest,
                       public ::testing::WithParamInterface<Listenfall> {};

TEST_P(ListenwahlTest, FeldWaehltDateiUndMeldungNenntIhrenNamen) {
    const Listenfall& fall = GetParam();
    const auto liste = TextbausteinListe(fall.feld);
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->Dateiname, fall.datei);
    EXPECT_FALSE(ListeVorhanden(*liste));
    EXPECT_EQ(FehlendeListeMeldung(*liste),
              std::string("Achtung!\r\rDie Datei ") + fall.anzeigename +
                  " existiert nicht. Lesen Sie in der Hilfe nach, wie Sie diese Datei anlegen "
                  "k\xC3\xB6nnen (Thema: BEDIENUNG/TEXTBAUSTEINE).");

    textdateiSchreiben(fall.datei, "eins\r\n");
    EXPECT_TRUE(ListeVorhanden(*liste));
    EXPECT_EQ(TextbausteineLesen(std::string(liste->Dateiname)), std::vector<std::string>{"eins"});
}

INSTANTIATE_TEST_SUITE_P(DreiFelder, ListenwahlTest,
                         ::testing::Values(Listenfall{1, "verlag.txt", "VERLAG.TXT"},
                                           Listenfall{2, "autoren.txt", "AUTOREN.TXT"},
                                           Listenfall{3, "sachgeb.txt", "SACHGEB.TXT"}));

TEST_F(TextbausteineTest, OhneTextbausteinFeldGibtEsKeineListe) {
    EXPECT_FALSE(TextbausteinListe(0));
    EXPECT_FALSE(TextbausteinListe(4));
    EXPECT_FALSE(TextbausteinListe(-1));
}

TEST_F(TextbausteineTest, ListeWirdImJetzigenArbeitsverzeichnisGesucht) {
    textdateiSchreiben("verlag.txt", "Hanser\r\n");
    const auto liste = *TextbausteinListe(1);
    EXPECT_TRUE(ListeVorhanden(liste));
    {
        Arbeitsverzeichnis anderes;  // a save dialog may have changed the working directory
        EXPECT_FALSE(ListeVorhanden(liste));
    }
    EXPECT_TRUE(ListeVorhanden(liste));
}

// A list saved on Windows under another case ("VERLAG.TXT") is the list; the exact name goes
// first, and two lists that differ only in case leave unclear which one is meant.
TEST_F(TextbausteineTest, ListeInAndererSchreibungWirdGefundenZweiSindEinDateifehler) {
    const auto verlag = *TextbausteinListe(1);
    textdateiSchreiben("VERLAG.TXT", "Hanser\r\n");
    EXPECT_TRUE(ListeVorhanden(verlag));
    EXPECT_EQ(TextbausteineLesen(std::string(verlag.Dateiname)),
              std::vector<std::string>{"Hanser"});
    const auto autoren = *TextbausteinListe(2);
    textdateiSchreiben("Autoren.Txt", "Fontane\r\n");
    EXPECT_EQ(TextbausteineLesen(std::string(autoren.Dateiname)),
              std::vector<std::string>{"Fontane"});

    textdateiSchreiben("Verlag.txt", "Rowohlt\r\n");
    for (const auto& aktion : {std::function<void()>([&] { ListeVorhanden(verlag); }),
                               std::function<void()>([&] { TextbausteineLesen("verlag.txt"); })}) {
        try {
            aktion();
            ADD_FAILURE() << "kein Fehler";
        } catch (const DateiFehler& f) {
            EXPECT_EQ(f.Code(), Fehlercode::UngueltigerDateiname);
            EXPECT_NE(f.Erlaeuterung().find("VERLAG.TXT und Verlag.txt"), std::string::npos)
                << f.Erlaeuterung();
        }
    }
    textdateiSchreiben("verlag.txt", "Piper\r\n");
    EXPECT_EQ(TextbausteineLesen("verlag.txt"), std::vector<std::string>{"Piper"});
}

TEST_F(TextbausteineTest, FehlendeDateiIstDateifehler) {
    try {
        TextbausteineLesen("verlag.txt");
        FAIL() << "kein Fehler";
    } catch (const DateiFehler& f) {
        EXPECT_EQ(f.Code(), Fehlercode::DateiNichtGefunden);
    }
}

// --- reading rules

struct Lesefall {
    const char* name;
    std::string inhalt;
    std::vector<std::string> erwartet;  // UTF-8
};

void PrintTo(const Lesefall& fall, std::ostream* aus) {
    *aus << fall.name;
}

std::vector<std::string> zeilen(std::size_t anzahl) {
    std::vector<std::string> z;
    for (std::size_t i = 1; i <= anzahl; ++i) {
        z.push_back("Zeile " + std::to_string(i));
    }
    return z;
}

std::string alsDatei(const std::vector<std::string>& z) {
    std::string s;
    for (const auto& zeile : z) {
        s += zeile + "\r\n";
    }
    return s;
}

const std::string ae = "\xC3\xA4";        // ä in UTF-8
const std::string euro = "\xE2\x82\xAC";  // € in UTF-8

std::vector<Lesefall> lesefaelle() {
    return {
        {"SechzigZeilenGebenEinundfuenfzig", alsDatei(zeilen(60)), zeilen(51)},
        {"EinundfuenfzigZeilenGanz", alsDatei(zeilen(51)), zeilen(51)},
        {"LeereDateiGibtLeereListe", "", {}},
        {"DreihundertZeichenGeben255",
         std::string(300, 'x') + "\r\nnach\r\n",
         {std::string(255, 'x'), "nach"}},
        {"Utf8ZeileZaehltZeichenNichtBytes",
         wiederholt(ae, 300) + "\r\nnach\r\n",
         {wiederholt(ae, 255), "nach"}},
        {"Utf8ZeileMitDreibyteZeichen", wiederholt(euro, 300), {wiederholt(euro, 255)}},
        // 1 + 400 × 3 bytes: the line is read in pieces that can end inside a character.
        {"LangeUtf8ZeileWirdNichtInEinemZeichenGetrennt",
         "a" + wiederholt(euro, 400),
         {"a" + wiederholt(euro, 254)}},
        {"Cp1252ZeileMitUmlautenGibt255Zeichen", std::string(300, '\xE4'), {wiederholt(ae, 255)}},
        // Lists written on Linux end their lines with LF alone.
        {"NurZeilenvorschubTrenntZeilen", "eins\nzwei\ndrei\n", {"eins", "zwei", "drei"}},
        {"NurZeilenvorschubVierzigZeilen", wiederholt("abcdefghi\n", 40),
         std::vector<std::string>(40, "abcdefghi")},
        {"NurZeilenvorschubSechzigZeilenGebenEinundfuenfzig",
         [] {
             std::string t;
             for (const auto& z : zeilen(60)) {
                 t += z + "\n";
             }
             return t;
         }(),
         zeilen(51)},
        {"NurZeilenvorschubLeereZeilen", "\n\nx\n", {"", "", "x"}},
        {"NurZeilenvorschubLangeZeileGibt255",
         std::string(300, 'x') + "\nnach",
         {std::string(255, 'x'), "nach"}},
        {"GemischteZeilenenden", "a\nb\r\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
        {"LfVorCrSindZweiZeilenenden", "a\n\rb", {"a", "", "b"}},
        // CR and LF of one line end in two pieces of the reading.
        {"CrLfUeberDerLeseGrenze",
         std::string(8191, 'x') + "\r\nnach\r\n",
         {std::string(255, 'x'), "nach"}},
        {"Utf8MitLf", "M\xC3\xBCller\nGro\xC3\x9F\n", {"M\xC3\xBCller", "Gro\xC3\x9F"}},
        {"Byte26BeendetDenText",
         "eins\r\nzw\x1A"
         "ei\r\ndrei\r\n",
         {"eins", "zw"}},
        {"Byte26AmZeilenanfang", "eins\r\n\x1Azwei\r\n", {"eins"}},
        {"CrLfUndEinzelnesCr", "a\r\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"LeereZeileGibtLeerenEintrag", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"LetzteZeileOhneZeilenende", "a\r\nb", {"a", "b"}},
        {"DuplikateBleibenInDateireihenfolge", "b\r\na\r\nb\r\n", {"b", "a", "b"}},
        {"Cp1252Umlaute",
         "M\xFC"
         "ller\r\nGro\xDF\r\n\x80 \xC4\r\n",
         {"M\xC3\xBCller", "Gro\xC3\x9F", euro + " \xC3\x84"}},
        {"Utf8Umlaute",
         "M\xC3\xBCller\r\nGro\xC3\x9F\r\n" + euro + "\r\n",
         {"M\xC3\xBCller", "Gro\xC3\x9F", euro}},
        {"Utf8BytefolgemarkeFaelltWeg",
         "\xEF\xBB\xBFM\xC3\xBCller\r\nB\r\n",
         {"M\xC3\xBCller", "B"}},
        // Valid UTF-8 in one line, a lone Windows-1252 byte in another: the file is not UTF-8.
        {"UngueltigesUtf8GiltAlsCp1252",
         "Gr\xC3\xBC\r\nGro\xDF\r\n",
         {"Gr\xC3\x83\xC2\xBC", "Gro\xC3\x9F"}},
    };
}

class LeseregelTest : public TextbausteineTest, public ::testing::WithParamInterface<Lesefall> {};

TEST_P(LeseregelTest, Eintraege) {
    textdateiSchreiben("autoren.txt", GetParam().inhalt);
    EXPECT_EQ(TextbausteineLesen("autoren.txt"), GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(Listendatei, LeseregelTest, ::testing::ValuesIn(lesefaelle()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextbausteineTest, DateiWirdJedesMalNeuGelesen) {
    textdateiSchreiben("sachgeb.txt", "Roman\r\n");
    EXPECT_EQ(TextbausteineLesen("sachgeb.txt"), std::vector<std::string>{"Roman"});
    textdateiSchreiben("sachgeb.txt", "Lyrik\r\nDrama\r\n");
    EXPECT_EQ(TextbausteineLesen("sachgeb.txt"), (std::vector<std::string>{"Lyrik", "Drama"}));
}

// --- appending the chosen module

struct Anfuegefall {
    std::string feld;
    std::string baustein;
    std::string erwartet;
};

TEST(BausteinAnfuegen, OhneTrennzeichenUndAuf255ZeichenGekuerzt) {
    const std::vector<Anfuegefall> faelle{
        {"AB", "CD", "ABCD"},
        {"", "Hanser", "Hanser"},
        {"Hanser", "", "Hanser"},
        {std::string(250, 'x'), "abcdefghij", std::string(250, 'x') + "abcde"},
        {"", std::string(300, 'y'), std::string(255, 'y')},
        {std::string(255, 'x'), "z", std::string(255, 'x')},
        {std::string(253, 'x'), wiederholt(ae, 3), std::string(253, 'x') + wiederholt(ae, 2)},
        {wiederholt(ae, 200), wiederholt(euro, 100), wiederholt(ae, 200) + wiederholt(euro, 55)},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(BausteinAnfuegen(fall.feld, fall.baustein), fall.erwartet)
            << fall.feld << " + " << fall.baustein;
    }
}

}  // namespace
}  // namespace folian
