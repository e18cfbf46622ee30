// SPDX-License-Identifier: GPL-3.0-or-later
// kartei import: the header and the three text forms, every unreadable line reported and
// skipped, the target refused when it exists, the one-pass card file byte for byte equal to
// adding the cards one by one, the export → import → export round trip, and what a failed or
// interrupted import leaves behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>

#include "output/AsciiEinlesen.h"
#include "store/Dateinamen.h"
#include "store/Indexersetzung.h"
#include "store/Stoerung.h"
#include "store/TKartei.h"
#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Eintraege = std::vector<std::pair<std::string, std::int32_t>>;

// Takes the text by its length, so the null bytes that some cases contain reach the file.
void TextSchreiben(const std::string& name, const std::string& text) {
    DateiSchreiben(name, Bytes(text.begin(), text.end()));
}

// Gives an empty string when there are no lines, because back() on an empty vector is undefined.
std::string LetzteZeile(const std::string& text) {
    const auto zeilen = Zeilen(text);
    return zeilen.empty() ? "" : zeilen.back();
}

// ---------------------------------------------------------------------------------------------
// The header, the text forms, the character sets and the lines that are skipped.

struct Importfall {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores, as GoogleTest requires.
    std::string name;
    std::string datei;  // the bytes of the import file
    // Options placed behind source and target; without them separator, quoting and character set
    // are detected.
    std::vector<std::string> optionen;
    std::vector<Bytes> datensaetze;      // the data file, record by record
    // Sorted by MatchCode, with equal ones in line order; its size also gives the expected tag
    // value.
    Eintraege index;                     // the index file
    std::vector<std::string> meldungen;  // stderr, line by line
    std::string ausgabe;                 // stdout
    // Becomes 1 once a line was skipped, although the other cards are imported; shortened texts
    // alone leave it at 0.
    int code = 0;
};

// GoogleTest finds this through the namespace of the type and prints the name instead of the bytes
// of the object.
void PrintTo(const Importfall& f, std::ostream* os) {
    *os << f.name;
}

class Importieren : public KarteiTest, public ::testing::WithParamInterface<Importfall> {};

TEST_P(Importieren, LegtGenauDieseKarteiAnUndMeldetJedeZeile) {
    const Importfall& f = GetParam();
    TextSchreiben("quelle.txt", f.datei);
    std::vector<std::string> argumente = {"import", "quelle.txt", "NEU.KRT"};
    argumente.insert(argumente.end(), f.optionen.begin(), f.optionen.end());
    const Lauf l = Kartei(argumente);
    EXPECT_EQ(l.code, f.code) << l.fehler;
    // Compares the complete list, so an additional or missing message fails the test, not just a
    // different wording.
    EXPECT_EQ(Zeilen(l.fehler), f.meldungen);
    EXPECT_EQ(l.aus, f.ausgabe);
    EXPECT_EQ(DateiLesen("NEU.KRT"), Verketten(f.datensaetze));
    EXPECT_EQ(DateiLesen("NEU.IDX"), Indexbytes(f.index));
    // The cast comes before the subtraction so that an empty index gives -1; subtracting from the
    // unsigned size would wrap around first.
    EXPECT_EQ(DateiLesen("NEU.TAG"), Tagsatz(static_cast<std::int32_t>(f.index.size()) - 1));
    EXPECT_EQ(Kartei({"pruefen", "NEU.KRT"}).code, 0);
}

// The text "(erkannt)" appears when the value was detected and is absent when an option set it.
// Bytes that are not valid UTF-8, such as a lone 0xFC, lead to Windows-1252; files of plain ASCII
// are reported as UTF-8.
const std::string Formatzeile =
    "Format: Trennzeichen Semikolon (erkannt), ohne Anführungszeichen, Kodierung Windows-1252 "
    "(erkannt)\n";
const std::string FormatzeileUtf8 =
    "Format: Trennzeichen Semikolon (erkannt), ohne Anführungszeichen, Kodierung UTF-8 "
    "(erkannt)\n";
// Five characters longer than the title's maximum of 80.
const std::string Titel85(85, 't');

