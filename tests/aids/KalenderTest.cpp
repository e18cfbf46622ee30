// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Kalender.h"

#include <gtest/gtest.h>

namespace folian {
namespace {

using namespace std::chrono;

TEST(Kalender, UeberschriftAusMonatUndJahrDesDatums) {
    const std::pair<year_month_day, const char*> faelle[] = {
        {1995y / December / 24, "Dezember 95"}, {2005y / March / 1, "M\xC3\xA4rz 05"},
        {2000y / January / 31, "Januar 00"},    {1999y / July / 4, "Juli 99"},
        {2024y / February / 29, "Februar 24"},  {2026y / October / 9, "Oktober 26"},
    };
    for (const auto& [datum, erwartet] : faelle) {
        EXPECT_EQ(KalenderUeberschrift(datum), erwartet);
    }
}

TEST(Kalender, AlleMonatsnamen) {
    const char* namen[] = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                           "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
    for (unsigned m = 1; m <= 12; ++m) {
        EXPECT_EQ(Monatsname(m), namen[m - 1]);
        EXPECT_EQ(KalenderUeberschrift(year{2001} / month{m} / 1),
                  std::string(namen[m - 1]) + " 01");
    }
    EXPECT_TRUE(Monatsname(0).empty());
    EXPECT_TRUE(Monatsname(13).empty());
}

TEST(Kalender, KurznamenNachQtsTagesnummerVomSonntagAn) {
    EXPECT_EQ(KurzeTagesnamen.front(), "So");
    EXPECT_EQ(KurzeTagesnamen[1], "Mo");
    EXPECT_EQ(KurzeTagesnamen.back(), "Sa");
}

}  // namespace
}  // namespace folian
