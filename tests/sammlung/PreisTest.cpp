// SPDX-License-Identifier: GPL-3.0-or-later
// Prices as collectors type them: the currency in front, behind or none, comma or point, thousands
// separators, "5,-"; what is no price is never guessed; DM converted at 1.95583 per euro and
// rounded once per sum.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sammlung/Preis.h"
#include "store/Windows1252.h"

namespace folian {
namespace {

TEST(Preis, SoWieSammlerTippen) {
    struct Fall {
        const char* text;
        std::int64_t cent;
        std::optional<Waehrung> waehrung;
    };
    const std::vector<Fall> faelle{
        {"DM 9,00", 900, Waehrung::DM},
        {"9,00 DM", 900, Waehrung::DM},
        {"9,00DM", 900, Waehrung::DM},
        {"dm 3", 300, Waehrung::DM},
        {"DEM 12,5", 1250, Waehrung::DM},
        {"12,80 D-Mark", 1280, Waehrung::DM},
        {"19,90 €", 1990, Waehrung::Euro},
        {"€19,90", 1990, Waehrung::Euro},
        {"EUR 5", 500, Waehrung::Euro},
        {"3,10 Euro", 310, Waehrung::Euro},
        {"  24,95 EUR  ", 2495, Waehrung::Euro},
        {"5,-", 500, std::nullopt},
        {"5,--", 500, std::nullopt},
        {"5.-", 500, std::nullopt},
        {"5,– €", 500, Waehrung::Euro},
        {"12.50", 1250, std::nullopt},
        {"12,5", 1250, std::nullopt},
        {"1.234,56 €", 123456, Waehrung::Euro},
        {"1,234.56", 123456, std::nullopt},
        {"1.234", 123400, std::nullopt},
        {"1.234.567", 123456700, std::nullopt},
        {"1.234,-", 123400, std::nullopt},
        {"0,99", 99, std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto p = PreisLesen(Utf8NachCp1252(f.text).text);
        ASSERT_TRUE(p) << f.text;
        EXPECT_EQ(p->cent, f.cent) << f.text;
        EXPECT_EQ(p->waehrung, f.waehrung) << f.text;
    }
}

TEST(Preis, WasKeinPreisIstWirdNieGeraten) {
    for (const char* text : {"ca. 20", "20 DM + Porto", "12 sFr", "9,999", "1.23.4", "1.2345",
                             "geschenkt", "DM", "€", "-5", "5,---", "1..2", ",50", "12,", "DM DM 5",
                             "5 DM €", "12 34", "1,234,56", "99999999999999999"}) {
        EXPECT_FALSE(PreisLesen(Utf8NachCp1252(text).text)) << text;
    }
    EXPECT_FALSE(PreisLesen("   "));
    EXPECT_TRUE(IstLeer("   "));
    EXPECT_FALSE(IstLeer(" 0 "));
}

TEST(Preis, DmZumFestenKursUndEinmalGerundet) {
    Betrag b;
    // Three prices of 1 DM: each alone would round to 0,51 €, the sum is 1,53 €.
    for (int i = 0; i < 3; ++i) {
        b.Dazu(*PreisLesen("1 DM"), Waehrung::Euro);
    }
    b.Dazu(*PreisLesen("2,50"), Waehrung::Euro);  // no currency: as the caller says
    b.Dazu(*PreisLesen("19,56 DM"), Waehrung::Euro);
    EXPECT_EQ(b.dmCent, 2256);
    EXPECT_EQ(b.euroCent, 250);
    // 22,56 DM are 11,5347... €.
    EXPECT_EQ(b.InEuroCent(), 250 + 1153);
    Betrag dm;
    dm.Dazu(*PreisLesen("7,50"), Waehrung::DM);
    EXPECT_EQ(dm.InEuroCent(), 383);  // 3,8347 €
    EXPECT_EQ(EuroText(123456789), "1.234.567,89 €");
    EXPECT_EQ(EuroText(5), "0,05 €");
    EXPECT_EQ(EuroZahl(123456), "1234.56");
}

}  // namespace
}  // namespace folian
