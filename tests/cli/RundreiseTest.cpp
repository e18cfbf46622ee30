// SPDX-License-Identifier: GPL-3.0-or-later
// Export → import → export gives the same bytes for every card file that "kartei pruefen"
// accepts, as a property over generated card files: empty MatchCodes, every byte value that the
// form can carry, every field at its maximum, remarks with CR LF, lone LF and lone CR, marks,
// holes and bytes behind the texts. What a form cannot carry is never changed in silence: the
// import reports the line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/cli/KarteiLauf.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

std::vector<std::string> mit(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

enum class Art { Schlicht, Angefuehrt, Rfc4180 };

struct Form {
    std::string trenner;  // option value
    char zeichen;
    Art art;
};

void PrintTo(const Form& f, std::ostream* os) {
    *os << f.trenner
        << (f.art == Art::Rfc4180      ? " RFC 4180"
            : f.art == Art::Angefuehrt ? " in Anführungszeichen"
                                       : " ohne Anführungszeichen");
}

std::vector<std::string> Exportoptionen(const Form& f) {
    std::vector<std::string> o = {"--trenner", f.trenner};
    if (f.art == Art::Rfc4180) {
        o.push_back("--rfc4180");
    } else if (f.art == Art::Angefuehrt) {
        o.push_back("--anfuehrungszeichen");
    }
    return o;
}

std::vector<std::string> Importoptionen(const Form& f) {
    return f.art == Art::Rfc4180 ? std::vector<std::string>{"--rfc4180"}
                                 : std::vector<std::string>{};
}

// The bytes a field may hold for the round trip of the form: no text file holds a NUL byte;
// the plain form has no way to write its separator or a line break inside a field, the quoted
// form without doubling none to write a line break (and see `Entschaerfen`).
std::string Alphabet(const Form& f) {
    std::string a;
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool zeilenumbruch = c == '\r' || c == '\n';
        if ((f.art == Art::Schlicht && (c == f.zeichen || zeilenumbruch)) ||
            (f.art == Art::Angefuehrt && zeilenumbruch)) {
            continue;
        }
        a.push_back(c);
    }
    return a;
}

const std::vector<std::string> Exportfelder = {
    "Titel",   "Untertitel", "Autor", "Verlag",   "Reihe",  "Sachgebiet", "Band",   "ISBN",  "Jahr",
    "Auflage", "Seiten",     "Preis", "Standort", "Gelvon", "Rueck",      "Verlan", "Verlam"};

std::size_t Maximum(const std::string& feld) {
    for (const Feldlage& l : Feldlagen) {
        if (feld == l.name) {
            return l.maximum;
        }
    }
    throw std::invalid_argument(feld);
}

// The quoted form without doubling cannot tell a quotation mark beside a separator from the
// joint of two fields: such a quotation mark becomes a "q".
std::string Entschaerfen(std::string text, const Form& f) {
    if (f.art != Art::Angefuehrt) {
        return text;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool neben = (i > 0 && text[i - 1] == f.zeichen) ||
                           (i + 1 < text.size() && text[i + 1] == f.zeichen);
        if (text[i] == '"' && neben) {
            text[i] = 'q';
        }
    }
    return text;
}

class Erzeuger {
  public:
    Erzeuger(std::uint32_t saat, std::string alphabet) : zufall_(saat), alphabet_(alphabet) {}

    std::size_t Zahl(std::size_t bis) {  // 0 to bis - 1
        return std::uniform_int_distribution<std::size_t>(0, bis - 1)(zufall_);
    }
    // Empty, full or in between, of bytes from the alphabet.
    std::string Text(std::size_t maximum) {
        const std::size_t art = Zahl(5);
        const std::size_t laenge = art == 0 ? 0 : art == 1 ? maximum : 1 + Zahl(maximum);
        std::string t;
        for (std::size_t i = 0; i < laenge; ++i) {
            t.push_back(alphabet_[Zahl(alphabet_.size())]);
        }
        return t;
    }
    // A remark with every kind of line break.
    std::string Bemerkung() {
        static const std::vector<std::string> umbrueche = {"\r\n", "\n", "\r"};
        std::string t;
        const std::size_t laenge = Zahl(3) == 0 ? 250 : Zahl(250);
        while (t.size() < laenge) {
            t += Zahl(6) == 0 ? umbrueche[Zahl(3)] : std::string(1, "ab\xE4 x"[Zahl(5)]);
        }
        return t.substr(0, laenge);
    }

  private:
    std::mt19937 zufall_;
    std::string alphabet_;
};

struct Erzeugt {
    Kartendatei kartei;
    std::size_t karten = 0;
    std::size_t ohneMatchCode = 0;
};

