// SPDX-License-Identifier: GPL-3.0-or-later
// kartei sichern DATEI.KRT ZIELORDNER [--ersetzen] [--datum]: a consistent, checked copy of a
// card file.

#include <ctime>
#include <string>
#include <string_view>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "store/Sicherung.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Kopiert die drei Dateien der Kartei (NAME.KRT, NAME.IDX, NAME.TAG) unter ihren Namen\n"
    "in ZIELORDNER, der samt fehlenden übergeordneten Ordnern angelegt wird. Anders als\n"
    "ein Kopieren mit cp, während das Programm die Kartei geöffnet hat, passen die drei\n"
    "Kopien immer zueinander: Die Kartei wird unter ihrer Sperre gelesen, die andere\n"
    "Programme lesen lässt, aber keines ändern; ändert eines sie gerade, wartet der Befehl\n"
    "kurz (und gibt sonst mit einer Meldung und dem Rückgabewert 3 auf). Die Kartei selbst\n"
    "wird nur gelesen.\n"
    "\n"
    "Die Kopie entsteht zuerst unter den Namen NAME.KRT.kopie, NAME.IDX.kopie und\n"
    "NAME.TAG.kopie, wird auf die Platte geschrieben und wie mit \"kartei pruefen\" geprüft\n"
    "und erhält erst dann ihre Namen. Besteht sie die Prüfung nicht, erscheint eine Zeile\n"
    "je Problem, die Kopie wird verworfen, eine frühere Kopie im Zielordner bleibt, wie sie\n"
    "war, und der Rückgabewert ist 1. Eine Kartei, die \"kartei pruefen\" bemängelt, lässt\n"
    "sich so nicht sichern.\n"
    "\n"
    "Beim Ersetzen wird zuerst die Tagdatei der alten Kopie gelöscht und die neue zuletzt\n"
    "an ihren Platz gebracht: Eine Kopie mit Tagdatei ist immer ganz, die alte oder die\n"
    "neue. Bricht die Sicherung dazwischen ab, fehlt der Kopie die Tagdatei, und \"kartei\n"
    "pruefen\" weist sie ab; eine neue Sicherung ersetzt sie.\n"
    "\n"
    "Sonst erscheint eine Zeile\n"
    "  Gesichert in ORDNER: N Karten, M markiert, D Datensätze\n"
    "mit den Zahlen der geprüften Kopie.\n"
    "\n"
    "Optionen:\n"
    "  --ersetzen  eine Kopie der Kartei, die schon im Zielordner liegt, wird ersetzt\n"
    "              (ohne die Angabe wird nichts geschrieben, Rückgabewert 2)\n"
    "  --datum     die Kopie kommt in einen neuen Unterordner von ZIELORDNER, der nach\n"
    "              Datum und Uhrzeit (Ortszeit) heißt, JJJJ-MM-TT-hhmmss (gibt es ihn\n"
    "              schon, mit -2, -3 ... dahinter), so dass wiederholte Sicherungen\n"
    "              einander nie ersetzen\n"
    "\n"
    "Scheitert oder unterbleibt die Sicherung, entfernt sie die Ordner, die sie angelegt\n"
    "hat.\n";

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {{"ersetzen"}, {"datum"}});
    argumente.AnzahlPruefen(2, 2, "Es fehlen die Datendatei der Kartei und der Zielordner.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    const std::string ordner = argumente.Positionen()[1];
    if (ordner.empty()) {
        throw Bedienfehler("Der Zielordner ist leer.");
    }
    const Sicherungsergebnis ergebnis =
        KarteiSichern(dateien, ordner, argumente.Hat("ersetzen"),
                      argumente.Hat("datum") ? std::optional(std::time(nullptr)) : std::nullopt);
    const std::string ort = ZeileMaskieren(ergebnis.ordner);
    switch (ergebnis.stand) {
        case Sicherungsstand::KopieVorhanden:
            throw Bedienfehler("In " + ort +
                               " liegt schon eine Kopie der Kartei; --ersetzen ersetzt sie. Es "
                               "wurde nichts geschrieben.");
        case Sicherungsstand::ZielIstKartei:
            throw Bedienfehler("Der Zielordner " + ort +
                               " ist der Ordner der Kartei selbst. Es wurde nichts geschrieben.");
        case Sicherungsstand::PruefungFehlgeschlagen:
            for (const std::string& problem : ergebnis.pruefung.probleme) {
                aufruf.aus << ZeileMaskieren(problem) << '\n';
            }
            if (ergebnis.pruefung.weitereProbleme > 0) {
                aufruf.aus << "... und " << ergebnis.pruefung.weitereProbleme
                           << " weitere Probleme\n";
            }
            aufruf.fehler << "kartei sichern: Die Kopie besteht die Prüfung nicht und wurde "
                             "verworfen; im Zielordner "
                          << ort << " wurde nichts ersetzt.\n";
            return Ausgang::ProblemeGefunden;
        case Sicherungsstand::Angelegt:
            break;
    }
    aufruf.aus << "Gesichert in " << ort << ": " << ergebnis.pruefung.karten << " Karten, "
               << ergebnis.pruefung.markiert << " markiert, " << ergebnis.pruefung.datensaetze
               << " Datensätze\n";
    return Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlSichern{
    "sichern", "kopiert eine Kartei geprüft und in sich stimmig in einen Ordner",
    "kartei sichern DATEI.KRT ZIELORDNER [--ersetzen] [--datum]", Hilfe, ausfuehren};

}  // namespace folian::cli
