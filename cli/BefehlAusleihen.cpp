// SPDX-License-Identifier: GPL-3.0-or-later
// kartei ausleihen DATEI.KRT [--ueberfaellig] [--stichtag TT.MM.JJJJ] [--wochen N] [--json]
// [--ics DATEI]: the cards lent out and borrowed, sorted by date, or only the overdue ones; the
// return dates as a calendar file.

#include <string>
#include <string_view>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "sammlung/Ausleihfrist.h"
#include "sammlung/Ausleihlauf.h"
#include "sammlung/Rueckgabekalender.h"
#include "search/Ausleihe.h"
#include "store/Textdatei.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Listet die verliehenen Karten (\"Verliehen an\" ausgefüllt) und die geliehenen Karten\n"
    "(\"Geliehen von\" ausgefüllt), jede mit Position (gezählt ab 1), MatchCode, Titel, der\n"
    "Person und dem Datumsfeld: bei verliehenen \"Verliehen am\", bei geliehenen\n"
    "\"Rückgabetermin\". Jede Liste ist nach diesem Datum geordnet, das früheste zuerst;\n"
    "Karten, deren Datumsfeld leer ist (\"ohne Datum\") oder kein Datum enthält (\"kein\n"
    "Datum\"), folgen in der Reihenfolge des Index. Eine geliehene Karte, deren\n"
    "Rückgabetermin vor dem Stichtag liegt, ist \"überfällig\"; eine verliehene Karte, deren\n"
    "\"Verliehen am\" mindestens --wochen Wochen (Vorgabe: die Einstellung\n"
    "des Fensters, sonst 8) vor dem Stichtag liegt, ist \"lange weg\". Die Kartei wird nur\n"
    "gelesen.\n"
    "\n"
    "Ein Datum wird nur in den Formen TT.MM.JJJJ, TT.MM.JJ und T.M.JJ gelesen (Tag und\n"
    "Monat mit einer oder zwei Ziffern, das Jahr mit vier oder zwei, Leerzeichen davor und\n"
    "dahinter erlaubt); alles andere (\"bald\", \"1.2.\", \"31.4.26\") ist kein Datum und wird\n"
    "nie erraten. Ein zweistelliges Jahr ist das Jahr mit diesen Endziffern von 80 Jahren\n"
    "vor bis 19 Jahre nach dem Jahr des Stichtags (mit 2026: 46 ist 1946, 45 ist 2045).\n"
    "\n"
    "Ausgabe: eine Zeile \"Stichtag: TT.MM.JJJJ\", dann die Abschnitte \"Verliehen (N):\" und\n"
    "\"Geliehen (N):\" mit einer Zeile je Karte, etwa\n"
    "  01.02.2026  Position 3 | Faust | Faust I | an Otto | am 1.2.26 | lange weg\n"
    "  15.12.2026  Position 5 | Zauberberg | Der Zauberberg | von Anna | bis 15.12.26 | "
    "überfällig\n"
    "(vorne das gelesene Datum, \"kein Datum\" oder \"ohne Datum\"; Steuerzeichen wie bei\n"
    "\"kartei zeigen\" maskiert), \"  keine\" für einen leeren Abschnitt.\n"
    "\n"
    "Optionen:\n"
    "  --ueberfaellig         nur die überfälligen geliehenen Karten, im Abschnitt\n"
    "                         \"Überfällig (N):\". Geliehene Karten ohne Rückgabetermin oder\n"
    "                         mit einem, der kein Datum ist, nennt ein Hinweis auf der\n"
    "                         Fehlerausgabe mit ihrer Zahl.\n"
    "  --stichtag TT.MM.JJJJ  der Tag, an dem gemessen wird (Vorgabe: heute); dieselben\n"
    "                         Formen wie oben\n"
    "  --wochen N             nach wie vielen Wochen eine verliehene Karte \"lange weg\" ist\n"
    "                         (1 bis 520, Vorgabe: die Einstellung, sonst 8)\n"
    "  --ics DATEI            schreibt außerdem die Rückgabetermine aller geliehenen Karten als\n"
    "                         iCalendar-Datei (.ics) für den Kalender des Desktops: je Karte\n"
    "                         ein ganztägiger Termin am Rückgabetag mit einer Erinnerung am\n"
    "                         Tag davor; Karten ohne lesbaren Rückgabetermin fehlen darin. Ein\n"
    "                         Hinweis auf der Fehlerausgabe nennt die Zahl der Termine.\n"
    "  --json                 statt der Zeilen ein JSON-Objekt: \"Stichtag\" (JJJJ-MM-TT),\n"
    "                         \"Verliehen\" (fehlt mit --ueberfaellig) und \"Geliehen\", Felder\n"
    "                         von Objekten mit \"Position\", \"MatchCode\", \"Titel\", \"Verlan\"\n"
    "                         und \"Verlam\" bzw. \"Gelvon\" und \"Rueck\" (wie gespeichert),\n"
    "                         \"Datum\" (JJJJ-MM-TT oder null) und bei verliehenen\n"
    "                         \"LangeWeg\", bei geliehenen \"Ueberfaellig\" (true oder false).\n";