// A card file of `anzahl` cards (the first holds every byte of the alphabet) and a few
// records of removed cards, its record numbers in another order than its index.
Erzeugt KarteiErzeugen(const std::string& basis, std::size_t anzahl, const Form& form,
                       std::uint32_t saat) {
    const std::string alphabet = Alphabet(form);
    Erzeuger z(saat, alphabet);
    struct Karte {
        std::string matchCode;
        Bytes satz;
    };
    std::vector<Karte> karten;
    Erzeugt e;
    for (std::size_t i = 0; i < anzahl; ++i) {
        std::map<std::string, std::string> felder;
        if (i == 0) {
            // Every byte of the alphabet, spread over the long fields, and every field full.
            std::size_t b = 0;
            for (const std::string& feld : Exportfelder) {
                std::string t;
                while (t.size() < Maximum(feld)) {
                    t.push_back(alphabet[b++ % alphabet.size()]);
                }
                felder[feld] = t;
            }
            felder["MatchCode"] = alphabet.substr(alphabet.size() - 50);
        } else {
            for (const std::string& feld : Exportfelder) {
                felder[feld] = z.Text(Maximum(feld));
            }
            // Empty MatchCodes, equal ones, prefixes of each other, and random ones.
            const std::size_t art = z.Zahl(6);
            felder["MatchCode"] = art == 0   ? ""
                                  : art == 1 ? "Gleich"
                                  : art == 2 ? "Gleich" + z.Text(44)
                                             : z.Text(50);
        }
        for (auto& [name, text] : felder) {
            text = Entschaerfen(text, form);
        }
        felder["Bemerkung"] = z.Bemerkung();
        e.ohneMatchCode += felder["MatchCode"].empty() ? 1 : 0;
        const auto markiert = static_cast<std::uint16_t>(z.Zahl(2));
        const auto fuell = static_cast<std::uint8_t>(z.Zahl(256));
        karten.push_back({felder["MatchCode"], Kartensatz(markiert, felder, fuell)});
    }
    // Records of removed cards between the cards' records, and the records shuffled.
    std::vector<Bytes> saetze;
    std::vector<std::int32_t> nummer(karten.size());
    std::vector<std::size_t> folge(karten.size());
    for (std::size_t i = 0; i < folge.size(); ++i) {
        folge[i] = i;
    }
    std::shuffle(folge.begin(), folge.end(), std::mt19937(saat + 1));
    for (const std::size_t k : folge) {
        if (z.Zahl(10) == 0) {
            saetze.push_back(Kartensatz(1, {{"MatchCode", "Entfernt"}, {"Titel", z.Text(80)}}));
        }
        nummer[k] = static_cast<std::int32_t>(saetze.size());
        saetze.push_back(karten[k].satz);
    }
    // The index in MatchCode order (bytes compared unsigned, a prefix first).
    std::vector<std::size_t> reihe = folge;
    std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t a, std::size_t b) {
        return karten[a].matchCode < karten[b].matchCode;
    });
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (const std::size_t k : reihe) {
        index.emplace_back(karten[k].matchCode, nummer[k]);
    }
    e.kartei = KarteiSchreiben(basis, saetze, index, static_cast<std::int32_t>(anzahl) - 1);
    e.karten = anzahl;
    return e;
}

struct Rundfall {
    Form form;
    std::size_t karten;
    std::uint32_t saat;
};

void PrintTo(const Rundfall& f, std::ostream* os) {
    PrintTo(f.form, os);
    *os << ", " << f.karten << " Karten, Saat " << f.saat;
}

class ErzeugteRundreise : public KarteiTest, public ::testing::WithParamInterface<Rundfall> {};

TEST_P(ErzeugteRundreise, ExportImportExportGibtDieselbenBytes) {
    const Rundfall& f = GetParam();
    const Erzeugt e = KarteiErzeugen("QUELLE", f.karten, f.form, f.saat);
    const Lauf pruefung = Kartei({"pruefen", e.kartei.krt()});
    ASSERT_EQ(pruefung.code, 0) << pruefung.aus;

    const auto form = Exportoptionen(f.form);
    ASSERT_EQ(Kartei(mit({"export", e.kartei.krt(), "eins.asc"}, form)).code, 0);
    const Lauf import = Kartei(mit({"import", "eins.asc", "NEU.KRT"}, Importoptionen(f.form)));
    ASSERT_EQ(import.code, 0) << import.fehler;
    EXPECT_EQ(import.fehler, "");
    std::string erwartet =
        std::to_string(e.karten) + (e.karten == 1 ? " Karte" : " Karten") + " importiert, ";
    if (e.ohneMatchCode > 0) {
        erwartet += "davon " + std::to_string(e.ohneMatchCode) + " mit leerem MatchCode, ";
    }
    EXPECT_THAT(import.aus, HasSubstr(erwartet + "0 Zeilen übersprungen.\n"));
    ASSERT_EQ(Kartei(mit({"export", "NEU.KRT", "zwei.asc"}, form)).code, 0);
    EXPECT_EQ(DateiLesen("zwei.asc"), DateiLesen("eins.asc"));
    EXPECT_EQ(Kartei({"pruefen", "NEU.KRT"}).code, 0);
}

