// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The return dates of the borrowed books as an iCalendar file (RFC 5545) for the desktop's
// calendar: one whole-day event per book on its return date ("Rückgabe: Der Zauberberg an Anna"),
// with a reminder the day before. A book whose return date is empty or no date has no event.
// Each event's UID is made from the book's MatchCode, title, lender and date, so that a calendar
// that imports the file again replaces its events instead of doubling them.

#include <cstdint>
#include <string>
#include <string_view>

#include "search/Ausleihe.h"

namespace folian {

struct Kalenderinhalt {
    std::string text;  // UTF-8, lines ending in CR LF
    std::int64_t termine = 0;
    std::int64_t ohneDatum = 0;  // borrowed books left out: no return date to put in
};

// The calendar of the borrowed books of `u`; `zeitstempelUtc` is the moment of making it as
// iCalendar writes a time in UTC ("20260115T093000Z").
Kalenderinhalt RueckgabekalenderErstellen(const Ausleihuebersicht& u,
                                          std::string_view zeitstempelUtc);

// The current moment in that form.
std::string JetztUtc();

// Writes the calendar to `datei` (beside it first, then in its place). File errors are
// `DateiFehler`.
void RueckgabekalenderSchreiben(const std::string& datei, const Kalenderinhalt& kalender);

}  // namespace folian