INSTANTIATE_TEST_SUITE_P(
    Faelle, Importieren,
    ::testing::Values(
        Importfall{
            "TeilmengeInBeliebigerReihenfolgeMitGebildetemMatchCode",
            "Autor\tUntertitel\tTitel\r\nGoethe\t\tFaust\r\nSchiller\tEin Drama\tDie "
            "R\xE4uber\r\n",
            {},
            {Kartensatz(0, {{"MatchCode", "Faust, "}, {"Titel", "Faust"}, {"Autor", "Goethe"}}),
             Kartensatz(0, {{"MatchCode", "Die R\xE4uber, Ein Drama"},
                            {"Titel", "Die R\xE4uber"},
                            {"Untertitel", "Ein Drama"},
                            {"Autor", "Schiller"}})},
            {{"Die R\xE4uber, Ein Drama", 1}, {"Faust, ", 0}},
            {},
            "Format: Trennzeichen Tabulator (erkannt), ohne Anführungszeichen, Kodierung "
            "Windows-1252 (erkannt)\n2 Karten importiert, 0 Zeilen übersprungen.\n"},
        Importfall{"MarkiertUndBemerkungUndGleicheMatchCodesInZeilenfolge",
                   "Bemerkung;Markiert;MatchCode\r\nSehr gut;1;B\r\n;0;A\r\nzweites B;;B\r\n",
                   {},
                   {Kartensatz(1, {{"MatchCode", "B"}, {"Bemerkung", "Sehr gut"}}),
                    Kartensatz(0, {{"MatchCode", "A"}}),
                    Kartensatz(0, {{"MatchCode", "B"}, {"Bemerkung", "zweites B"}})},
                   {{"A", 1}, {"B", 0}, {"B", 2}},
                   {},
                   FormatzeileUtf8 + "3 Karten importiert, 0 Zeilen übersprungen.\n"},
        Importfall{"MatchCodeAusEinerSpalteDieKeinFeldIst",
                   "Kennung,Titel\nK-2,Zwei\nK-1,Eins\n",
                   {"--matchcode", "Kennung"},
                   {Kartensatz(0, {{"MatchCode", "K-2"}, {"Titel", "Zwei"}}),
                    Kartensatz(0, {{"MatchCode", "K-1"}, {"Titel", "Eins"}})},
                   {{"K-1", 1}, {"K-2", 0}},
                   {},
                   "Format: Trennzeichen Komma (erkannt), ohne Anführungszeichen, Kodierung "
                   "UTF-8 (erkannt)\n2 Karten importiert, 0 Zeilen übersprungen.\n"},
        Importfall{"MatchCodeAusDerGenanntenSpalteStattAusDerSpalteMatchCode",
                   "MatchCode;ISBN\r\nalt;3-12\r\n",
                   {"--matchcode=ISBN", "--trenner", "semikolon", "--kodierung", "windows-1252"},
                   {Kartensatz(0, {{"MatchCode", "3-12"}, {"ISBN", "3-12"}})},
                   {{"3-12", 0}},
                   {"Hinweis: Die Spalte MatchCode wird nicht verwendet; der MatchCode kommt aus "
                    "der Spalte \"ISBN\"."},
                   "Format: Trennzeichen Semikolon, ohne Anführungszeichen, Kodierung "
                   "Windows-1252\n1 Karte importiert, 0 Zeilen übersprungen.\n"},
        Importfall{
            "ZuLangeTexteWerdenGekuerztUndGemeldet",
            "MatchCode;Titel;Jahr\r\n" + std::string(55, 'm') + ";" + Titel85 +
                ";19999\r\nkurz;x;1999\r\n",
            {},
            {Kartensatz(0, {{"MatchCode", std::string(50, 'm')},
                            {"Titel", std::string(80, 't')},
                            {"Jahr", "1999"}}),
             Kartensatz(0, {{"MatchCode", "kurz"}, {"Titel", "x"}, {"Jahr", "1999"}})},
            {{"kurz", 1}, {std::string(50, 'm'), 0}},
            {"Zeile 2: MatchCode auf 50 Zeichen, Titel auf 80 Zeichen, Jahr auf 4 "
             "Zeichen gekürzt."},
            FormatzeileUtf8 + "2 Karten importiert, 0 Zeilen übersprungen, 3 Texte gekürzt.\n"},
        Importfall{"UnlesbareZeilenWerdenMitNummerGemeldetUndUebersprungen",
                   "MatchCode;Titel;Markiert\r\n"
                   "Gut;Eins;1\r\n"
                   "Kurz;Zwei\r\n"
                   "Lang;Drei;0;x\r\n"
                   ";Vier;0\r\n"
                   "\r\n"
                   "Mark;F\xFCnf;ja\r\n"
                   "Gut2;Sechs;\r\n"
                   "\x1A",
                   {},
                   {Kartensatz(1, {{"MatchCode", "Gut"}, {"Titel", "Eins"}}),
                    Kartensatz(0, {{"Titel", "Vier"}}),
                    Kartensatz(0, {{"MatchCode", "Gut2"}, {"Titel", "Sechs"}})},
                   {{"", 1}, {"Gut", 0}, {"Gut2", 2}},
                   {"Zeile 3 übersprungen: Die Zeile hat 2 Spalten, die Kopfzeile 3.",
                    "Zeile 4 übersprungen: Die Zeile hat 4 Spalten, die Kopfzeile 3.",
                    "Zeile 7 übersprungen: Markiert muss 1, 0 oder leer sein, nicht \"ja\"."},
                   Formatzeile + "3 Karten importiert, davon 1 mit leerem MatchCode, 3 Zeilen "
                                 "übersprungen.\n",
                   1},
        Importfall{"LeererMatchCodeAusDerGenanntenSpalteBleibtLeer",
                   "Kennung,Titel\n,ohne\nK,mit\n,auch ohne\n",
                   {"--matchcode", "Kennung"},
                   {Kartensatz(0, {{"Titel", "ohne"}}),
                    Kartensatz(0, {{"MatchCode", "K"}, {"Titel", "mit"}}),
                    Kartensatz(0, {{"Titel", "auch ohne"}})},
                   {{"", 0}, {"", 2}, {"K", 1}},
                   {},
                   "Format: Trennzeichen Komma (erkannt), ohne Anführungszeichen, Kodierung "
                   "UTF-8 (erkannt)\n3 Karten importiert, davon 2 mit leerem MatchCode, 0 "
                   "Zeilen übersprungen.\n"},
        Importfall{"Utf8MitByteOrderMarkWirdNachWindows1252Gewandelt",
                   "\xEF\xBB\xBFMatchCode\tTitel\r\n\xC3\x84rger\tB\xC3\xBCro \xE2\x82\xAC\r\n",
                   {},
                   {Kartensatz(0, {{"MatchCode", "\xC4rger"}, {"Titel", "B\xFCro \x80"}})},
                   {{"\xC4rger", 0}},
                   {},
                   "Format: Trennzeichen Tabulator (erkannt), ohne Anführungszeichen, Kodierung "
                   "UTF-8 (erkannt)\n1 Karte importiert, 0 Zeilen übersprungen.\n"},
        Importfall{"ZeichenDieWindows1252NichtKenntUndUngueltigesUtf8",
                   "MatchCode\tTitel\nA\tHaken \xE2\x9C\x93\nB\tgut\nC\tkaputt \xC3(\n",
                   {"--kodierung", "utf-8"},
                   {Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "gut"}})},
                   {{"B", 0}},
                   {"Zeile 2 übersprungen: Das Zeichen \"\xE2\x9C\x93\" (U+2713) in der Spalte "
                    "Titel gibt es im Zeichensatz der Kartei (Windows-1252) nicht.",
                    "Zeile 4 übersprungen: Die Spalte Titel ist kein gültiges UTF-8."},
                   "Format: Trennzeichen Tabulator (erkannt), ohne Anführungszeichen, Kodierung "
                   "UTF-8\n1 Karte importiert, 2 Zeilen übersprungen.\n",
                   1},
        Importfall{"Windows1252AusdruecklichBehaeltGueltigesUtf8AlsBytes",
                   "Titel\n\xC3\xA4\n",
                   {"--kodierung", "windows-1252"},
                   {Kartensatz(0, {{"MatchCode", "\xC3\xA4, "}, {"Titel", "\xC3\xA4"}})},
                   {{"\xC3\xA4, ", 0}},
                   {},
                   "Format: Trennzeichen Tabulator (erkannt), ohne Anführungszeichen, Kodierung "
                   "Windows-1252\n1 Karte importiert, 0 Zeilen übersprungen.\n"},
        Importfall{"EineSpalteOhneTrennzeichenBehaeltKommasImText",
                   "Titel\r\nFaust, Teil 1\r\n",
                   {},
                   {Kartensatz(0, {{"MatchCode", "Faust, Teil 1, "}, {"Titel", "Faust, Teil 1"}})},
                   {{"Faust, Teil 1, ", 0}},
                   {},
                   "Format: Trennzeichen Tabulator (erkannt), ohne Anführungszeichen, Kodierung "
                   "UTF-8 (erkannt)\n1 Karte importiert, 0 Zeilen übersprungen.\n"},
        Importfall{"ExportMitAnfuehrungszeichenOhneVerdoppeln",
                   "\"MatchCode\";\"Titel\";\"Autor\"\r\n"
                   "\"A;1\";\"Er sagte \"ja\"\";\"\"\r\n"
                   "B;ohne;Anf\xFChrung\r\n"
                   "\"C\";\"\"\";\"x\"\r\n"
                   "\"D\";\"x\";\";\"y\"\r\n"
                   "\"E\";\"a\";\"b\";\"c\"\r\n",
                   {},
                   {Kartensatz(0, {{"MatchCode", "A;1"}, {"Titel", "Er sagte \"ja\""}}),
                    Kartensatz(0, {{"MatchCode", "C"}, {"Titel", "\""}, {"Autor", "x"}})},
                   {{"A;1", 0}, {"C", 1}},
                   {"Zeile 3 übersprungen: Die Zeile steht nicht in Anführungszeichen wie die "
                    "Kopfzeile.",
                    "Zeile 5 übersprungen: Die Zeile lässt sich nicht eindeutig in Felder "
                    "teilen: vor Spalte 3 steht \";\";\" (etwa weil ein Feld auf "
                    "Anführungszeichen und Trennzeichen endet), so dass nicht zu erkennen ist, wo "
                    "ein Feld endet; der Export mit --rfc4180 hat diese Mehrdeutigkeit nicht.",
                    "Zeile 6 übersprungen: Die Zeile hat 4 Spalten, die Kopfzeile 3."},
                   "Format: Trennzeichen Semikolon (erkannt), jedes Feld in Anführungszeichen, "
                   "Kodierung Windows-1252 (erkannt)\n2 Karten importiert, 3 Zeilen "
                   "übersprungen.\n",
                   1},
        Importfall{
            "Rfc4180MitZeilenumbruechenTrennzeichenUndVerdoppeltenAnfuehrungszeichen",
            "MatchCode,Titel,Bemerkung\n"
            "\"A,1\",\"Er sagte \"\"ja\"\"\",\"Zeile 1\r\nZeile 2\"\r\n"
            "B,ein \"Zitat\" ohne Anf\xFChrung,\n"
            "C,\"zu\"viel,x\n"
            "D,\"offen,bis\nzum\nEnde\n",
            {"--rfc4180"},
            {Kartensatz(0, {{"MatchCode", "A,1"},
                            {"Titel", "Er sagte \"ja\""},
                            {"Bemerkung", "Zeile 1\r\nZeile 2"}}),
             Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "ein \"Zitat\" ohne Anf\xFChrung"}})},
            {{"A,1", 0}, {"B", 1}},
            {"Zeile 5 übersprungen: In Spalte 2 folgt auf das schließende "
             "Anführungszeichen weder ein Trennzeichen noch das Zeilenende.",
             "Zeilen 6 bis 8 übersprungen: Ein Anführungszeichen wird bis zum Ende der "
             "Datei nicht geschlossen."},
            "Format: Trennzeichen Komma (erkannt), RFC 4180, Kodierung Windows-1252 "
            "(erkannt)\n2 Karten importiert, 2 Zeilen übersprungen.\n",
            1},
        Importfall{"WagenruecklaufUndZeilenvorschubEndenJeEineZeile",
                   "MatchCode\tTitel\tAutor\nD\tt\td\n\rE\tt\te",
                   {},
                   {Kartensatz(0, {{"MatchCode", "D"}, {"Titel", "t"}, {"Autor", "d"}}),
                    Kartensatz(0, {{"MatchCode", "E"}, {"Titel", "t"}, {"Autor", "e"}})},
                   {{"D", 0}, {"E", 1}},
                   {},
                   "Format: Trennzeichen Tabulator (erkannt), ohne Anführungszeichen, Kodierung "
                   "UTF-8 (erkannt)\n2 Karten importiert, 0 Zeilen übersprungen.\n"},
        Importfall{"NurWagenruecklaufAlsZeilenendeAuchInDerKopfzeileUndBeimZaehlen",
                   "MatchCode,Titel\rA;1,eins\r\rB\rC,drei\r\n",
                   {},
                   {Kartensatz(0, {{"MatchCode", "A;1"}, {"Titel", "eins"}}),
                    Kartensatz(0, {{"MatchCode", "C"}, {"Titel", "drei"}})},
                   {{"A;1", 0}, {"C", 1}},
                   {"Zeile 4 übersprungen: Die Zeile hat 1 Spalte, die Kopfzeile 2."},
                   "Format: Trennzeichen Komma (erkannt), ohne Anführungszeichen, Kodierung "
                   "UTF-8 (erkannt)\n2 Karten importiert, 1 Zeile übersprungen.\n",
                   1},
        Importfall{"EineZeileMitNullbyteWirdMitNummerUebersprungen",
                   "MatchCode;Titel\r\nA;ei" + std::string(1, '\0') + "ns\r\nB;zwei\r\n",
                   {},
                   {Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "zwei"}})},
                   {{"B", 0}},
                   {"Zeile 2 übersprungen: Die Zeile enthält ein Nullbyte (Byte 0), das in "
                    "keiner Textdatei steht; ist die Datei vielleicht UTF-16-kodiert?"},
                   FormatzeileUtf8 + "1 Karte importiert, 1 Zeile übersprungen.\n",
                   1},
        Importfall{
            "Rfc4180BehaeltZeilenumbruecheInAnfuehrungszeichenUndLehntNullbytesAb",
            "MatchCode,Bemerkung\rA,\"x\ry\nz\r\nw\"\rB,\"p\n" + std::string(1, '\0') + "q\"\rC,c",
            {"--rfc4180"},
            {Kartensatz(0, {{"MatchCode", "A"}, {"Bemerkung", "x\ry\nz\r\nw"}}),
             Kartensatz(0, {{"MatchCode", "C"}, {"Bemerkung", "c"}})},
            {{"A", 0}, {"C", 1}},
            {"Zeilen 6 bis 7 übersprungen: Die Zeile enthält ein Nullbyte (Byte 0), das "
             "in keiner Textdatei steht; ist die Datei vielleicht UTF-16-kodiert?"},
            "Format: Trennzeichen Komma (erkannt), RFC 4180, Kodierung UTF-8 "
            "(erkannt)\n2 Karten importiert, 1 Zeile übersprungen.\n",
            1},
        Importfall{"EineUeberlangeZeileWirdUebersprungenOhneSieZuSpeichern",
                   "Titel\n" + std::string(Satzgrenze + 10, 'x') + "\nkurz\n",
                   {},
                   {Kartensatz(0, {{"MatchCode", "kurz, "}, {"Titel", "kurz"}})},
                   {{"kurz, ", 0}},
                   {"Zeile 2 übersprungen: Die Zeile ist länger als 1 MiB und wird nicht "
                    "gelesen."},
                   "Format: Trennzeichen Tabulator (erkannt), ohne Anführungszeichen, Kodierung "
                   "UTF-8 (erkannt)\n1 Karte importiert, 1 Zeile übersprungen.\n",
                   1},
        Importfall{"OhneDatenzeilenEntstehtEineLeereKartei",
                   "MatchCode;Titel\r\n\r\n",
                   {},
                   {},
                   {},
                   {},
                   "Format: Trennzeichen Semikolon (erkannt), ohne Anführungszeichen, Kodierung "
                   "UTF-8 (erkannt)\n0 Karten importiert, 0 Zeilen übersprungen.\n"}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Usage errors: nothing is created.