std::vector<Rundfall> Rundfaelle() {
    std::vector<Rundfall> faelle;
    std::uint32_t saat = 1;
    for (const auto& [name, zeichen] : std::vector<std::pair<std::string, char>>{
             {"tab", '\t'}, {"komma", ','}, {"semikolon", ';'}}) {
        for (const Art art : {Art::Schlicht, Art::Angefuehrt, Art::Rfc4180}) {
            for (const std::size_t karten : {0, 1, 400}) {
                faelle.push_back({{name, zeichen, art}, karten, saat++});
            }
        }
    }
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(Formen, ErzeugteRundreise, ::testing::ValuesIn(Rundfaelle()));

// What a form cannot carry, in the first, a middle and the last field: the import reports the
// line (code 1) instead of taking a changed card without a word.
struct Unmoeglich {
    const char* name;
    Form form;
    std::string titel;
};

void PrintTo(const Unmoeglich& u, std::ostream* os) {
    *os << u.name;
}

class NichtTragbar : public KarteiTest, public ::testing::WithParamInterface<Unmoeglich> {};

TEST_P(NichtTragbar, DerImportMeldetDieZeile) {
    const Unmoeglich& u = GetParam();
    int gemeldet = 0;
    for (const std::string feld : {"MatchCode", "Titel", "Verlam"}) {
        const std::string basis = "Q" + feld;
        KarteiSchreiben(basis,
                        {Kartensatz(0, {{"MatchCode", "~"}}), Kartensatz(0, {{feld, u.titel}})},
                        {{feld == "MatchCode" ? u.titel : "", 1}, {"~", 0}}, 1);
        ASSERT_EQ(Kartei({"pruefen", basis + ".KRT"}).code, 0);
        ASSERT_EQ(
            Kartei(mit({"export", basis + ".KRT", basis + ".asc"}, Exportoptionen(u.form))).code,
            0);
        const Lauf l =
            Kartei(mit({"import", basis + ".asc", basis + "N.KRT"}, Importoptionen(u.form)));
        if (l.code == 0) {
            // Where the form can carry it after all (the last field of a quoted line), exactly.
            ASSERT_EQ(
                Kartei(mit({"export", basis + "N.KRT", basis + "N.asc"}, Exportoptionen(u.form)))
                    .code,
                0);
            EXPECT_EQ(DateiLesen(basis + "N.asc"), DateiLesen(basis + ".asc")) << feld;
            continue;
        }
        ++gemeldet;
        EXPECT_EQ(l.code, 1) << feld << ": " << l.aus;
        EXPECT_THAT(l.fehler, HasSubstr("übersprungen")) << feld;
    }
    EXPECT_GE(gemeldet, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, NichtTragbar,
    ::testing::Values(
        Unmoeglich{"TrennerOhneAnfuehrungszeichen", {"komma", ',', Art::Schlicht}, "a,b"},
        Unmoeglich{"ZeilenvorschubOhneAnfuehrungszeichen", {"tab", '\t', Art::Schlicht}, "a\nb"},
        Unmoeglich{"WagenruecklaufOhneAnfuehrungszeichen", {"tab", '\t', Art::Schlicht}, "a\rb"},
        Unmoeglich{"CrLfOhneAnfuehrungszeichen", {"semikolon", ';', Art::Schlicht}, "a\r\nb"},
        Unmoeglich{
            "NullbyteOhneAnfuehrungszeichen", {"tab", '\t', Art::Schlicht}, std::string("a\0b", 3)},
        Unmoeglich{"WagenruecklaufInAnfuehrungszeichen", {"tab", '\t', Art::Angefuehrt}, "a\rb"},
        Unmoeglich{
            "FugeImFeldInAnfuehrungszeichen", {"semikolon", ';', Art::Angefuehrt}, "a\";\"b"},
        Unmoeglich{"FeldEndetMitAnfuehrungszeichenUndTrenner",
                   {"semikolon", ';', Art::Angefuehrt},
                   "a\";"},
        Unmoeglich{"NullbyteRfc4180", {"komma", ',', Art::Rfc4180}, std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

// The export is Windows-1252. A file whose bytes also happen to be valid UTF-8 is read as UTF-8
// unless the import is told otherwise; with "--kodierung windows-1252" it comes back exactly.
TEST_F(KarteiTest, EinExportDerWieUtf8AussiehtKommtMitKodierungWindows1252GenauZurueck) {
    KarteiSchreiben("Q", {Kartensatz(0, {{"MatchCode", "\xC3\xA4rger"}, {"Titel", "\xC2\xA7 1"}})},
                    {{"\xC3\xA4rger", 0}}, 0);
    ASSERT_EQ(Kartei({"export", "Q.KRT", "eins.asc", "--trenner", "tab"}).code, 0);
    const Lauf l = Kartei({"import", "eins.asc", "N.KRT", "--kodierung", "windows-1252"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    ASSERT_EQ(Kartei({"export", "N.KRT", "zwei.asc", "--trenner", "tab"}).code, 0);
    EXPECT_EQ(DateiLesen("zwei.asc"), DateiLesen("eins.asc"));
    // Detected, the same bytes are the UTF-8 of "ärger": the format line says which was read.
    const Lauf erkannt = Kartei({"import", "eins.asc", "E.KRT"});
    EXPECT_THAT(erkannt.aus, HasSubstr("Kodierung UTF-8 (erkannt)"));
}

}  // namespace
}  // namespace folian::test