std::string text(const std::string& cp1252) {
    return WertMaskieren(Cp1252NachUtf8(cp1252));
}

std::string json(const std::string& cp1252) {
    return JsonText(Cp1252NachUtf8(cp1252));
}

std::string datumsspalte(const Ausleiheintrag& e) {
    if (e.datum) {
        return DatumAlsText(*e.datum);
    }
    return e.datumstext.find_first_not_of(' ') == std::string::npos ? "ohne Datum" : "kein Datum";
}

void abschnittSchreiben(std::ostream& aus, std::string_view titel,
                        const std::vector<Ausleiheintrag>& liste, bool verliehen) {
    std::string zeilen = std::string(titel) + " (" + std::to_string(liste.size()) + "):\n";
    if (liste.empty()) {
        zeilen += "  keine\n";
    }
    for (const Ausleiheintrag& e : liste) {
        zeilen += "  " + datumsspalte(e) + "  Position " +
                  std::to_string(static_cast<std::int64_t>(e.position) + 1) + " | " +
                  text(e.matchCode) + " | " + text(e.titel) + (verliehen ? " | an " : " | von ") +
                  text(e.person) + (verliehen ? " | am " : " | bis ") + text(e.datumstext) +
                  (e.ueberfaellig ? " | überfällig" : "") + (e.langeWeg ? " | lange weg" : "") +
                  "\n";
    }
    aus << zeilen;
}

void jsonListeSchreiben(std::string& aus, std::string_view name,
                        const std::vector<Ausleiheintrag>& liste, bool verliehen) {
    aus += ",\n  \"" + std::string(name) + "\": [";
    bool erste = true;
    for (const Ausleiheintrag& e : liste) {
        aus += erste ? "\n    {" : ",\n    {";
        erste = false;
        aus += "\"Position\": " + std::to_string(static_cast<std::int64_t>(e.position) + 1);
        aus += ", \"MatchCode\": " + json(e.matchCode) + ", \"Titel\": " + json(e.titel);
        aus += verliehen ? ", \"Verlan\": " : ", \"Gelvon\": ";
        aus += json(e.person);
        aus += verliehen ? ", \"Verlam\": " : ", \"Rueck\": ";
        aus += json(e.datumstext);
        aus += ", \"Datum\": " + (e.datum ? "\"" + DatumIso(*e.datum) + "\"" : std::string("null"));
        if (verliehen) {
            aus += std::string(", \"LangeWeg\": ") + (e.langeWeg ? "true" : "false");
        } else {
            aus += std::string(", \"Ueberfaellig\": ") + (e.ueberfaellig ? "true" : "false");
        }
        aus += "}";
    }
    aus += liste.empty() ? "]" : "\n  ]";
}

Datum stichtagAusArgument(const std::string& wert) {
    if (const auto d = DatumLesen(wert, HeutigesDatum().jahr)) {
        return *d;
    }
    throw Bedienfehler("Der Stichtag \"" + wert + "\" ist kein Datum der Form TT.MM.JJJJ.");
}

