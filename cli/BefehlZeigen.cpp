// SPDX-License-Identifier: GPL-3.0-or-later
// kartei zeigen DATEI.KRT [POSITION] [--json]: shows cards as text lines or as JSON.

#include "cli/Argumente.h"
#include "cli/Befehl.h"
#include "cli/Eingabe.h"
#include "cli/Kartenausgabe.h"
#include "cli/Kartenleser.h"

namespace folian::cli {

namespace {

constexpr std::string_view Hilfe =
    "Zeigt alle Karten in der Reihenfolge des Index (nach MatchCode) oder nur die Karte\n"
    "an POSITION (gezählt ab 1). Die Kartei wird nur gelesen.\n"
    "\n"
    "Jede Karte erscheint als eine Zeile \"Feld: Wert\" je Feld, in dieser Reihenfolge:\n"
    "MatchCode, Titel, Untertitel, Autor, Verlag, Reihe, Sachgebiet, Band, ISBN, Jahr,\n"
    "Auflage, Seiten, Preis, Standort, Gelvon, Rueck, Verlan, Verlam, Markiert (1 oder 0),\n"
    "Bemerkung. Zwischen zwei Karten steht eine Leerzeile. Der Wert beginnt nach dem\n"
    "ersten \": \" der Zeile; damit er auf seiner Zeile bleibt, werden darin ein\n"
    "Backslash als \\\\, Wagenrücklauf, Zeilenvorschub und Tabulator als \\r, \\n und \\t und\n"
    "jedes andere Steuerzeichen als \\x mit zwei Hexadezimalziffern geschrieben (ein\n"
    "Zeilenumbruch der Bemerkung erscheint also als \\r\\n).\n"
    "\n"
    "Optionen:\n"
    "  --json  statt der Zeilen ein JSON-Array mit einem Objekt je Karte; die Schlüssel\n"
    "          sind die Feldnamen in derselben Reihenfolge, \"Markiert\" ist eine Zahl,\n"
    "          alle anderen Werte sind Zeichenketten.\n";

// About what a card comes to as JSON and as text lines: the field names and a few words each.
constexpr std::size_t JsonBytesJeKarte = 640;
constexpr std::size_t TextBytesJeKarte = 512;

int ausfuehren(const Aufruf& aufruf) {
    const Argumente argumente(aufruf.argumente, {{"json"}});
    argumente.AnzahlPruefen(1, 2, "Es fehlt die Datendatei der Kartei.");
    const Kartendateien dateien = KarteiAusArgument(argumente.Positionen()[0]);
    Kartenleser leser(dateien);
    std::int64_t von = 0;
    std::int64_t bis = leser.Anzahl();
    if (argumente.Positionen().size() == 2) {
        von = PositionAusArgument(argumente.Positionen()[1], leser.Anzahl());
        bis = von + 1;
    }
    // A damaged index is refused before anything is shown, so no half output results.
    leser.VerweisePruefen(von, bis);
    const bool alle = bis - von > 1;
    if (argumente.Hat("json")) {
        JsonKartenliste liste(aufruf.aus);
        if (alle) {
            leser.AlleAufbereitet(
                JsonBytesJeKarte,
                [](const TKarte& karte, std::string& text) { JsonObjektAnhaengen(text, karte); },
                [&](std::string_view objekt) { liste.Objekt(objekt); });
        } else if (bis > von) {
            liste.Karte(leser.Karte(von));
        }
        liste.Beenden();
    } else if (alle) {
        bool erste = true;
        leser.AlleAufbereitet(
            TextBytesJeKarte,
            [](const TKarte& karte, std::string& text) { KarteAlsTextAnhaengen(text, karte); },
            [&](std::string_view zeilen) {
                aufruf.aus << (erste ? "" : "\n") << zeilen;
                erste = false;
            });
    } else if (bis > von) {
        KarteAlsText(aufruf.aus, leser.Karte(von));
    }
    return Ausgang::Erfolg;
}

}  // namespace

extern const Befehl BefehlZeigen{"zeigen",
                                 "zeigt die Karten als Zeilen \"Feld: Wert\" oder als JSON",
                                 "kartei zeigen DATEI.KRT [POSITION] [--json]", Hilfe, ausfuehren};

}  // namespace folian::cli