struct Bedienfall {
    // Also the name of the test, under the same restrictions as in Importfall.
    std::string name;
    std::string datei;
    std::vector<std::string> argumente;  // behind "import"
    // A part of the message is enough, because it is searched for as a substring.
    std::string meldung;
};

void PrintTo(const Bedienfall& f, std::ostream* os) {
    *os << f.name;
}

class ImportBedienfehler : public KarteiTest, public ::testing::WithParamInterface<Bedienfall> {};

// A usage error must be found before the first file is created. That includes problems that show
// only after reading the header, such as an unknown column, so the header has to be checked before
// the target is touched.
TEST_P(ImportBedienfehler, EndetMitCode2UndDeutscherMeldungOhneEtwasAnzulegen) {
    const Bedienfall& f = GetParam();
    TextSchreiben("q.txt", f.datei);
    std::vector<std::string> argumente = {"import"};
    argumente.insert(argumente.end(), f.argumente.begin(), f.argumente.end());
    const Lauf l = Kartei(argumente);
    EXPECT_EQ(l.code, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, StartsWith("kartei import: "));
    EXPECT_THAT(l.fehler, HasSubstr(f.meldung));
    // Besides the three files of the target this covers the interim files ending in ".neu" and the
    // list vemo.idx, which a save passes through.
    for (const char* datei : {"A.KRT", "A.IDX", "A.TAG", "A.IDX.neu", "A.TAG.neu", "vemo.idx"}) {
        EXPECT_FALSE(DateiExistiert(datei)) << datei;
    }
}

