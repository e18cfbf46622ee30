// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calendar dialog's label and the German names its month calendar shows.

#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace folian {

inline constexpr std::array<std::string_view, 12> Monatsnamen{
    "Januar", "Februar", "M\u00E4rz", "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember",
};

// Short day names, Sunday first (at Qt's day number modulo 7).
inline constexpr std::array<std::string_view, 7> KurzeTagesnamen{
    "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa",
};

inline constexpr std::string_view KalenderTitel = "Kalender";

// The month name (1 to 12); empty for another number.
std::string_view Monatsname(unsigned monat);

// The label for a date: its month name, a blank and the last two digits of its year, such as
// "Dezember 95" for 24 December 1995. Month and year come from the date itself, so the label does
// not depend on how the system writes dates.
std::string KalenderUeberschrift(std::chrono::year_month_day datum);

}  // namespace folian
