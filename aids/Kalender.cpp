// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/Kalender.h"

namespace folian {

// Builds the calendar label from a date's own fields, looking the month name up by a range-checked
// index.
std::string_view Monatsname(unsigned monat) {
    if (monat < 1 || monat > Monatsnamen.size()) {
        return {};
    }
    return Monatsnamen[monat - 1];
}

std::string KalenderUeberschrift(std::chrono::year_month_day datum) {
    const int jahr = static_cast<int>(datum.year());
    // The remainder is negative for years below 0, so adding 100 keeps both digits valid: -5 gives
    // 95.
    const int zweistellig = ((jahr % 100) + 100) % 100;
    std::string text(Monatsname(static_cast<unsigned>(datum.month())));
    text.push_back(' ');
    text.push_back(static_cast<char>('0' + zweistellig / 10));
    text.push_back(static_cast<char>('0' + zweistellig % 10));
    return text;
}

}  // namespace folian