// Source and target that most cases share; the source is written anew by the test from the case's
// own text.
const std::vector<std::string> QA = {"q.txt", "A.KRT"};
// Appends b to a copy of a, so shared lists such as QA stay unchanged.
std::vector<std::string> mit(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An explicit separator is not second-guessed: with "komma" the header "Titel;Autor" is one column
// of that name and therefore unknown. Column names are case-sensitive, with a suggestion for
// "titel". A file of nothing but line breaks gets the same message as an empty one.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ImportBedienfehler,
    ::testing::Values(
        Bedienfall{"UnbekannteSpalte", "MatchCode;Tittel\r\nA;b\r\n", QA,
                   "Die Kopfzeile nennt die unbekannte Spalte \"Tittel\"."},
        Bedienfall{"UnbekannteSpalteMitUmlaut", "Titel;Schl\xFCssel\r\n", QA,
                   "unbekannte Spalte \"Schlüssel\""},
        Bedienfall{"FalscheGrossschreibung", "titel\r\n", QA, "Gemeint ist wohl \"Titel\"."},
        Bedienfall{"AnfuehrungszeichenNurTeilweise", "\"MatchCode\",Titel\r\n", QA,
                   "liest die Option --rfc4180"},
        Bedienfall{"SpalteZweimal", "Titel,Autor,Titel\n", QA,
                   "Die Spalte \"Titel\" steht zweimal in der Kopfzeile."},
        Bedienfall{"SpalteOhneNamen", "MatchCode;;Titel\n", QA,
                   "Spalte 2 der Kopfzeile hat keinen Namen."},
        Bedienfall{"MatchCodeSpalteFehlt", "Titel\n", mit(QA, {"--matchcode", "ISBN"}),
                   "Die Spalte \"ISBN\" für --matchcode steht nicht in der Kopfzeile."},
        Bedienfall{"MatchCodeAusMarkiert", "Markiert\n", mit(QA, {"--matchcode", "Markiert"}),
                   "nicht aus der Spalte Markiert"},
        Bedienfall{"AusdruecklicherTrennerPasstNichtZurKopfzeile", "Titel;Autor\n",
                   mit(QA, {"--trenner", "komma"}), "unbekannte Spalte \"Titel;Autor\""},
        Bedienfall{"LeereDatei", "", QA, "ist leer; es fehlt die Kopfzeile"},
        Bedienfall{"NullbyteInDerKopfzeile", "MatchCode;Ti" + std::string(1, '\0') + "tel\n", QA,
                   "Die Kopfzeile lässt sich nicht lesen: Die Zeile enthält ein Nullbyte"},
        Bedienfall{"NurLeereZeilen", "\r\n\n", QA, "ist leer; es fehlt die Kopfzeile"},
        Bedienfall{"UnbekannterTrenner", "Titel\n", mit(QA, {"--trenner", "strich"}),
                   "Unbekanntes Trennzeichen \"strich\" für --trenner"},
        Bedienfall{"UnbekannteKodierung", "Titel\n", mit(QA, {"--kodierung", "latin1"}),
                   "Unbekannte Kodierung \"latin1\""},
        Bedienfall{"ZielOhneEndung", "Titel\n", {"q.txt", "A"}, "endet nicht auf einen Punkt"},
        Bedienfall{"ZuWenigArgumente", "Titel\n", {"q.txt"}, "Es fehlen die Quelldatei"}),
    [](const auto& info) { return info.param.name; });