int wochenAusArgument(const std::optional<std::string>& wert) {
    if (!wert) {
        return LangeWegWochen();
    }
    const auto zahl = ZahlAusText(*wert);
    if (!zahl || *zahl < 1 || *zahl > 520) {
        throw Bedienfehler("Die Wochen \"" + *wert + "\" sind keine Zahl von 1 bis 520.");
    }
    return *zahl;
}

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(
        aufruf.argumente,
        {{"ueberfaellig"}, {"stichtag", true}, {"wochen", true}, {"json"}, {"ics", true}});
    argumente.AnzahlPruefen(1, 1, "Es fehlt die Datendatei der Kartei.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    const auto stichtagWert = argumente.Wert("stichtag");
    const Datum stichtag = stichtagWert ? stichtagAusArgument(*stichtagWert) : HeutigesDatum();
    const bool nurUeberfaellig = argumente.Hat("ueberfaellig");
    const int wochen = wochenAusArgument(argumente.Wert("wochen"));

    // One pass over the card file; a damaged index is refused before anything is shown, so no
    // half output results.
    const Ausleihuebersicht alle = AusleiheLesen(dateien, stichtag, wochen);
    const Ausleihuebersicht u = nurUeberfaellig ? NurUeberfaellige(alle) : alle;

    if (argumente.Hat("json")) {
        std::string aus = "{\n  \"Stichtag\": \"" + DatumIso(u.stichtag) + "\"";
        if (!nurUeberfaellig) {
            jsonListeSchreiben(aus, "Verliehen", u.verliehen, true);
        }
        jsonListeSchreiben(aus, "Geliehen", u.geliehen, false);
        aufruf.aus << aus << "\n}\n";
    } else {
        aufruf.aus << "Stichtag: " << DatumAlsText(u.stichtag) << "\n\n";
        if (nurUeberfaellig) {
            abschnittSchreiben(aufruf.aus, "Überfällig", u.geliehen, false);
        } else {
            abschnittSchreiben(aufruf.aus, "Verliehen", u.verliehen, true);
            aufruf.aus << '\n';
            abschnittSchreiben(aufruf.aus, "Geliehen", u.geliehen, false);
        }
    }
    if (const auto ics = argumente.Wert("ics")) {
        const Kalenderinhalt kalender = RueckgabekalenderErstellen(alle, JetztUtc());
        RueckgabekalenderSchreiben(*ics, kalender);
        aufruf.fehler << "Hinweis: " << kalender.termine
                      << (kalender.termine == 1 ? " Rückgabetermin" : " Rückgabetermine")
                      << " in \"" << ZeileMaskieren(*ics) << "\" geschrieben";
        if (kalender.ohneDatum > 0) {
            aufruf.fehler << "; " << kalender.ohneDatum
                          << (kalender.ohneDatum == 1 ? " geliehene Karte hat"
                                                      : " geliehene Karten haben")
                          << " keinen lesbaren Rückgabetermin";
        }
        aufruf.fehler << ".\n";
    }
    if (u.ohneRueckgabedatum > 0) {
        const bool eine = u.ohneRueckgabedatum == 1;
        aufruf.fehler << "Hinweis: " << u.ohneRueckgabedatum
                      << (eine ? " geliehene Karte ist" : " geliehene Karten sind")
                      << " nicht aufgeführt, weil ihr Rückgabetermin leer oder kein Datum ist; "
                         "ohne --ueberfaellig "
                      << (eine ? "erscheint sie" : "erscheinen sie")
                      << " mit \"ohne Datum\" oder \"kein Datum\".\n";
    }
    return Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlAusleihen{
    "ausleihen", "listet verliehene und geliehene Karten nach Datum, auch nur die überfälligen",
    "kartei ausleihen DATEI.KRT [--ueberfaellig] [--stichtag TT.MM.JJJJ] [--wochen N] [--json] "
    "[--ics DATEI]",
    Hilfe, ausfuehren};

}  // namespace folian::cli
