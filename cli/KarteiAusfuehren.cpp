// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/KarteiAusfuehren.h"

#include <algorithm>
#include <exception>

#include "cli/Argumente.h"
#include "cli/Befehl.h"
#include "cli/Befehlsliste.h"
#include "store/DateiFehler.h"

namespace folian::cli {

namespace {

constexpr std::string_view Rueckgabewerte =
    "Rückgabewerte:\n"
    "  0  Erfolg\n"
    "  1  Probleme gefunden: die Prüfung hat Probleme in der Kartei gefunden (\"pruefen\")\n"
    "     oder in der Kopie (\"sichern\"; die Kopie ist verworfen), oder der Import hat\n"
    "     Zeilen übersprungen (\"import\"; die Kartei ist mit den übrigen Zeilen angelegt,\n"
    "     oder mit --teilweise mit den lesbaren Einträgen)\n"
    "  2  Bedienfehler: falscher Aufruf oder eine Eingabe, die sich nicht speichern lässt\n"
    "     oder abgelehnt wird (die Meldung steht auf der Fehlerausgabe)\n"
    "  3  Dateifehler: eine Datei ließ sich nicht öffnen, lesen oder schreiben, die\n"
    "     Kartei ist so beschädigt, dass der Befehl sie nicht lesen oder ändern kann,\n"
    "     oder ein anderes Programm ändert sie gerade (die Meldung steht auf der\n"
    "     Fehlerausgabe)\n";

void uebersichtSchreiben(std::ostream& aus) {
    aus << "kartei - Karteien von Folian prüfen, anzeigen, ergänzen, exportieren, importieren und\n"
           "         sichern, gelöschte Karten zurückholen\n"
           "\n"
           "Aufruf: kartei BEFEHL ARGUMENTE ...\n"
           "        kartei BEFEHL --help\n"
           "        kartei --help\n"
           "\n"
           "Befehle:\n";
    std::size_t breite = 0;
    for (const Befehl* b : Befehle()) {
        breite = std::max(breite, b->name.size());
    }
    for (const Befehl* b : Befehle()) {
        aus << "  " << b->name << std::string(breite - b->name.size() + 2, ' ') << b->beschreibung
            << '\n';
    }
    aus << "\n"
           "Eine Kartei wird mit ihrer Datendatei genannt (etwa ROMANE.KRT); die Namen der\n"
           "Index- und der Tagdatei entstehen daraus, indem die letzten vier Zeichen durch\n"
           "\".IDX\" und \".TAG\" ersetzt werden (ROMANE.IDX, ROMANE.TAG). Wie unter Windows\n"
           "zählt die Groß- und Kleinschreibung nicht: romane.krt findet romane.idx.\n"
           "\n"
           "Argumente und Ausgaben sind UTF-8. Die Texte der Karten werden nach Windows-1252\n"
           "umgewandelt; ein Zeichen, das es dort nicht gibt, wird mit einer Meldung\n"
           "abgelehnt.\n"
           "\n"
        << Rueckgabewerte;
}

void befehlshilfeSchreiben(std::ostream& aus, const Befehl& b) {
    aus << "Aufruf: " << b.aufruf << "\n\n" << b.hilfe << "\n" << Rueckgabewerte;
}

int bedienfehlerMelden(std::ostream& fehler, const Befehl* b, const std::string& meldung) {
    if (b) {
        fehler << "kartei " << b->name << ": " << meldung << '\n'
               << "Aufruf: " << b->aufruf << '\n'
               << "Mehr dazu: kartei " << b->name << " --help\n";
    } else {
        fehler << "kartei: " << meldung << '\n' << "Mehr dazu: kartei --help\n";
    }
    return Ausgang::Bedienfehler;
}

}  // namespace

int KarteiAusfuehren(const std::vector<std::string>& argumente, std::ostream& aus,
                     std::ostream& fehler) {
    if (argumente.empty()) {
        return bedienfehlerMelden(fehler, nullptr, "Es fehlt der Befehl.");
    }
    const std::string& name = argumente.front();
    if (name == "--help" || name == "-h" || name == "hilfe") {
        if (argumente.size() == 1) {
            uebersichtSchreiben(aus);
            return Ausgang::Erfolg;
        }
        const Befehl* b = BefehlSuchen(argumente[1]);
        if (!b) {
            return bedienfehlerMelden(fehler, nullptr,
                                      "Unbekannter Befehl \"" + argumente[1] + "\".");
        }
        befehlshilfeSchreiben(aus, *b);
        return Ausgang::Erfolg;
    }
    const Befehl* b = BefehlSuchen(name);
    if (!b) {
        return bedienfehlerMelden(fehler, nullptr, "Unbekannter Befehl \"" + name + "\".");
    }
    const std::vector<std::string> rest(argumente.begin() + 1, argumente.end());
    if (HilfeVerlangt(rest)) {
        befehlshilfeSchreiben(aus, *b);
        return Ausgang::Erfolg;
    }
    try {
        return b->ausfuehren(Aufruf{rest, aus, fehler});
    } catch (const Bedienfehler& e) {
        return bedienfehlerMelden(fehler, b, e.what());
    } catch (const DateiFehler& e) {
        fehler << e.Meldung() << '\n';
        return Ausgang::Dateifehler;
    } catch (const std::exception& e) {
        // Nothing else is expected (memory running out at most); it must not end the process
        // without a word.
        fehler << "kartei " << b->name << ": Unerwarteter Fehler: " << e.what() << '\n';
        return Ausgang::Dateifehler;
    }
}

}  // namespace folian::cli