// A data file of whole records without index and tag file is what an import or a first card
// that was killed leaves: no card in it was ever committed. The next import clears it away, and
// so does the next first card.
TEST_F(KarteiTest, UnterbrocheneAnlageHaeltWederImportNochErsteKarteAuf) {
    TextSchreiben("q.txt", "Titel\r\nFaust\r\n");
    // No bytes at all count as whole records too, so both remainders must be accepted.
    for (const Bytes& rest : {Bytes{}, Kartensatz(0, {{"MatchCode", "halb"}})}) {
        DateiSchreiben("A.KRT", rest);
        const Lauf l = Kartei({"import", "q.txt", "A.KRT"});
        EXPECT_EQ(l.code, 0) << l.fehler;
        EXPECT_EQ(Kartei({"pruefen", "A.KRT"}).code, 0);
        // The value 0 means exactly one card: the record "halb" was cleared away and not taken
        // over as a card.
        EXPECT_EQ(DateiLesen("A.TAG"), Tagsatz(0));
        for (const char* e : {"A.KRT", "A.IDX", "A.TAG"}) {
            std::remove(e);
        }
        // The import has replaced the remainder and its files were removed, so the same starting
        // point is set up again for the first card.
        DateiSchreiben("A.KRT", rest);
        const Lauf h = Kartei({"hinzufuegen", "A.KRT", "MatchCode=Y", "Titel=t"});
        EXPECT_EQ(h.code, 0) << h.fehler;
        EXPECT_EQ(Kartei({"pruefen", "A.KRT"}).code, 0);
        EXPECT_EQ(DateiLesen("A.TAG"), Tagsatz(0));
        for (const char* e : {"A.KRT", "A.IDX", "A.TAG"}) {
            std::remove(e);
        }
    }
    // Not whole records: no data file of ours, it stays.
    DateiSchreiben("A.KRT", Bytes(10, 'x'));
    // Ten bytes are not a multiple of the record size, so both commands refuse the file, and its
    // content is compared after both attempts.
    EXPECT_EQ(Kartei({"import", "q.txt", "A.KRT"}).code, 2);
    EXPECT_EQ(Kartei({"hinzufuegen", "A.KRT", "MatchCode=Y"}).code, 2);
    EXPECT_EQ(DateiLesen("A.KRT"), Bytes(10, 'x'));
}

TEST_F(KarteiTest, ImportLehntEinBestehendesZielAbUndLaesstEsUnveraendert) {
    TextSchreiben("q.txt", "Titel\r\nFaust\r\n");
    for (const std::string endung : {"KRT", "IDX", "TAG"}) {
        // An index or tag file blocks the import even when it is empty; for the data file that
        // holds only with content that is not whole records.
        for (const Bytes& inhalt : {Bytes{}, Tagsatz(0)}) {
            if (endung == "KRT" && inhalt.empty()) {
                continue;  // what an interrupted import leaves: taken over (below)
            }
            DateiSchreiben("A." + endung, inhalt);
            const Lauf l = Kartei({"import", "q.txt", "A.KRT"});
            EXPECT_EQ(l.code, 2) << endung;
            EXPECT_THAT(l.fehler, HasSubstr("Die Datei \"A." + endung + "\" besteht schon."));
            EXPECT_EQ(DateiLesen("A." + endung), inhalt);
            // Just the file put there beforehand may exist, so the refusal must come before the
            // import creates one of the other two.
            for (const std::string andere : {"KRT", "IDX", "TAG"}) {
                EXPECT_EQ(DateiExistiert("A." + andere), andere == endung) << andere;
            }
            std::remove(("A." + endung).c_str());
        }
    }
}

// A source that cannot be opened is a file error with code 3, not a usage error with code 2, and
// no data file remains for it.
TEST_F(KarteiTest, ImportEinerFehlendenQuelleIstDateifehlerOhneKartei) {
    const Lauf l = Kartei({"import", "fehlt.txt", "A.KRT"});
    EXPECT_EQ(l.code, 3);
    EXPECT_THAT(l.fehler, StartsWith("Datei nicht gefunden"));
    EXPECT_FALSE(DateiExistiert("A.KRT"));
}

// ---------------------------------------------------------------------------------------------
// The one-pass card file equals the one that adding the cards one by one leaves.

struct Zeilenkarte {
    std::uint16_t markiert = 0;
    // Must contain MatchCode and each name in Testspalten, even with an empty text, because the
    // readers use at(), which throws for a missing key.
    std::map<std::string, std::string> felder;  // Windows-1252
};

// Cards with many equal MatchCodes (also equal only after the cut to 50 characters), umlauts,
// prefixes and upper/lower case, texts too long for their fields, empty subtitles.
std::vector<Zeilenkarte> Testkarten(std::size_t anzahl) {
    // Twelve entries, with "Buch" in it twice. The two texts of 50 X differ only behind the 50th
    // character, so they are different in the import file but equal in the card file, and their
    // order then depends on the order of arrival.
    const std::vector<std::string> matchCodes = {"Buch",
                                                 "Buchhandel",
                                                 "apfel",
                                                 "Zwiebel",
                                                 "\xC4rger",
                                                 "\xE4rger",
                                                 "Zebra",
                                                 " vorn",
                                                 "Stra\xDF"
                                                 "e",
                                                 std::string(50, 'X') + "eins",
                                                 std::string(50, 'X') + "zwei",
                                                 "Buch"};
    std::vector<Zeilenkarte> karten;
    for (std::size_t i = 0; i < anzahl; ++i) {
        Zeilenkarte k;
        k.markiert = i % 3 == 0 ? 1 : 0;
        // 7 and 12 share no factor, so twelve cards in a row go through the whole list in a mixed
        // order: entry 0, then 7, then 2.
        k.felder["MatchCode"] = matchCodes[(i * 7) % matchCodes.size()];
        k.felder["Titel"] = i % 5 == 0 ? "Gleicher Titel"
                                       : "Titel " + std::to_string(i % 17) +
                                             " \xFC"
                                             "ber M\xFC"
                                             "nchen";
        // Every 15th card has both the title "Gleicher Titel" and no subtitle, so formed
        // MatchCodes contain equal ones as well: "Gleicher Titel, " comes up 20 times in 300
        // cards.
        k.felder["Untertitel"] = i % 3 == 0 ? "" : "Teil " + std::to_string(i % 4);
        // The running number makes each record unique, so that two records in the wrong order
        // cannot pass for equal.
        k.felder["Autor"] = "Autor \xDF" + std::to_string(i);
        // Card 11 gets "1991x", one character more than the field holds, which must be stored as
        // "1991" on both ways.
        k.felder["Jahr"] = i % 11 == 0 ? "199" + std::to_string(i % 10) + "x" : "2001";
        k.felder["Bemerkung"] = i % 4 == 0 ? "" : "Bemerkung " + std::to_string(i);
        karten.push_back(std::move(k));
    }
    return karten;
}

// Used both for writing the import file and for adding the cards one by one, so the two ways fill
// the same fields. The names must be ones that FeldAusName knows, as its result is dereferenced
// without a check.
const std::vector<std::string> Testspalten = {"Titel", "Untertitel", "Autor", "Jahr", "Bemerkung"};

