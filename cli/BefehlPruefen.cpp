// kartei pruefen DATEI.KRT: checks a card file without changing it.

#include "Argumente.h"
#include "Ausgabeformat.h"
#include "Befehl.h"
#include "DateiFehler.h"
#include "Dateisystem.h"
#include "Eingabe.h"
#include "Indexersetzung.h"
#include "Kartenpruefung.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Prüft die Kartei, ohne etwas zu ändern: die Größen der drei Dateien (die Tagdatei\n"
    "hält genau eine Zahl, Index und Datendatei bestehen aus ganzen Einträgen), dass die\n"
    "Indexdatei so viele Einträge hat, wie die Tagdatei nennt, dass die Einträge nach\n"
    "MatchCode geordnet sind, dass jeder Eintrag denselben MatchCode trägt wie sein\n"
    "Datensatz, dass kein Datensatz zweimal verwendet wird und jeder in der Datendatei\n"
    "liegt, dass kein Längenbyte über dem Höchstwert seines Feldes liegt und dass keine\n"
    "Ersetzung von Index- und Tagdatei unterbrochen wurde.\n"
    "\n"
    "Ist alles in Ordnung, erscheint eine Zeile\n"
    "  ok: N Karten, M markiert, D Datensätze\n"
    "(D zählt alle Datensätze der Datendatei, auch die gelöschter Karten). Sonst\n"
    "erscheint eine Zeile je Problem (höchstens 100, dann eine Zeile mit der Zahl der\n"
    "übrigen) und der Rückgabewert ist 1. Fehlen alle drei Dateien, ist das ein\n"
    "Dateifehler (3).\n";

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {});
    argumente.AnzahlPruefen(1, 1, "Es fehlt die Datendatei der Kartei.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    if (!Dateisystem::Existiert(dateien.Datendatei) &&
        !Dateisystem::Existiert(dateien.Indexdatei) && !Dateisystem::Existiert(dateien.Tagdatei)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, dateien.Datendatei);
    }
    // Under the shared lock, after an interrupted replacement was completed or rolled back:
    // the check sees the card file that the next program sees, never one a writer is changing.
    const Lesesperre sperre(dateien);
    const Pruefergebnis ergebnis = KarteiPruefen(dateien);
    if (ergebnis.Ok()) {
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
                                  "kartei pruefen DATEI.KRT", Hilfe, ausfuehren};

}  // namespace folian::cli
