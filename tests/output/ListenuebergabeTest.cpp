// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over file "vemo.lis" between the list window and the list command: its bytes, the
// missing file as "no choice", and a damaged line.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "output/Listenuebergabe.h"
#include "store/DateiFehler.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

// Passes a chosen number through "vemo.lis" in both directions and looks at the file after each
// step. AuswahlUebergeben writes the file; AuswahlAbholen reads it and also removes it, so a
// choice can be collected once. The raw bytes are checked between the two calls, because
// afterwards the file is gone.
class ListenuebergabeTest : public ::testing::Test {
  protected:
    test::Arbeitsverzeichnis verzeichnis;
};

TEST_F(ListenuebergabeTest, EineDezimalzeileMitCrLfUndZurueck) {
    struct Fall {
        std::int32_t auswahl;
        const char* bytes;
    };
    // Both -1 and 0 are ordinary values that must come back as such, distinct from the empty
    // optional that stands for a missing file.
    for (const Fall f :
         {Fall{4, "4\r\n"}, Fall{-1, "-1\r\n"}, Fall{0, "0\r\n"}, Fall{299999, "299999\r\n"}}) {
        AuswahlUebergeben(f.auswahl);
        EXPECT_EQ(test::TextLesen("vemo.lis"), f.bytes);
        EXPECT_EQ(AuswahlAbholen(), std::optional<std::int32_t>(f.auswahl));
        EXPECT_FALSE(test::DateiExistiert("vemo.lis")) << "nach dem Abholen gelöscht";
    }
}

TEST_F(ListenuebergabeTest, NeuesSchreibenErsetztDieAlteDatei) {
    // The old file is ten bytes long and the new text three, so a write that did not truncate
    // would leave old digits behind.
    test::DateiSchreiben("vemo.lis", {'1', '2', '3', '4', '5', '\r', '\n', '9', '\r', '\n'});
    AuswahlUebergeben(7);
    EXPECT_EQ(test::TextLesen("vemo.lis"), "7\r\n");
}

TEST_F(ListenuebergabeTest, FehlendeDateiIstKeineWahl) {
    EXPECT_EQ(AuswahlAbholen(), std::nullopt);
    EXPECT_NO_THROW(ListenuebergabeLoeschen());
}

TEST_F(ListenuebergabeTest, LoeschenEntferntUebriggebliebeneDatei) {
    AuswahlUebergeben(3);
    ListenuebergabeLoeschen();
    EXPECT_FALSE(test::DateiExistiert("vemo.lis"));
    EXPECT_EQ(AuswahlAbholen(), std::nullopt);
}

TEST_F(ListenuebergabeTest, KeineZahlIstFehler106UndDieDateiIstWeg) {
    // No digits, an empty line, a number above the 32-bit maximum of 2147483647, and a digit
    // followed by a letter.
    for (const char* zeile : {"abc\r\n", "\r\n", "99999999999\r\n", "4x\r\n"}) {
        const std::string text = zeile;
        test::DateiSchreiben("vemo.lis", test::Bytes(text.begin(), text.end()));
        try {
            AuswahlAbholen();
            // Without this line a call that throws nothing would pass unnoticed.
            ADD_FAILURE() << "kein Fehler bei \"" << text << "\"";
        } catch (const DateiFehler& f) {
            EXPECT_EQ(f.Code(), Fehlercode::UngueltigeZahl);
        }
        // The file is removed on failure too, so a damaged line cannot fail a second pickup.
        EXPECT_FALSE(test::DateiExistiert("vemo.lis"));
    }
}

}  // namespace
}  // namespace folian