// Builds the unquoted form with semicolons. Nothing is escaped, so the card texts must not contain
// a semicolon or a line break; those from Testkarten do not.
std::string Importtext(const std::vector<Zeilenkarte>& karten, bool mitMatchCode, bool utf8) {
    std::vector<std::string> spalten = Testspalten;
    if (mitMatchCode) {
        // Puts MatchCode in third place, behind Untertitel, so that the import has to find it by
        // name and not by position.
        spalten.insert(spalten.begin() + 2, "MatchCode");
    }
    spalten.push_back("Markiert");
    std::string text;
    for (std::size_t s = 0; s < spalten.size(); ++s) {
        text += (s ? ";" : "") + spalten[s];
    }
    text += "\r\n";
    for (const Zeilenkarte& k : karten) {
        for (std::size_t s = 0; s < spalten.size(); ++s) {
            text += s ? ";" : "";
            // The mark is kept outside the map of texts, so at() would throw for this column.
            if (spalten[s] == "Markiert") {
                text += std::to_string(k.markiert);
            } else {
                text += k.felder.at(spalten[s]);
            }
        }
        text += "\r\n";
    }
    if (utf8) {
        std::string umgewandelt;
        for (const char c : text) {
            // Without the cast a signed char above 0x7F would be negative, pass the comparison
            // with 0x80 and be copied unconverted.
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                umgewandelt.push_back(c);
            } else {  // the Latin-1 part of Windows-1252, which these cards use
                // The byte 0xFC becomes 0xC3 and 0xBC: its two upper bits go into the first byte
                // and its six lower bits into the second. This holds from 0xA0 upwards; a euro
                // sign, 0x80, would come out wrong.
                umgewandelt.push_back(static_cast<char>(0xC0 | (b >> 6)));
                umgewandelt.push_back(static_cast<char>(0x80 | (b & 0x3F)));
            }
        }
        return umgewandelt;
    }
    return text;
}

// The reference: each card saved as the card window saves a new card.
void EinzelnHinzufuegen(const std::vector<Zeilenkarte>& karten, bool mitMatchCode,
                        const std::string& datendatei) {
    // One object serves all cards, so what it knows about the card file carries over from one card
    // to the next, as in a running program.
    TKartei kartei;
    kartei.DateienSetzen(NamenAusDatendatei(datendatei));
    bool erste = true;
    for (const Zeilenkarte& z : karten) {
        TKarte k;
        k.MarkiertSetzen(z.markiert);
        for (const std::string& feld : Testspalten) {
            k.TextSetzen(*FeldAusName(feld), z.felder.at(feld));
        }
        std::string matchCode = z.felder.at("MatchCode");
        if (!mitMatchCode) {
            // Reads the title and subtitle back from the card instead of from the input, so the
            // MatchCode is formed from the texts as the card holds them. The loop above must
            // therefore have run first.
            matchCode =
                std::string(k.Text(Feld::Titel)) + ", " + std::string(k.Text(Feld::Untertitel));
        }
        k.TextSetzen(Feld::MatchCode, matchCode);
        kartei.Karte = k;
        // The first card creates the files; the following ones are added to the existing card
        // file. With no cards neither call happens and nothing is written.
        if (erste) {
            kartei.ErsteKarteAnlegen();
        } else {
            kartei.KarteHinzufuegen();
        }
        erste = false;
    }
}

struct Gleichheitsfall {
    std::size_t anzahl;
    bool mitMatchCode;
    // Converts the import file only; the cards added one by one stay in Windows-1252, and both
    // ways must still give the same bytes.
    bool utf8;
};

void PrintTo(const Gleichheitsfall& f, std::ostream* os) {
    *os << f.anzahl << " Karten" << (f.mitMatchCode ? ", mit MatchCode" : ", MatchCode gebildet")
        << (f.utf8 ? ", UTF-8" : ", Windows-1252");
}

class EinDurchgang : public KarteiTest, public ::testing::WithParamInterface<Gleichheitsfall> {};

