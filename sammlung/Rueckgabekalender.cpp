// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/Rueckgabekalender.h"

#include <cstdio>
#include <ctime>

#include "store/Textdatei.h"
#include "store/Windows1252.h"

namespace folian {

namespace {

// A TEXT value: backslash, semicolon, comma and line breaks escaped.
std::string textwert(std::string_view utf8) {
    std::string aus;
    for (const char c : utf8) {
        switch (c) {
            case '\\':
            case ';':
            case ',':
                aus.push_back('\\');
                aus.push_back(c);
                break;
            case '\n':
                aus += "\\n";
                break;
            case '\r':
                break;
            default:
                aus.push_back(c);
        }
    }
    return aus;
}

// A content line folded after at most 75 octets, never inside a UTF-8 character, and ended.
void zeile(std::string& ziel, std::string_view inhalt) {
    std::size_t laenge = 0;
    for (std::size_t i = 0; i < inhalt.size();) {
        std::size_t zeichen = 1;
        const auto b = static_cast<unsigned char>(inhalt[i]);
        if (b >= 0xF0) {
            zeichen = 4;
        } else if (b >= 0xE0) {
            zeichen = 3;
        } else if (b >= 0xC0) {
            zeichen = 2;
        }
        if (laenge + zeichen > 75) {
            ziel += "\r\n ";
            laenge = 1;
        }
        ziel.append(inhalt.substr(i, zeichen));
        laenge += zeichen;
        i += zeichen;
    }
    ziel += "\r\n";
}

std::string datumWert(const Datum& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.jahr, d.monat, d.tag);
    return text;
}

// FNV-1a over the parts, each followed by a zero byte.
std::uint64_t fingerabdruck(std::initializer_list<std::string_view> teile) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const std::string_view t : teile) {
        for (const char c : t) {
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
        h = (h ^ 0U) * 1099511628211ULL;
    }
    return h;
}

}  // namespace

Kalenderinhalt RueckgabekalenderErstellen(const Ausleihuebersicht& u,
                                          std::string_view zeitstempelUtc) {
    Kalenderinhalt k;
    std::string& t = k.text;
    zeile(t, "BEGIN:VCALENDAR");
    zeile(t, "VERSION:2.0");
    zeile(t, "PRODID:-//Folian//Folian 2.0//DE");
    zeile(t, "CALSCALE:GREGORIAN");
    zeile(t, "METHOD:PUBLISH");
    zeile(t,
          "X-WR-CALNAME:R\xC3\xBC"
          "ckgabetermine");
    for (const Ausleiheintrag& e : u.geliehen) {
        if (!e.datum) {
            ++k.ohneDatum;
            continue;
        }
        ++k.termine;
        const std::string titel = Cp1252NachUtf8(e.titel.empty() ? e.matchCode : e.titel);
        const std::string person = Cp1252NachUtf8(e.person);
        char uid[64];
        std::snprintf(uid, sizeof uid, "%016llx-%s@folian",
                      static_cast<unsigned long long>(
                          fingerabdruck({e.matchCode, e.titel, e.person, DatumIso(*e.datum)})),
                      datumWert(*e.datum).c_str());
        zeile(t, "BEGIN:VEVENT");
        zeile(t, std::string("UID:") + uid);
        zeile(t, std::string("DTSTAMP:") + std::string(zeitstempelUtc));
        zeile(t, "DTSTART;VALUE=DATE:" + datumWert(*e.datum));
        zeile(t, "DTEND;VALUE=DATE:" + datumWert(TageSpaeter(*e.datum, 1)));
        zeile(t, "SUMMARY:" + textwert("R\xC3\xBC"
                                       "ckgabe: " +
                                       titel + " an " + person));
        std::string beschreibung = "Geliehen von " + person +
                                   ", zur\xC3\xBC"
                                   "ckzugeben bis " +
                                   DatumAlsText(*e.datum) +
                                   ".\nMatchCode: " + Cp1252NachUtf8(e.matchCode);
        if (!e.autor.empty()) {
            beschreibung += "\nAutor: " + Cp1252NachUtf8(e.autor);
        }
        zeile(t, "DESCRIPTION:" + textwert(beschreibung));
        zeile(t, "TRANSP:TRANSPARENT");
        zeile(t, "BEGIN:VALARM");
        zeile(t, "ACTION:DISPLAY");
        zeile(t, "TRIGGER:-P1D");
        zeile(t, "DESCRIPTION:" + textwert("Morgen zur\xC3\xBC"
                                           "ckgeben: " +
                                           titel));
        zeile(t, "END:VALARM");
        zeile(t, "END:VEVENT");
    }
    zeile(t, "END:VCALENDAR");
    return k;
}

std::string JetztUtc() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&jetzt, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

void RueckgabekalenderSchreiben(const std::string& datei, const Kalenderinhalt& kalender) {
    Textschreiber schreiber(datei, true);
    schreiber.Schreiben(kalender.text);
    schreiber.Schliessen();
}

}  // namespace folian
