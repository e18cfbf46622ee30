// SPDX-License-Identifier: GPL-3.0-or-later
// German order and the folding of the filter: umlauts with their vowels, ß as ss, case and
// accents ignored, numbers by value, equal texts in their first order, and the order the same
// whether it is made on one thread or in parts side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "sammlung/DeutscheOrdnung.h"
#include "sammlung/Faltung.h"
#include "store/Stoerung.h"
#include "store/Windows1252.h"

namespace folian {
namespace {

std::string cp(const char* utf8) {
    return Utf8NachCp1252(utf8).text;
}

std::vector<std::string> geordnet(const std::vector<std::string>& texte, bool absteigend = false) {
    const Deutschfolge f = DeutschOrdnen(
        static_cast<std::int64_t>(texte.size()),
        [&](std::int64_t i) { return std::string_view(texte[static_cast<std::size_t>(i)]); });
    std::vector<std::string> aus;
    for (const std::int32_t i : absteigend ? f.Absteigend() : f.folge) {
        aus.push_back(Cp1252NachUtf8(texte[static_cast<std::size_t>(i)]));
    }
    return aus;
}

TEST(DeutscheOrdnung, UmlauteBeiIhrenVokalenSzAlsSsOhneGrossKlein) {
    const std::vector<std::string> texte{cp("Zebra"), cp("Öl"),      cp("Ofen"),   cp("Äpfel"),
                                         cp("Bär"),   cp("Apfel"),   cp("Straße"), cp("Strasse"),
                                         cp("Stras"), cp("über"),    cp("Ufer"),   cp("Uhr"),
                                         cp("bar"),   cp("Band 10"), cp("Band 9"), cp("")};
    // Umlauts between their vowel and the next letter, not behind z (as byte order puts them);
    // "Strasse" and "Straße" side by side; an empty text first; numbers by their value.
    EXPECT_EQ(geordnet(texte),
              (std::vector<std::string>{"", "Apfel", "Äpfel", "Band 9", "Band 10", "bar", "Bär",
                                        "Ofen", "Öl", "Stras", "Strasse", "Straße", "über", "Ufer",
                                        "Uhr", "Zebra"}));
}

TEST(DeutscheOrdnung, GleicheTexteBleibenInIhrerFolgeAuchAbsteigend) {
    const std::vector<std::string> texte{"b", "A", "a", "B", "a"};
    const Deutschfolge f = DeutschOrdnen(
        5, [&](std::int64_t i) { return std::string_view(texte[static_cast<std::size_t>(i)]); });
    EXPECT_EQ(f.folge, (std::vector<std::int32_t>{1, 2, 4, 0, 3}));
    EXPECT_EQ(f.gleichVorher, (std::vector<std::uint8_t>{0, 1, 1, 0, 1}));
    EXPECT_EQ(f.Absteigend(), (std::vector<std::int32_t>{0, 3, 1, 2, 4}));
}

TEST(DeutscheOrdnung, InTeilenNebeneinanderWieAufEinemFaden) {
    // Enough texts for parts side by side, with many equal ones, so that the merge of the
    // parts must keep equal texts in their first order.
    std::vector<std::string> texte;
    const std::vector<std::string> woerter{cp("Müller"), cp("Mueller"), cp("muller"), cp("Maier"),
                                           cp("Meier"),  cp("Öko"),     cp("oko"),    cp("Zahn")};
    for (int i = 0; i < 70000; ++i) {
        texte.push_back(woerter[static_cast<std::size_t>((i * 7919) % 8)] +
                        (i % 3 == 0 ? std::string(" ") + std::to_string(i % 50) : std::string()));
    }
    const auto text = [&](std::int64_t i) {
        return std::string_view(texte[static_cast<std::size_t>(i)]);
    };
    TeileErzwingen(1);
    const Deutschfolge einer = DeutschOrdnen(static_cast<std::int64_t>(texte.size()), text);
    TeileErzwingen(4);
    const Deutschfolge vier = DeutschOrdnen(static_cast<std::int64_t>(texte.size()), text);
    TeileErzwingen(0);
    EXPECT_EQ(einer.folge, vier.folge);
    EXPECT_EQ(einer.gleichVorher, vier.gleichVorher);
    const QCollator v = DeutscherVergleicher();
    for (std::size_t i = 1; i < vier.folge.size(); ++i) {
        const std::string& a = texte[static_cast<std::size_t>(vier.folge[i - 1])];
        const std::string& b = texte[static_cast<std::size_t>(vier.folge[i])];
        ASSERT_FALSE(DeutschVor(v, b, a)) << i;
        if (vier.gleichVorher[i]) {
            ASSERT_LT(vier.folge[i - 1], vier.folge[i]) << i;
        }
    }
}

TEST(DeutscheOrdnung, SchluesselUndVergleicherOrdnenGleich) {
    // The keys of large sorts and the collator of small ones give one order.
    const std::vector<std::string> texte{
        cp("Müller"), cp("Mueller"),   cp("muller"), cp("MÜLLER"),  cp("Muß"),   cp("Muss"),
        cp("Mus"),    cp("Ölberg"),    cp("Olberg"), cp("ölberg"),  cp("Œuvre"), cp("Oeuvre"),
        cp("Élan"),   cp("elan"),      cp("10"),     cp("9"),       cp("9a"),    cp("a-b"),
        cp("ab"),     cp("a b"),       cp("Zürich"), cp("Zuerich"), cp(""),      cp(" "),
        cp("§ 5"),    cp("\"Zitat\""), cp("Æon"),    cp("Aeon"),    cp("ß"),     cp("ss")};
    const Deutschfolge f = DeutschOrdnen(
        static_cast<std::int64_t>(texte.size()),
        [&](std::int64_t i) { return std::string_view(texte[static_cast<std::size_t>(i)]); });
    const QCollator v = DeutscherVergleicher();
    std::vector<std::int32_t> erwartet(texte.size());
    std::iota(erwartet.begin(), erwartet.end(), 0);
    std::stable_sort(erwartet.begin(), erwartet.end(), [&](std::int32_t a, std::int32_t b) {
        return DeutschVor(v, texte[static_cast<std::size_t>(a)],
                          texte[static_cast<std::size_t>(b)]);
    });
    EXPECT_EQ(f.folge, erwartet);
    for (std::size_t i = 1; i < f.folge.size(); ++i) {
        const bool gleich = !DeutschVor(v, texte[static_cast<std::size_t>(f.folge[i - 1])],
                                        texte[static_cast<std::size_t>(f.folge[i])]);
        EXPECT_EQ(f.gleichVorher[i] != 0, gleich) << i;
    }
}

TEST(Filterfaltung, KleinOhneAkzenteUmlauteAufDieVokaleSzAlsSs) {
    struct Fall {
        const char* text;
        const char* gefaltet;
    };
    const std::vector<Fall> faelle{
        {"Müller", "muller"},
        {"STRAßE", "strasse"},
        {"Ärger Öfen Übel", "arger ofen ubel"},
        {"Café Noël", "cafe noel"},
        {"Œuvre Æsop", "oeuvre aesop"},
        {"Þór", "thor"},
        {"Dvořák", ""},
        {"1984 – Orwell", "1984 – orwell"},
    };
    for (const Fall& f : faelle) {
        const Umwandlung u = Utf8NachCp1252(f.text);
        if (!u.Ok()) {
            // "ř" has no place in Windows-1252; such text never reaches a card.
            EXPECT_STREQ(f.gefaltet, "");
            continue;
        }
        EXPECT_EQ(Cp1252NachUtf8(Filterfaltung(u.text)), f.gefaltet) << f.text;
    }
}

}  // namespace
}  // namespace folian