TEST_P(EinDurchgang, GleichtByteFuerByteDemEinzelnenHinzufuegen) {
    const Gleichheitsfall& f = GetParam();
    const auto karten = Testkarten(f.anzahl);
    EinzelnHinzufuegen(karten, f.mitMatchCode, "EINZELN.KRT");
    // Both ways use the same vemo.idx in the working directory. Its state is recorded and the file
    // removed, so that what is compared later can only come from the import. Whether it existed is
    // kept apart from its text.
    const bool listeDa = DateiExistiert("vemo.idx");
    const std::string liste = TextLesen("vemo.idx");
    std::remove("vemo.idx");

    TextSchreiben("quelle.txt", Importtext(karten, f.mitMatchCode, f.utf8));
    const Lauf l = Kartei({"import", "quelle.txt", "IMPORT.KRT"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_THAT(l.aus, HasSubstr(std::to_string(f.anzahl) + (f.anzahl == 1 ? " Karte" : " Karten") +
                                 " importiert"));
    // Data, index and tag file are compared as a whole, so the bytes behind the texts and
    // MatchCodes must agree too, not just the ones that carry meaning.
    EXPECT_EQ(DateiLesen("IMPORT.KRT"), DateiLesen("EINZELN.KRT"));
    EXPECT_EQ(DateiLesen("IMPORT.IDX"), DateiLesen("EINZELN.IDX"));
    EXPECT_EQ(DateiLesen("IMPORT.TAG"), DateiLesen("EINZELN.TAG"));
    EXPECT_EQ(DateiExistiert("vemo.idx"), listeDa);
    EXPECT_EQ(TextLesen("vemo.idx"), liste);
    EXPECT_EQ(Kartei({"pruefen", "IMPORT.KRT"}).code, 0);
}

// 300 cards bring many equal MatchCodes, given in one case and formed in the other. One card
// covers the creation alone, two the creation followed by a single addition.
INSTANTIATE_TEST_SUITE_P(Faelle, EinDurchgang,
                         ::testing::Values(Gleichheitsfall{300, true, false},
                                           Gleichheitsfall{300, false, true},
                                           Gleichheitsfall{2, true, true},
                                           Gleichheitsfall{1, false, false}));

TEST_F(KarteiTest, ImportOhneKarteLegtDieLeereKarteiAnUndLaesstDieListeStehen) {
    // Adding no card one by one writes nothing; the import gives the card file that removing
    // every card leaves (tag value -1), which the program opens and adds to.
    TextSchreiben("vemo.idx", "alt\r\n7\r\n");
    TextSchreiben("quelle.txt", "MatchCode\r\n");
    const Lauf l = Kartei({"import", "quelle.txt", "LEER.KRT"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(DateiLesen("LEER.KRT"), Bytes{});
    EXPECT_EQ(DateiLesen("LEER.IDX"), Bytes{});
    EXPECT_EQ(DateiLesen("LEER.TAG"), Tagsatz(-1));
    // An import without cards leaves the list as it was, whereas one with cards must leave the
    // list that adding them leaves.
    EXPECT_EQ(TextLesen("vemo.idx"), "alt\r\n7\r\n");
    EXPECT_EQ(Kartei({"pruefen", "LEER.KRT"}).aus, "ok: 0 Karten, 0 markiert, 0 Datensätze\n");
    // The empty card file must be usable: the first card gets position 1 and record 0.
    EXPECT_EQ(Kartei({"hinzufuegen", "LEER.KRT", "MatchCode=Neu"}).aus, "1\n");
    EXPECT_EQ(DateiLesen("LEER.IDX"), Indexsatz("Neu", 0));
}

// ---------------------------------------------------------------------------------------------
// The program's export, imported again, exports to the same bytes.

struct Rundfall {
    std::string trenner;  // option value
    // The character that belongs to the option value in trenner; the two must agree, as Heikel
    // builds its text from this one.
    char zeichen;
    bool anfuehrungszeichen;
    bool rfc4180;
};

void PrintTo(const Rundfall& f, std::ostream* os) {
    *os << f.trenner << (f.anfuehrungszeichen ? " mit Anführungszeichen" : "")
        << (f.rfc4180 ? " RFC 4180" : "");
}

// A text that each form carries through unchanged: the plain form anything but its separator
// and line breaks, the quoted form also its separator (but no quotation mark right in front of
// it), RFC 4180 everything.
std::string Heikel(const Rundfall& f) {
    // Contains quotation marks, a backslash, umlauts, the euro sign and the bytes 0x81 and 0x9D,
    // to which Windows-1252 assigns no character and which must still survive the round trip.
    std::string t = "\"Zitat\" \\ \xE4\xF6\xFC\xDF \x80 \x81\x9D";
    for (const char s : {'\t', ',', ';'}) {
        // Leaves out the separator in the plain form alone, where it would split the field; the
        // two other separators are ordinary text there.
        if (s != f.zeichen || f.anfuehrungszeichen || f.rfc4180) {
            t += std::string(" a") + s + "b";
        }
    }
    // Quotation mark, separator, quotation mark looks like the border between two fields in the
    // quoted form without doubling. RFC 4180 doubles the marks, so the sequence can be tested
    // there, along with all three kinds of line break.
    if (f.rfc4180) {
        t += std::string(" \"") + f.zeichen + "\" Zeile\r\nZwei\rDrei\n";
    }
    return t;
}

class Rundreise : public KarteiTest, public ::testing::WithParamInterface<Rundfall> {};

TEST_P(Rundreise, ExportImportExportGibtDieselbenBytes) {
    const Rundfall& f = GetParam();
    const std::string heikel = Heikel(f);
    // The text has 53 characters in the RFC 4180 form, so the MatchCode loses the last three; in
    // the other forms it is shorter than 50 and stays whole.
    const std::string heikelMatchCode = heikel.substr(0, 50);
    // Every field at its maximum, from a pattern with umlauts.
    std::map<std::string, std::string> voll;
    for (const Feldlage& l : Feldlagen) {
        // The export leaves the remark out, so filling it would test nothing.
        if (std::string(l.name) == "Bemerkung") {
            continue;
        }
        std::string text;
        for (std::size_t i = 0; text.size() < l.maximum; ++i) {
            // Picks from a pattern of six single-byte characters, so the text reaches the maximum
            // exactly, in characters as well as in bytes.
            text.push_back("Ab\xC4z9 "[i % 6]);
        }
        voll[l.name] = text;
    }
    // The pattern begins with "Ab" and would sort in front of "Anna". Replacing four characters by
    // four others keeps the full length and moves the card between "Berta" and "\xC4rger", where
    // the index below expects it.
    voll["MatchCode"] = "Voll" + voll["MatchCode"].substr(4);
    // Holes (records 1 and 4 belong to removed cards), record numbers unlike the index order,
    // bytes behind the texts, two cards with the same MatchCode, and a remark and a mark that
    // the export leaves out.
    const std::vector<Bytes> saetze = {
        Kartensatz(1, {{"MatchCode", "Berta"}, {"Titel", heikel}, {"Bemerkung", "weg"}}, 0xAA),
        Kartensatz(0, {{"MatchCode", "Gel\xF6scht"}}),
        Kartensatz(0, {{"MatchCode", "\xC4rger"}, {"Autor", heikel}, {"Verlam", "1.1."}}),
        Kartensatz(0, {{"MatchCode", "Anna"}, {"Untertitel", "zweite Anna"}}, 0x41),
        Kartensatz(0, {{"MatchCode", "Gel\xF6scht vier"}}),
        Kartensatz(0, {{"MatchCode", "Anna"}, {"Verlag", "erste Anna"}, {"Reihe", heikel}}),
        Kartensatz(0, voll, 0xFF),
        Kartensatz(0, {{"MatchCode", heikelMatchCode}, {"Sachgebiet", heikel}}),
    };
    // The text from Heikel starts with a quotation mark, which sorts in front of the letters. The
    // two cards named "Anna" stand with record 5 before record 3, so an export in record order
    // would be noticed.
    const Eintraege index = {{heikelMatchCode, 7},   {"Anna", 5},    {"Anna", 3}, {"Berta", 0},
                             {voll["MatchCode"], 6}, {"\xC4rger", 2}};
    // Guards the order written by hand: an unsorted index would make the two exports differ for a
    // reason that has nothing to do with the import.
    ASSERT_TRUE(std::is_sorted(index.begin(), index.end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    KarteiSchreiben("QUELLE", saetze, index, static_cast<std::int32_t>(index.size()) - 1);

    std::vector<std::string> form = {"--trenner", f.trenner};
    if (f.anfuehrungszeichen) {
        form.push_back("--anfuehrungszeichen");
    }
    if (f.rfc4180) {
        form.push_back("--rfc4180");
    }
    ASSERT_EQ(Kartei(mit({"export", "QUELLE.KRT", "eins.asc"}, form)).code, 0);
    // The import is told about RFC 4180 but not about separator or quotation marks; it has to
    // detect those from the exported header.
    const Lauf l =
        Kartei(mit({"import", "eins.asc", "NEU.KRT"},
                   f.rfc4180 ? std::vector<std::string>{"--rfc4180"} : std::vector<std::string>{}));
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    EXPECT_EQ(LetzteZeile(l.aus), "6 Karten importiert, 0 Zeilen übersprungen.");
    ASSERT_EQ(Kartei(mit({"export", "NEU.KRT", "zwei.asc"}, form)).code, 0);
    // The exports are compared and not the card files, because those do differ: the import numbers
    // the records anew in line order. Equal MatchCodes keep their line order, so the second export
    // repeats the first.
    EXPECT_EQ(DateiLesen("zwei.asc"), DateiLesen("eins.asc"));
    // Of the eight records six are left, as the two without an index entry are not exported, and
    // Berta's mark is gone.
    EXPECT_EQ(Kartei({"pruefen", "NEU.KRT"}).aus, "ok: 6 Karten, 0 markiert, 6 Datensätze\n");
}

// Three separators, each with the four combinations of quotation marks and RFC 4180.
INSTANTIATE_TEST_SUITE_P(
    Formen, Rundreise,
    ::testing::Values(Rundfall{"tab", '\t', false, false}, Rundfall{"tab", '\t', true, false},
                      Rundfall{"tab", '\t', false, true}, Rundfall{"tab", '\t', true, true},
                      Rundfall{"komma", ',', false, false}, Rundfall{"komma", ',', true, false},
                      Rundfall{"komma", ',', false, true}, Rundfall{"komma", ',', true, true},
                      Rundfall{"semikolon", ';', false, false},
                      Rundfall{"semikolon", ';', true, false},
                      Rundfall{"semikolon", ';', false, true},
                      Rundfall{"semikolon", ';', true, true}));

// ---------------------------------------------------------------------------------------------
// A failed import removes what it created; an interrupted one never leaves a tag file beside
// an incomplete card file.

const std::string Kleinimport = "MatchCode;Titel\r\nB;zwei\r\nA;eins\r\nB;drei\r\n";

// Lists what is left of the target, interim files included, so that a failed comparison names the
// files.
std::vector<std::string> KarteiReste() {
    std::vector<std::string> da;
    for (const char* datei : {"A.KRT", "A.IDX", "A.TAG", "A.IDX.neu", "A.TAG.neu"}) {
        if (DateiExistiert(datei)) {
            da.push_back(datei);
        }
    }
    return da;
}

TEST_F(KarteiTest, EinFehlgeschlagenerImportEntferntWasErAngelegtHat) {
    TextSchreiben("q.txt", Kleinimport);
    // The counter is reset so that it holds the operations of this one undisturbed import. The
    // same run supplies the reference files for the cases in which a disturbed import still
    // succeeds.
    Dateisystem::ZaehlerZuruecksetzen();
    ASSERT_EQ(Kartei({"import", "q.txt", "SOLL.KRT"}).code, 0);
    const long operationen = Dateisystem::Operationen();
    // If the file layer counted nothing, the loop below would not run once and the test would pass
    // without testing.
    ASSERT_GT(operationen, 5);
    for (long n = 1; n <= operationen; ++n) {
        for (const int fehler : {ENOSPC, EIO}) {
            // With no kind of operation given, n counts across all kinds, so that each operation
            // of the import fails in turn, once for a full disk and once for an input/output
            // error.
            Dateisystem::StoerungSetzen(Stoerung{std::nullopt, n, fehler, false, 0});
            const Lauf l = Kartei({"import", "q.txt", "A.KRT"});
            // Lifted before the results are looked at, so that reading and removing the files
            // below is not disturbed.
            Dateisystem::StoerungAufheben();
            if (l.code == 0) {
                // A failure that does not matter (flushing a directory) may pass unnoticed,
                // but then the card file is whole.
                EXPECT_EQ(DateiLesen("A.KRT"), DateiLesen("SOLL.KRT")) << "Operation " << n;
                EXPECT_EQ(DateiLesen("A.IDX"), DateiLesen("SOLL.IDX")) << "Operation " << n;
                EXPECT_EQ(DateiLesen("A.TAG"), DateiLesen("SOLL.TAG")) << "Operation " << n;
                // Without this the following import would be refused because its target exists.
                // After a failure there is nothing to remove, which is what the last check
                // demands.
                for (const char* datei : {"A.KRT", "A.IDX", "A.TAG"}) {
                    std::remove(datei);
                }
                continue;
            }
            EXPECT_EQ(l.code, 3) << "Störung bei Operation " << n << ": " << l.fehler;
            EXPECT_EQ(KarteiReste(), std::vector<std::string>{}) << "Störung bei Operation " << n;
        }
    }
}

// Runs the import in a child process that is killed before its n-th file operation; true when
// it ran to its end first.
bool ImportAbgebrochenVor(long n) {
    // Output still waiting in the buffers would be copied into the child by fork and could be
    // written twice.
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind == 0) {
        Stoerung tod;
        // The process is killed instead of being given an error, so none of the import's own
        // clean-up runs, unlike in the test above.
        tod.todBei = n;
        Dateisystem::StoerungSetzen(tod);
        // The child leaves through _exit, so it does not go on with the remaining tests and does
        // not run the parent's exit handlers a second time.
        const Lauf l = Kartei({"import", "q.txt", "A.KRT"});
        ::_exit(l.code);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    // Distinguishes the planned end by SIGKILL from a regular one. A regular end means that n lies
    // beyond the last operation, and then the import must have succeeded.
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return false;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return true;
}

TEST_F(KarteiTest, EinAbgebrochenerImportHinterlaesstKeineTagdateiNebenHalbenDateien) {
    TextSchreiben("q.txt", Kleinimport);
    ASSERT_EQ(Kartei({"import", "q.txt", "SOLL.KRT"}).code, 0);
    bool durchgelaufen = false;
    // Moves the moment of the kill forward by one operation per round until an import gets
    // through. The limit of 200 stops the loop if that does not happen, and the last check then
    // fails.
    for (long n = 1; n < 200 && !durchgelaufen; ++n) {
        durchgelaufen = ImportAbgebrochenVor(n);
        // What the next program to use the card file does first.
        ErsetzungVervollstaendigen("A.IDX", "A.TAG");
        // A tag file marks the card file as complete, so all three files must equal the reference.
        // Without one there must be no index either; a data file may remain, which the next import
        // or first card clears away.
        if (DateiExistiert("A.TAG")) {
            EXPECT_EQ(DateiLesen("A.KRT"), DateiLesen("SOLL.KRT")) << "Abbruch vor " << n;
            EXPECT_EQ(DateiLesen("A.IDX"), DateiLesen("SOLL.IDX")) << "Abbruch vor " << n;
            EXPECT_EQ(DateiLesen("A.TAG"), DateiLesen("SOLL.TAG")) << "Abbruch vor " << n;
        } else {
            EXPECT_FALSE(DateiExistiert("A.IDX")) << "Abbruch vor " << n;
        }
        // Each round needs a free target, or the import would be refused with code 2 before
        // reaching its n-th operation.
        for (const char* datei : {"A.KRT", "A.IDX", "A.TAG"}) {
            std::remove(datei);
        }
    }
    EXPECT_TRUE(durchgelaufen);
}

}  // namespace
}  // namespace folian::test
