// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar of return dates, byte for byte: the frame, one whole-day event with a reminder per
// readable return date, TEXT values escaped, long lines folded without splitting a character,
// and UIDs that stay the same for the same loan.

#include <gtest/gtest.h>

#include <string>

#include "sammlung/Rueckgabekalender.h"

namespace folian {
namespace {

Ausleiheintrag geliehen(std::string titel, std::string person, std::optional<Datum> datum) {
    Ausleiheintrag e;
    e.matchCode = "MC";
    e.titel = std::move(titel);
    e.person = std::move(person);
    e.datum = datum;
    return e;
}

TEST(Rueckgabekalender, TermineByteFuerByte) {
    Ausleihuebersicht u;
    u.geliehen.push_back(geliehen("Krieg, Frieden; und \\\\ mehr", "Anna", Datum{2026, 12, 31}));
    u.geliehen.push_back(geliehen("ohne", "Max", std::nullopt));
    const Kalenderinhalt k = RueckgabekalenderErstellen(u, "20261201T080000Z");
    EXPECT_EQ(k.termine, 1);
    EXPECT_EQ(k.ohneDatum, 1);
    const std::string uid = k.text.substr(k.text.find("UID:") + 4, 16);
    EXPECT_EQ(k.text,
              "BEGIN:VCALENDAR\r\n"
              "VERSION:2.0\r\n"
              "PRODID:-//Folian//Folian 2.0//DE\r\n"
              "CALSCALE:GREGORIAN\r\n"
              "METHOD:PUBLISH\r\n"
              "X-WR-CALNAME:Rückgabetermine\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:" +
                  uid +
                  "-20261231@folian\r\n"
                  "DTSTAMP:20261201T080000Z\r\n"
                  "DTSTART;VALUE=DATE:20261231\r\n"
                  "DTEND;VALUE=DATE:20270101\r\n"
                  "SUMMARY:Rückgabe: Krieg\\, Frieden\\; und \\\\\\\\ mehr an Anna\r\n"
                  "DESCRIPTION:Geliehen von Anna\\, zurückzugeben bis 31.12.2026.\\nMatchCode: \r\n"
                  " MC\r\n"
                  "TRANSP:TRANSPARENT\r\n"
                  "BEGIN:VALARM\r\n"
                  "ACTION:DISPLAY\r\n"
                  "TRIGGER:-P1D\r\n"
                  "DESCRIPTION:Morgen zurückgeben: Krieg\\, Frieden\\; und \\\\\\\\ mehr\r\n"
                  "END:VALARM\r\n"
                  "END:VEVENT\r\n"
                  "END:VCALENDAR\r\n");
    // The same loan, made again later, keeps its UID; another lender gives another one.
    const Kalenderinhalt spaeter = RueckgabekalenderErstellen(u, "20270101T000000Z");
    EXPECT_EQ(spaeter.text.substr(spaeter.text.find("UID:") + 4, 16), uid);
    u.geliehen[0].person = "Berta";
    const Kalenderinhalt anders = RueckgabekalenderErstellen(u, "20261201T080000Z");
    EXPECT_NE(anders.text.substr(anders.text.find("UID:") + 4, 16), uid);
}

TEST(Rueckgabekalender, LangeZeilenWerdenZwischenZeichenGefaltet) {
    Ausleihuebersicht u;
    // 70 umlauts: 140 octets of UTF-8 in the summary.
    u.geliehen.push_back(geliehen(std::string(70, '\xE4'), "Ida", Datum{2027, 1, 5}));
    const Kalenderinhalt k = RueckgabekalenderErstellen(u, "20261201T080000Z");
    std::size_t anfang = 0;
    while (anfang < k.text.size()) {
        const std::size_t ende = k.text.find("\r\n", anfang);
        const std::string zeile = k.text.substr(anfang, ende - anfang);
        EXPECT_LE(zeile.size(), 75u);
        // No line begins or ends inside a two-byte character.
        if (!zeile.empty()) {
            EXPECT_NE(static_cast<unsigned char>(zeile.back()), 0xC3u) << zeile;
        }
        anfang = ende + 2;
    }
    EXPECT_NE(k.text.find("\r\n \xC3\xA4"), std::string::npos);
}

}  // namespace
}  // namespace folian
