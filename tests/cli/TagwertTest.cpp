// SPDX-License-Identifier: GPL-3.0-or-later
// A tag value below -1 is damage for every command: none takes it for a card count (an export
// of "-1 Karten", a search with "0 Treffer"), every one refuses with the damage message, and
// none changes a byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "output/Drucken.h"
#include "output/Listenzeilen.h"
#include "store/DateiFehler.h"
#include "store/TKartei.h"
#include "tests/cli/KarteiLauf.h"
#include "tests/testhilfe/AufzeichnendesGeraet.h"

namespace folian::test {
namespace {

using ::testing::HasSubstr;

// Puts a tag value below -1 on a card file and sends it through two entrances: the subcommands,
// judged by exit code, output and bytes on disk, and the store and output functions called
// directly, judged by the DateiFehler they throw. The tag holds the number of cards minus one, so
// 2 means three cards, -1 means none, and anything lower has no meaning. Both tests build their
// files through the fixture's kartei(), once for each parameter.
struct Tagfall {
    std::int32_t tagWert;
    bool mitKarten;  // three cards in index and data file, or none at all
};

void PrintTo(const Tagfall& f, std::ostream* os) {
    *os << "Tagwert " << f.tagWert << (f.mitKarten ? ", drei Karten" : ", leer");
}

class TagwertUnterMinusEins : public KarteiTest, public ::testing::WithParamInterface<Tagfall> {
  protected:
    // EinfacheKartei writes a whole card file first and then only the tag is overwritten, so the
    // tag value is the sole damage that a command can meet. The same holds for the empty card
    // file, which gets the value directly.
    Kartendatei kartei() const {
        const Tagfall& f = GetParam();
        if (f.mitKarten) {
            Kartendatei k = EinfacheKartei("K", {"A", "B", "C"});
            DateiSchreiben(k.tag(), Tagsatz(f.tagWert));
            return k;
        }
        return KarteiSchreiben("K", {}, {}, f.tagWert);
    }
};

TEST_P(TagwertUnterMinusEins, JederBefehlDerToolsMeldetDieKarteiAlsBeschaedigt) {
    const Kartendatei k = kartei();
    const Dateistand vorher = StandLesen(k);
    const std::vector<std::vector<std::string>> befehle = {
        {"export", k.krt(), "x.asc", "--trenner", "tab"},
        {"export", k.krt(), "x.asc", "--trenner", "komma", "--rfc4180"},
        {"suche", k.krt(), "a"},
        {"suche", k.krt(), "a", "--json"},
        {"zeigen", k.krt()},
        {"zeigen", k.krt(), "--json"},
        {"hinzufuegen", k.krt(), "MatchCode=Neu"},
        {"kompaktieren", k.krt()},
        {"ausleihen", k.krt()},
        {"ausleihen", k.krt(), "--json", "--ueberfaellig"},
    };
    // All commands run on the same files, so the bytes are compared after each one; a change would
    // otherwise pass to the next command and blur which one made it.
    for (const auto& argumente : befehle) {
        const Lauf l = Kartei(argumente);
        EXPECT_EQ(l.code, 3) << argumente[0] << ": " << l.aus;
        EXPECT_THAT(l.fehler, HasSubstr("Tagwert " + std::to_string(GetParam().tagWert)))
            << argumente[0];
        EXPECT_EQ(l.aus, "") << argumente[0];
        EXPECT_FALSE(DateiExistiert("x.asc")) << argumente[0];
        EXPECT_EQ(StandLesen(k), vorher) << argumente[0];
    }
    // Checking stands apart from the list above: damage is its result, reported on standard output
    // with code 1, not a file error with code 3.
    const Lauf pruefung = Kartei({"pruefen", k.krt()});
    EXPECT_EQ(pruefung.code, 1);
    EXPECT_THAT(pruefung.aus, HasSubstr("kleiner als -1"));
}

TEST_P(TagwertUnterMinusEins, DasKartenfensterDieListeUndDasDruckenLehnenSieAb) {
    const Kartendatei k = kartei();
    const Kartendateien namen{k.krt(), k.idx(), k.tag()};
    // From here on this object hides the fixture's method of the same name, so the files have to
    // be written before it.
    TKartei kartei;
    kartei.DateienSetzen(namen);
    AufzeichnendesGeraet drucker;
    const std::vector<std::pair<const char*, std::function<void()>>> vorgaenge = {
        {"TagLesen", [&] { kartei.TagLesen(); }},
        {"Liste", [&] { ListeLesen(namen, 1); }},
        {"Liste drucken", [&] { DruckeListe(namen, 1, false, drucker); }},
        {"Alle Karten drucken", [&] { DruckeAlleKarten(namen, drucker); }},
    };
    for (const auto& [name, vorgang] : vorgaenge) {
        try {
            vorgang();
            ADD_FAILURE() << name << " hat die Kartei gelesen";
        } catch (const DateiFehler& f) {
            EXPECT_EQ(f.Code(), Fehlercode::KarteiBeschaedigt) << name;
            EXPECT_THAT(f.Meldung(), HasSubstr("kartei pruefen")) << name;
        }
    }
    // The refusal comes before any print job is begun, so not even an empty one reaches the
    // device.
    EXPECT_TRUE(drucker.Auftraege().empty());
}

INSTANTIATE_TEST_SUITE_P(Faelle, TagwertUnterMinusEins,
                         ::testing::Values(Tagfall{-2, false}, Tagfall{-2, true}, Tagfall{-7, true},
                                           Tagfall{INT32_MIN, false}));

}  // namespace
}  // namespace folian::test
