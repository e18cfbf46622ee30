// SPDX-License-Identifier: GPL-3.0-or-later
// kartei pruefen DATEI.KRT: checks a card file without changing it.

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "search/Isbnpruefung.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Prüft die Kartei, ohne etwas zu ändern: die Größen der drei Dateien (die Tagdatei\n"
    "hält genau eine Zahl, Index und Datendatei bestehen aus ganzen Einträgen), dass die\n"
    "Indexdatei so viele Einträge hat, wie die Tagdatei nennt, dass die Einträge nach\n"
    "MatchCode geordnet sind, dass jeder Eintrag denselben MatchCode trägt wie sein\n"
    "Datensatz, dass kein Datensatz zweimal verwendet wird und jeder in der Datendatei\n"
    "liegt, dass kein Längenbyte über dem Höchstwert seines Feldes liegt und dass keine\n"
    "Ersetzung von Index- und Tagdatei unterbrochen wurde. Die Dateien der Kartei\n"
    "werden auch unter Namen in anderer Groß- und Kleinschreibung gefunden (romane.idx\n"
    "zu romane.krt, wie unter Windows); liegt eine Datei in zwei solchen Schreibweisen\n"
    "im Ordner (romane.idx und ROMANE.IDX), ist das ein Problem; gibt es keine davon\n"
    "genau unter dem gesuchten Namen, wird die Kartei nicht weiter geprüft.\n"
    "\n"
    "Ist alles in Ordnung, erscheint eine Zeile\n"
    "  ok: N Karten, M markiert, D Datensätze\n"
    "(D zählt alle Datensätze der Datendatei, auch die gelöschter Karten). Sonst\n"
    "erscheint eine Zeile je Problem (höchstens 100, dann eine Zeile mit der Zahl der\n"
    "übrigen) und der Rückgabewert ist 1. Fehlen alle drei Dateien, ist das ein\n"
    "Dateifehler (3).\n"
    "\n"
    "Optionen:\n"
    "  --isbn  prüft statt der Dateien das Feld ISBN jeder Karte: Eine ISBN hat 10\n"
    "          Ziffern (die letzte auch X) oder 13 Ziffern, die mit 978 oder 979 beginnen,\n"
    "          und eine passende Prüfziffer; Leerzeichen, Bindestriche und ein vorangestelltes\n"
    "          \"ISBN\" zählen nicht, ein leeres Feld ist in Ordnung. Je Karte mit einer\n"
    "          fehlerhaften ISBN erscheint eine Zeile\n"
    "            Position N, MatchCode \"...\": ISBN \"...\": was falsch ist\n"
    "          und der Rückgabewert ist 1; sonst eine Zeile \"ok: keine fehlerhafte ISBN\".\n";

// The lines of `kartei pruefen --isbn`.
int isbnsPruefen(const Aufruf& aufruf, const Kartendateien& dateien) {
    if (!Dateisystem::Existiert(dateien.Tagdatei)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, dateien.Tagdatei);
    }
    const auto fehlerhaft = FehlerhafteIsbnsSuchen(dateien);
    for (const FehlerhafteIsbn& f : fehlerhaft) {
        aufruf.aus << "Position " << static_cast<std::int64_t>(f.position) + 1 << ", MatchCode \""
                   << ZeileMaskieren(Cp1252NachUtf8(f.matchCode)) << "\": ISBN \""
                   << ZeileMaskieren(Cp1252NachUtf8(f.isbn)) << "\": " << IsbnMangel(f.befund)
                   << '\n';
    }
    if (fehlerhaft.empty()) {
        aufruf.aus << "ok: keine fehlerhafte ISBN\n";
        return Ausgang::Erfolg;
    }
    return Ausgang::ProblemeGefunden;
}

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {{"isbn"}});
    argumente.AnzahlPruefen(1, 1, "Es fehlt die Datendatei der Kartei.");
    if (argumente.Hat("isbn")) {
        return isbnsPruefen(aufruf, KarteiAusArgument(argumente.Positionen()[0]));
    }
    // Files that are there twice, in names that differ only in case, are a problem to report,
    // not a reason to give up.
    const Kartendateien dateien =
        KarteiAusArgument(argumente.Positionen()[0], Mehrdeutig::Stehenlassen);
    const Namenspruefung namen = DoppelteNamenPruefen(dateien);
    if (namen.ungeklaert) {
        for (const std::string& problem : namen.probleme) {
            aufruf.aus << ZeileMaskieren(problem) << '\n';
        }
        return Ausgang::ProblemeGefunden;
    }
    if (!Dateisystem::Existiert(dateien.Datendatei) &&
        !Dateisystem::Existiert(dateien.Indexdatei) && !Dateisystem::Existiert(dateien.Tagdatei)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, dateien.Datendatei);
    }
    // Under the shared lock, after an interrupted replacement was completed or rolled back:
    // the check sees the card file that the next program sees, never one a writer is changing.
    const Lesesperre sperre(dateien);
    const Pruefergebnis ergebnis = KarteiPruefen(dateien);
    for (const std::string& problem : namen.probleme) {
        aufruf.aus << ZeileMaskieren(problem) << '\n';
    }
    if (ergebnis.Ok() && namen.probleme.empty()) {
        aufruf.aus << "ok: " << ergebnis.karten << " Karten, " << ergebnis.markiert << " markiert, "
                   << ergebnis.datensaetze << " Datensätze\n";
        return Ausgang::Erfolg;
    }
    for (const std::string& problem : ergebnis.probleme) {
        aufruf.aus << ZeileMaskieren(problem) << '\n';
    }
    if (ergebnis.weitereProbleme > 0) {
        aufruf.aus << "... und " << ergebnis.weitereProbleme << " weitere Probleme\n";
    }
    return Ausgang::ProblemeGefunden;
}

}  // namespace

extern const Befehl BefehlPruefen{"pruefen", "prüft eine Kartei auf Fehler, ohne sie zu ändern",
                                  "kartei pruefen DATEI.KRT [--isbn]", Hilfe, ausfuehren};

}  // namespace folian::cli
