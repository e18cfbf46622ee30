// SPDX-License-Identifier: GPL-3.0-or-later
// `kartei suche`: the same cards as the search pass, in the same order, and its usage errors.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/KarteiAusfuehren.h"
#include "search/Suchlauf.h"
#include "store/Dateinamen.h"
#include "store/TKartei.h"
#include "store/Windows1252.h"
#include "tests/search/Suchfaelle.h"
#include "tests/search/Suchkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"

namespace folian {
namespace {

using test::Suchfall;

std::string feldname(Suchfeld f) {
    switch (f) {
        case Suchfeld::ExakterMatchCode:
            return "exakt";
        case Suchfeld::MatchCode:
            return "matchcode";
        case Suchfeld::Titel:
            return "titel";
        case Suchfeld::Autor:
            return "autor";
        case Suchfeld::Sachgebiet:
            return "sachgebiet";
        case Suchfeld::Band:
            return "band";
        case Suchfeld::Verlag:
            return "verlag";
        case Suchfeld::Bemerkung:
            return "bemerkung";
        case Suchfeld::GesamteKarte:
            return "alle";
        case Suchfeld::ISBN:
            return "isbn";
    }
    return "";
}

struct Ergebnis {
    int code;
    std::string aus;
    std::string fehler;
};

class BefehlSucheTest : public testing::Test {
  protected:
    BefehlSucheTest() : k(test::SuchkarteiSchreiben(verzeichnis.Datei("BUECHER"))) {}

    Ergebnis kartei(std::vector<std::string> argumente) {
        std::ostringstream aus;
        std::ostringstream fehler;
        const int code = cli::KarteiAusfuehren(argumente, aus, fehler);
        return {code, aus.str(), fehler.str()};
    }

    static std::string liste(const std::vector<std::int32_t>& treffer) {
        std::string text;
        for (const auto p : treffer) {
            text += std::to_string(p + 1) + "\n";
        }
        return text + std::to_string(treffer.size()) + " Treffer\n";
    }

    test::Arbeitsverzeichnis verzeichnis;
    test::Kartendatei k;
};

class BefehlSucheFall : public BefehlSucheTest, public testing::WithParamInterface<Suchfall> {};

TEST_P(BefehlSucheFall, DieselbenKartenWieDerSuchlauf) {
    const Suchfall& f = GetParam();
    TKartei karteiImFenster;
    karteiImFenster.DateienSetzen(NamenAusDatendatei(k.krt()));
    const auto imFenster = AlleTreffer(karteiImFenster, Suchwort(f.feld, f.wort));
    ASSERT_EQ(imFenster, f.treffer);
    // The word arrives as UTF-8 from the terminal.
    const Ergebnis e =
        kartei({"suche", k.krt(), Cp1252NachUtf8(f.wort), "--feld", feldname(f.feld)});
    EXPECT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(e.aus, liste(imFenster));
    EXPECT_EQ(e.fehler, "");
}

INSTANTIATE_TEST_SUITE_P(Faelle, BefehlSucheFall, testing::ValuesIn(test::Suchfaelle()),
                         [](const testing::TestParamInfo<Suchfall>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BefehlSucheTest, OhneFeldSuchtDieGesamteKarte) {
    EXPECT_EQ(kartei({"suche", k.krt(), "klassiker"}).aus, "4\n1 Treffer\n");
    EXPECT_EQ(kartei({"suche", k.krt(), "--feld=alle", "randnotiz"}).aus, "0 Treffer\n");
    EXPECT_EQ(kartei({"suche", k.krt(), "randnotiz", "--feld", "bemerkung"}).aus, "5\n1 Treffer\n");
}

TEST_F(BefehlSucheTest, UmlautAusDemTerminal) {
    EXPECT_EQ(kartei({"suche", k.krt(), "ÄSOP", "--feld", "autor"}).aus, "8\n1 Treffer\n");
    EXPECT_EQ(kartei({"suche", k.krt(), "äsop", "--feld", "autor"}).aus, "0 Treffer\n");
}

struct Fehlerfall {
    const char* name;
    std::vector<std::string> argumente;  // behind "suche DATEI"; "-" stands for the card file
    int code;
    std::string meldung;  // part of the message
};

void PrintTo(const Fehlerfall& f, std::ostream* os) {
    *os << f.name;
}

class BefehlSucheFehler : public BefehlSucheTest, public testing::WithParamInterface<Fehlerfall> {};

TEST_P(BefehlSucheFehler, MeldungUndRueckgabewert) {
    const Fehlerfall& f = GetParam();
    std::vector<std::string> argumente{"suche"};
    for (const auto& a : f.argumente) {
        argumente.push_back(a == "-" ? k.krt() : a);
    }
    const Ergebnis e = kartei(argumente);
    EXPECT_EQ(e.code, f.code);
    EXPECT_EQ(e.aus, "");
    EXPECT_NE(e.fehler.find(f.meldung), std::string::npos) << e.fehler;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, BefehlSucheFehler,
    testing::Values(
        Fehlerfall{"ZeichenOhneWindows1252", {"-", "Łódź"}, 2, "Ł\" (U+0141) im Suchwort"},
        Fehlerfall{"UngueltigesUtf8", {"-", "\xC4sop"}, 2, "kein gültiges UTF-8"},
        Fehlerfall{"LeeresWort", {"-", ""}, 2, "Das Suchwort ist leer."},
        Fehlerfall{
            "UnbekanntesFeld", {"-", "x", "--feld", "reihe"}, 2, "Unbekanntes Feld \"reihe\""},
        Fehlerfall{"OhneWort", {"-"}, 2, "Es fehlen"},
        Fehlerfall{"ZuVieleArgumente", {"-", "a", "b"}, 2, "kartei suche"},
        Fehlerfall{"KarteiFehlt", {"FEHLT.KRT", "x"}, 3, "Datei nicht gefunden"}),
    [](const testing::TestParamInfo<Fehlerfall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace folian
