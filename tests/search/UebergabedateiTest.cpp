// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over file "vemo.ueb": what each writer leaves, how the action is taken back, and the
// life cycle of one mark by search in each way the two dialogs can end.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "search/Markierung.h"
#include "search/Uebergabedatei.h"
#include "store/Dateinamen.h"
#include "store/TKartei.h"
#include "tests/search/Suchkartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"

namespace folian {
namespace {

const std::string ueb = "vemo.ueb";

class UebergabedateiTest : public testing::Test {
  protected:
    test::Arbeitsverzeichnis verzeichnis;
};

TEST_F(UebergabedateiTest, SuchwortIstEineZeileWieGetippt) {
    SuchwortUebergeben("  M\xFCller ");
    EXPECT_EQ(test::TextLesen(ueb), "  M\xFCller \r\n");
    SuchwortUebergeben("");  // created anew: nothing of the longer line is left
    EXPECT_EQ(test::TextLesen(ueb), "\r\n");
    SuchwortUebergeben(std::string(300, 'w'));
    EXPECT_EQ(test::TextLesen(ueb), std::string(255, 'w') + "\r\n");
}

TEST_F(UebergabedateiTest, AktionIstEineZeile) {
    MarkieraktionUebergeben(Markieraktionen::Invertieren);
    EXPECT_EQ(test::TextLesen(ueb), "2\r\n");
}

TEST_F(UebergabedateiTest, DieDateiFolgtDemArbeitsverzeichnis) {
    std::filesystem::create_directory("unter");
    std::filesystem::current_path("unter");
    MarkieraktionUebergeben(Markieraktionen::Entfernen);
    std::filesystem::current_path("..");
    EXPECT_FALSE(test::DateiExistiert(ueb));
    EXPECT_EQ(test::TextLesen("unter/vemo.ueb"), "3\r\n");
}

struct Lesefall {
    const char* name;
    std::string inhalt;
    Markieraktion aktion;
};

// Test names instead of bytes in failure messages.
void PrintTo(const Lesefall& f, std::ostream* os) {
    *os << f.name;
}

class AktionLesen : public UebergabedateiTest, public testing::WithParamInterface<Lesefall> {};

TEST_P(AktionLesen, ErsteZeileAlsZahlUndDateiWeg) {
    test::DateiSchreiben(ueb, test::Bytes(GetParam().inhalt.begin(), GetParam().inhalt.end()));
    EXPECT_EQ(MarkieraktionAbholen(), GetParam().aktion);
    EXPECT_FALSE(test::DateiExistiert(ueb));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, AktionLesen,
    testing::Values(Lesefall{"Eins", "1\r\n", 1}, Lesefall{"Drei", "3\r\n", 3},
                    Lesefall{"FuehrendeLeerzeichen", "   2\r\n", 2},
                    Lesefall{"NurErsteZeile", "3\r\n1\r\n", 3}, Lesefall{"OhneZeilenende", "2", 2},
                    Lesefall{"LeereDatei", "", 0}, Lesefall{"LeereZeile", "\r\n", 0},
                    Lesefall{"Suchwort", "Goethe\r\n", 0}, Lesefall{"ZahlMitRest", "2b\r\n", 0},
                    Lesefall{"FolgendesLeerzeichen", "2 \r\n", 0},
                    Lesefall{"UeberSechzehnBit", "65537\r\n", 0},
                    Lesefall{"Negativ", "-2\r\n", -2}),
    [](const testing::TestParamInfo<Lesefall>& info) { return std::string(info.param.name); });

TEST_F(UebergabedateiTest, OhneDateiKeineAktion) {
    EXPECT_EQ(MarkieraktionAbholen(), std::nullopt);
    UebergabedateiLoeschen();  // nothing to erase is no error
    EXPECT_FALSE(test::DateiExistiert(ueb));
}

// One mark by search as the command runs it, driven through the core: the marking dialog's way
// of ending, the command taking the action, the search-word dialog's way of ending, the pass.
class Lebenslauf : public UebergabedateiTest {
  protected:
    Lebenslauf() : k(test::SuchkarteiSchreiben(verzeichnis.Datei("BUECHER"))) {
        kartei.DateienSetzen(NamenAusDatendatei(k.krt()));
        datenVorher = test::DateiLesen(k.krt());
    }

    // The command after the marking dialog has closed: none when it ends there.
    std::optional<Markieraktion> aktionHolen() { return MarkieraktionAbholen(); }

    void passMit(Markieraktion aktion, const std::string& wort) {
        NachSuchwortMarkieren(kartei, Suchwort(Suchfeld::Autor, wort), aktion);
    }

    test::Kartendatei k;
    TKartei kartei;
    test::Bytes datenVorher;
};

TEST_F(Lebenslauf, AbbruchImMarkierdialogLaesstKeineDatei) {
    SuchwortUebergeben("Goethe");  // left by an earlier search
    UebergabedateiLoeschen();      // CancelBtnClick
    EXPECT_FALSE(test::DateiExistiert(ueb));
    EXPECT_EQ(aktionHolen(), std::nullopt);  // the command ends
    EXPECT_EQ(test::DateiLesen(k.krt()), datenVorher);
}

TEST_F(Lebenslauf, OkUndDannAbbruchImSuchwortdialogLaesstKeineDatei) {
    MarkieraktionUebergeben(Markieraktionen::Entfernen);
    EXPECT_EQ(aktionHolen(), Markieraktionen::Entfernen);
    // The search-word dialog's Cancel writes nothing; the empty word ends the command.
    EXPECT_FALSE(test::DateiExistiert(ueb));
    EXPECT_EQ(test::DateiLesen(k.krt()), datenVorher);
}

TEST_F(Lebenslauf, OkInBeidenLaesstDasSuchwort) {
    MarkieraktionUebergeben(Markieraktionen::Entfernen);
    const auto aktion = aktionHolen();
    ASSERT_EQ(aktion, Markieraktionen::Entfernen);
    SuchwortUebergeben("goethe");  // OKBtnClick of the search-word dialog
    passMit(*aktion, "goethe");
    EXPECT_EQ(test::TextLesen(ueb), "goethe\r\n");
    std::vector<std::uint16_t> marken(test::SuchkarteiAnzahl, 0);  // 3 and 6 unmarked now
    EXPECT_EQ(test::DateiLesen(k.krt()), test::SuchkarteiDaten(marken));
}

TEST_F(Lebenslauf, SchliessfeldDesMarkierdialogsLiestDasAlteSuchwortAlsNull) {
    // The close box runs neither handler: the search word of an earlier search stays and is read
    // as the action; it is no number, so the pass changes no mark.
    SuchwortUebergeben("Goethe");
    const auto aktion = aktionHolen();
    ASSERT_EQ(aktion, Markieraktion{0});
    EXPECT_FALSE(test::DateiExistiert(ueb));
    SuchwortUebergeben("goethe");
    passMit(*aktion, "goethe");
    EXPECT_EQ(test::DateiLesen(k.krt()), datenVorher);
    EXPECT_EQ(test::TextLesen(ueb), "goethe\r\n");
}

TEST_F(Lebenslauf, SchliessfeldOhneDateiEndetDenBefehl) {
    EXPECT_EQ(aktionHolen(), std::nullopt);
}

}  // namespace
}  // namespace folian
