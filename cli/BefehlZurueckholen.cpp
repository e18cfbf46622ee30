// SPDX-License-Identifier: GPL-3.0-or-later
// kartei zurueckholen DATEI.KRT DATENSATZ ...: makes records of removed cards cards again.

#include <string>
#include <string_view>
#include <vector>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "store/Zurueckholen.h"

namespace folian::cli {

namespace {

// Turns record numbers from the command line into one call of KartenZurueckholen and reports what
// came of it. All numbers are parsed before that call, so a malformed one stops the command by
// exception before the store is asked to change anything. The result has two outcomes: refusal
// lines, which go to the error stream with return value 2, or positions, which go to the output in
// the order of the arguments.
constexpr std::string_view Hilfe =
    "Macht die Datensätze gelöschter Karten, die \"kartei entfernte\" listet, wieder zu\n"
    "Karten. Jeder Datensatz bleibt, wo er ist (die Datendatei wird nicht geschrieben), und\n"
    "bekommt einen neuen Eintrag im Index mit dem MatchCode, der im Datensatz steht, an der\n"
    "Stelle, an die dieser MatchCode gehört: hinter alle Karten mit gleichem MatchCode, wie\n"
    "beim Speichern einer neuen Karte. Die Tagdatei zählt die neuen Karten mit.\n"
    "\n"
    "Abgelehnt wird ein Datensatz, der zweimal genannt ist, der außerhalb der Datendatei\n"
    "liegt, auf den schon ein Eintrag des Index verweist, dessen MatchCode leer ist oder\n"
    "dessen Längenbytes beschädigt sind; jede Ablehnung erscheint als eigene Zeile auf der\n"
    "Fehlerausgabe, der Rückgabewert ist 2. Alle genannten Datensätze werden geprüft, bevor\n"
    "etwas geschrieben wird: Wird einer abgelehnt, bleibt die Kartei ganz unverändert,\n"
    "sonst kommen alle zusammen in einem Schritt zurück. Eine beschädigte Kartei (alles, was\n"
    "\"kartei pruefen\" bemängelt) wird nicht angefasst (Rückgabewert 3).\n"
    "\n"
    "Index und Tagdatei werden so ersetzt, dass ein Abbruch an jeder Stelle die alte oder\n"
    "die neue Kartei hinterlässt. Während des Befehls ist die Kartei gesperrt; ändert ein\n"
    "anderes Programm sie gerade, wartet er kurz und gibt dann mit einer Meldung und dem\n"
    "Rückgabewert 3 auf, ohne etwas zu ändern. Die Liste vemo.idx wird nicht geschrieben.\n"
    "\n"
    "Ausgegeben wird je Datensatz, in der Reihenfolge der Argumente, eine Zeile\n"
    "  Datensatz D: Position P\n"
    "mit der Position der neuen Karte (gezählt ab 1) im Index nach dem Zurückholen aller.\n";

// Takes digits only, so signs, blanks and an empty text are refused, while leading zeros count
// toward the length. The limit of 12 digits keeps the value at 999999999999 or less, which fits 64
// bits, so stoll cannot go out of range.
std::int64_t datensatzAusArgument(const std::string& text) {
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        throw Bedienfehler("\"" + ZeileMaskieren(text) +
                           "\" ist keine Datensatznummer (eine Zahl ab 0, wie \"kartei "
                           "entfernte\" sie zeigt).");
    }
    return std::stoll(text);
}

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {});
    // The largest std::size_t stands for no upper limit: one data file and at least one record.
    argumente.AnzahlPruefen(2, static_cast<std::size_t>(-1),
                            "Es fehlen die Datendatei der Kartei und die Datensätze.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    std::vector<std::int64_t> datensaetze;
    for (std::size_t i = 1; i < argumente.Positionen().size(); ++i) {
        datensaetze.push_back(datensatzAusArgument(argumente.Positionen()[i]));
    }
    const Zurueckholung ergebnis = KartenZurueckholen(dateien, datensaetze);
    // Returned rather than thrown: a Bedienfehler exception would carry one message and make
    // KarteiAusfuehren add the usage lines, whereas here each refusal gets a line of its own.
    if (!ergebnis.abgelehnt.empty()) {
        for (const std::string& zeile : ergebnis.abgelehnt) {
            aufruf.fehler << "kartei zurueckholen: " << ZeileMaskieren(zeile) << '\n';
        }
        aufruf.fehler << "kartei zurueckholen: An der Kartei wurde nichts verändert.\n";
        return Ausgang::Bedienfehler;
    }
    std::string zeilen;
    for (std::size_t i = 0; i < datensaetze.size(); ++i) {
        // positionen runs parallel to datensaetze, so the same i serves both. The store counts
        // from 0: an entry of 0 is printed as Position 1.
        zeilen += "Datensatz " + std::to_string(datensaetze[i]) + ": Position " +
                  std::to_string(static_cast<std::int64_t>(ergebnis.positionen[i]) + 1) + '\n';
    }
    aufruf.aus << zeilen;
    return Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlZurueckholen{
    "zurueckholen", "macht Datensätze gelöschter Karten wieder zu Karten",
    "kartei zurueckholen DATEI.KRT DATENSATZ ...", Hilfe, ausfuehren};

}  // namespace folian::cli
