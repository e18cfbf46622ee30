// SPDX-License-Identifier: GPL-3.0-or-later
// kartei entfernte DATEI.KRT [--json]: lists the records of removed cards that are still in the
// data file.

#include <string>
#include <string_view>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "store/Windows1252.h"
#include "store/Zurueckholen.h"

namespace folian::cli {

namespace {

// Searches the data file for records that no index entry refers to and prints each with its record
// number, MatchCode, title and author. The search finishes before any output; after that, the
// command takes either the JSON branch, which returns early, or the branch for tab-separated
// lines. Both fetch field texts through one small conversion to UTF-8 and differ in the escaping
// they put on top. Each gathers its records in a single string before it writes.
constexpr std::string_view Hilfe =
    "Listet die Datensätze gelöschter Karten, die noch in der Datendatei stehen: jeden\n"
    "Datensatz, auf den kein Eintrag des Index verweist. Ein Datensatz, in dem kein Feld\n"
    "Text enthält (etwa einer aus lauter Null-Bytes oder ein nie beschriebener Bereich der\n"
    "Datendatei), wird übergangen, ebenso ein angefangener Datensatz am Ende der\n"
    "Datendatei. Die Kartei wird nur gelesen; solange ein anderes\n"
    "Programm sie gerade ändert, wartet der Befehl kurz (und gibt sonst mit einer Meldung\n"
    "und dem Rückgabewert 3 auf), so dass Index und Datendatei zueinander passen.\n"
    "\n"
    "Je Datensatz erscheint eine Zeile mit vier durch Tabulatoren getrennten Spalten: die\n"
    "Nummer des Datensatzes (gezählt ab 0), sein MatchCode, wie er im Datensatz steht,\n"
    "sein Titel und sein Autor (maskiert wie bei \"kartei zeigen\", ein Tabulator im Text\n"
    "also als \\t). Am Ende steht eine Zeile \"N entfernte Karten\".\n"
    "\n"
    "Mit \"kartei zurueckholen DATEI.KRT DATENSATZ ...\" werden sie wieder zu Karten. Eine\n"
    "gelöschte Karte, deren Datensatz hinter denen aller Karten liegt, überschreibt die\n"
    "nächste neue Karte; \"kartei kompaktieren\" entfernt sie alle.\n"
    "\n"
    "Optionen:\n"
    "  --json  statt der Zeilen ein JSON-Array mit einem Objekt je Datensatz und den\n"
    "          Schlüsseln \"Datensatz\" (eine Zahl), \"MatchCode\", \"Titel\" und \"Autor\"\n"
    "          (Zeichenketten, wie bei \"kartei zeigen --json\"); keine Zeile\n"
    "          \"N entfernte Karten\". Ohne solche Datensätze ist es das leere Array [].\n";

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {{"json"}});
    argumente.AnzahlPruefen(1, 1, "Es fehlt die Datendatei der Kartei.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    // All records are found first, so that a file error midway gives no half list.
    const std::vector<EntfernteKarte> entfernt = EntfernteKartenSuchen(dateien);
    // The result is UTF-8 but not yet escaped, so a use in the output must wrap it in JsonText or
    // WertMaskieren.
    const auto text = [](const TKarte& karte, Feld feld) {
        return Cp1252NachUtf8(karte.Text(feld));
    };
    std::string zeilen;
    if (argumente.Hat("json")) {
        // The opening bracket is written together with the first record. Without this case, an
        // empty list would print a closing bracket alone.
        if (entfernt.empty()) {
            aufruf.aus << "[]\n";
            return Ausgang::Erfolg;
        }
        for (std::size_t i = 0; i < entfernt.size(); ++i) {
            const EntfernteKarte& e = entfernt[i];
            // The first record opens the array and later ones begin with the comma, so two records
            // give "[", two objects with one comma between them, and "]".
            zeilen += i == 0 ? "[\n  {" : ",\n  {";
            // Record numbers are printed as they are, counted from 0, unlike card positions, which
            // the tool shows from 1. The help text names this number as the argument of "kartei
            // zurueckholen", so adding 1 would point to a different record.
            zeilen += "\"Datensatz\": " + std::to_string(e.datensatz);
            zeilen += ", \"MatchCode\": " + JsonText(text(e.karte, Feld::MatchCode));
            zeilen += ", \"Titel\": " + JsonText(text(e.karte, Feld::Titel));
            zeilen += ", \"Autor\": " + JsonText(text(e.karte, Feld::Autor));
            zeilen += '}';
        }
        aufruf.aus << zeilen << "\n]\n";
        return Ausgang::Erfolg;
    }
    for (const EntfernteKarte& e : entfernt) {
        // A tab inside a field is masked as \t and a line break as \n or \r, so a line has exactly
        // three real tabs and can be split into columns without quoting.
        zeilen += std::to_string(e.datensatz) + '\t' +
                  WertMaskieren(text(e.karte, Feld::MatchCode)) + '\t' +
                  WertMaskieren(text(e.karte, Feld::Titel)) + '\t' +
                  WertMaskieren(text(e.karte, Feld::Autor)) + '\n';
    }
    // The closing line is written even when nothing was found, as "0 entfernte Karten"; only a
    // count of 1 takes the singular.
    aufruf.aus << zeilen << entfernt.size()
               << (entfernt.size() == 1 ? " entfernte Karte\n" : " entfernte Karten\n");
    return Ausgang::Erfolg;
}

}  // namespace

// The first four members are all string views, so the compiler does not notice if two of them are
// swapped; their order must follow the declaration of Befehl.
extern const Befehl BefehlEntfernte{"entfernte",
                                    "listet die noch vorhandenen Datensätze gelöschter Karten",
                                    "kartei entfernte DATEI.KRT [--json]", Hilfe, ausfuehren};

}  // namespace folian::cli
