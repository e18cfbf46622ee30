// SPDX-License-Identifier: GPL-3.0-or-later
// The index lists "vemo.idx" and "vemo.id_": two CR LF lines per entry, read back with at most
// 50 characters of the MatchCode, a byte 26 ending the text, and the number converted to 32 bits.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "store/Indexliste.h"
#include "store/Textdatei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

class Indexliste : public ::testing::Test {
  protected:
    test::Arbeitsverzeichnis verzeichnis;

    // Reads every entry of a list holding `text`.
    std::vector<std::pair<std::string, std::int32_t>> lesen(const std::string& text) {
        test::DateiSchreiben("liste", test::Bytes(text.begin(), text.end()));
        Zeilenleser leser("liste");
        std::vector<std::pair<std::string, std::int32_t>> eintraege;
        TIndexEintrag e;
        while (ListeneintragLesen(leser, e)) {
            eintraege.emplace_back(std::string(e.MatchCode()), e.Datennummer());
        }
        return eintraege;
    }
};

TEST_F(Indexliste, SchreibtZweiZeilenJeEintragMitCrLf) {
    {
        Textschreiber liste("liste");
        ListeneintragSchreiben(liste, "Buch", 0);
        ListeneintragSchreiben(liste, "", 12);
        ListeneintragSchreiben(liste, "Minus", -1);
        liste.Schliessen();
    }
    EXPECT_EQ(test::TextLesen("liste"), "Buch\r\n0\r\n\r\n12\r\nMinus\r\n-1\r\n");
}

TEST_F(Indexliste, UeberschreibtDieAlteListeUndKuerztSieOderLegtSieNeuAn) {
    const auto schreiben = [](const std::string& text) {
        Textschreiber liste("liste", Textschreiber::Ueberschreiben{});
        liste.Schreiben(text);
        liste.Schliessen();
    };
    const auto inhalt = [](const std::string& name) {
        const test::Bytes b = test::DateiLesen(name);
        return std::string(b.begin(), b.end());
    };
    schreiben("eine lange alte Liste\r\n");
    EXPECT_EQ(inhalt("liste"), "eine lange alte Liste\r\n");
    schreiben("kurz\r\n");  // written over the old one and cut
    EXPECT_EQ(inhalt("liste"), "kurz\r\n");
    schreiben("etwas l\xE4nger\r\n");
    EXPECT_EQ(inhalt("liste"), "etwas l\xE4nger\r\n");

    // A second name of the list, a link in its place: they are left as they are, the list is
    // made anew under its own name.
    test::DateiSchreiben("fremd", {'f'});
    ASSERT_EQ(::link("liste", "zweiter"), 0);
    schreiben("neu\r\n");
    EXPECT_EQ(inhalt("liste"), "neu\r\n");
    EXPECT_EQ(inhalt("zweiter"), "etwas l\xE4nger\r\n");
    std::remove("liste");
    ASSERT_EQ(::symlink("fremd", "liste"), 0);
    schreiben("neu\r\n");
    EXPECT_EQ(inhalt("fremd"), "f");
    struct stat st {};
    ASSERT_EQ(::lstat("liste", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(inhalt("liste"), "neu\r\n");
}

TEST_F(Indexliste, MinusEinsWirdAls32BitMinusEinsGelesen) {
    const auto e = lesen("A\r\n-1\r\n");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].second, -1);
}

TEST_F(Indexliste, FuenfzigZeichenBleibenDerRestDerZeileWirdUebersprungen) {
    const std::string lang(50, 'a');
    const auto e = lesen(lang + "UEBERHANG\r\n3\r\nB\r\n4\r\n");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], std::make_pair(lang, 3));
    EXPECT_EQ(e[1], std::make_pair(std::string("B"), 4));
}

TEST_F(Indexliste, Byte26BeendetZeileUndText) {
    const auto e = lesen(
        "A\r\n1\r\nB\x1A"
        "C\r\n2\r\nD\r\n3\r\n");
    // "B" ends at the byte 26, which also ends the text: its number line is empty.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], std::make_pair(std::string("A"), 1));
    EXPECT_EQ(e[1], std::make_pair(std::string("B"), 0));
}

TEST_F(Indexliste, LetzteZeileOhneZeilenendeUndLeereListe) {
    EXPECT_TRUE(lesen("").empty());
    const auto e = lesen("A\r\n7");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].second, 7);
}

struct Zahlfall {
    const char* text;
    std::int32_t erwartet;
};

void PrintTo(const Zahlfall& f, std::ostream* os) {
    *os << f.text;
}

class Nummernzeile : public Indexliste, public ::testing::WithParamInterface<Zahlfall> {};

TEST_P(Nummernzeile, WirdIn32BitGewandelt) {
    const auto e = lesen(std::string("M\r\n") + GetParam().text + "\r\n");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].second, GetParam().erwartet);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Nummernzeile,
                         ::testing::Values(Zahlfall{"0", 0}, Zahlfall{"42", 42},
                                           Zahlfall{"  42", 42}, Zahlfall{"+5", 5},
                                           Zahlfall{"2147483647", INT32_MAX},
                                           Zahlfall{"-2147483648", INT32_MIN},
                                           // No number: the conversion gives 0.
                                           Zahlfall{"2147483648", 0}, Zahlfall{"abc", 0},
                                           Zahlfall{"12x", 0}, Zahlfall{"", 0}, Zahlfall{"-", 0}));

TEST(ZeilenAusText, GleicheRegelnImSpeicher) {
    const auto z = ZeilenAusText(std::string(60, 'x') + "\r\nzwei\r\ndrei\x1Avier", 10, 50);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0], std::string(50, 'x'));
    EXPECT_EQ(z[1], "zwei");
    EXPECT_EQ(z[2], "drei");
    EXPECT_EQ(ZeilenAusText("a\r\nb\r\nc", 2, 50).size(), 2u);
}

}  // namespace
}  // namespace folian
