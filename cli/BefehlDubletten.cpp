// SPDX-License-Identifier: GPL-3.0-or-later
// kartei dubletten DATEI.KRT [--json]: lists the groups of cards that are the same book.

#include <string>

#include "cli/Argumente.h"
#include "cli/Ausgabeformat.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "cli/Kartenausgabe.h"
#include "cli/Kartenleser.h"
#include "search/Dubletten.h"
#include "store/DateiFehler.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Windows1252.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Sucht in der Kartei nach Karten, die dasselbe Buch beschreiben, und gibt sie in\n"
    "Gruppen aus. Zwei Karten gelten als dasselbe Buch, wenn ihre ISBN gleich ist (eine\n"
    "ISBN-10 und die ISBN-13 desselben Buches gelten als gleich, Leerzeichen und\n"
    "Bindestriche zählen nicht) oder wenn Titel und Autor gleich sind, wobei Groß- und\n"
    "Kleinschreibung, Leerzeichen und die Schreibung der Umlaute (ä = ae, ß = ss) nicht\n"
    "zählen. Eine Gruppe fasst Karten zusammen, die über solche Gleichheiten verbunden\n"
    "sind. Die Kartei wird nur gelesen.\n"
    "\n"
    "Ausgabe je Gruppe eine Zeile mit dem Grund, dann eine Zeile je Karte\n"
    "  Position N, MatchCode \"...\", Titel \"...\", Autor \"...\", ISBN \"...\"\n"
    "und eine Leerzeile; am Ende eine Zeile \"N Gruppen, M Karten\". Rückgabewert 1, wenn\n"
    "es Dubletten gibt, sonst 0 (mit der Zeile \"keine Dubletten\").\n"
    "\n"
    "Optionen:\n"
    "  --json  statt der Zeilen ein JSON-Array mit einem Objekt je Gruppe:\n"
    "          {\"Grund\": [\"ISBN\", \"Titel und Autor\"], \"Karten\": [...]}, die Karten wie\n"
    "          bei \"kartei zeigen --json\" mit \"Position\" (gezählt ab 1).\n";

std::string grundText(const Dublettengrund& g) {
    if (g.isbn && g.titelUndAutor) {
        return "gleiche ISBN, gleicher Titel und Autor";
    }
    return g.isbn ? "gleiche ISBN" : "gleicher Titel und Autor";
}

std::string feld(const TKarte& karte, Feld f) {
    return "\"" + ZeileMaskieren(Cp1252NachUtf8(karte.Text(f))) + "\"";
}

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {{"json"}});
    argumente.AnzahlPruefen(1, 1, "Es fehlt die Datendatei der Kartei.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    if (!Dateisystem::Existiert(dateien.Tagdatei)) {
        throw DateiFehler(Fehlercode::DateiNichtGefunden, dateien.Tagdatei);
    }
    // One shared lock from the pass to the last card shown.
    const Lesesperre sperre(dateien);
    const auto gruppen = DublettenGruppieren(dateien);
    Kartenleser leser(dateien);
    std::size_t karten = 0;
    for (const Dublettengruppe& g : gruppen) {
        for (const std::int32_t p : g.positionen) {
            leser.VerweisePruefen(p, p + 1);
        }
        karten += g.positionen.size();
    }
    if (argumente.Hat("json")) {
        aufruf.aus << "[";
        bool erste = true;
        for (const Dublettengruppe& g : gruppen) {
            aufruf.aus << (erste ? "\n" : ",\n") << "{\"Grund\": [";
            erste = false;
            if (g.grund.isbn) {
                aufruf.aus << JsonText("ISBN") << (g.grund.titelUndAutor ? ", " : "");
            }
            if (g.grund.titelUndAutor) {
                aufruf.aus << JsonText("Titel und Autor");
            }
            aufruf.aus << "], \"Karten\": ";
            JsonKartenliste liste(aufruf.aus);
            for (const std::int32_t p : g.positionen) {
                liste.Karte(leser.Karte(p), static_cast<std::int64_t>(p) + 1);
            }
            liste.Beenden();
            aufruf.aus << "}";
        }
        aufruf.aus << (gruppen.empty() ? "]\n" : "\n]\n");
        return gruppen.empty() ? Ausgang::Erfolg : Ausgang::ProblemeGefunden;
    }
    if (gruppen.empty()) {
        aufruf.aus << "keine Dubletten\n";
        return Ausgang::Erfolg;
    }
    for (const Dublettengruppe& g : gruppen) {
        aufruf.aus << grundText(g.grund) << ":\n";
        for (const std::int32_t p : g.positionen) {
            const TKarte& k = leser.Karte(p);
            aufruf.aus << "  Position " << static_cast<std::int64_t>(p) + 1 << ", MatchCode "
                       << feld(k, Feld::MatchCode) << ", Titel " << feld(k, Feld::Titel)
                       << ", Autor " << feld(k, Feld::Autor) << ", ISBN " << feld(k, Feld::ISBN)
                       << '\n';
        }
        aufruf.aus << '\n';
    }
    aufruf.aus << gruppen.size() << (gruppen.size() == 1 ? " Gruppe, " : " Gruppen, ") << karten
               << " Karten\n";
    return Ausgang::ProblemeGefunden;
}

}  // namespace

extern const Befehl BefehlDubletten{"dubletten", "listet Karten, die dasselbe Buch beschreiben",
                                    "kartei dubletten DATEI.KRT [--json]", Hilfe, ausfuehren};

}  // namespace folian::cli
