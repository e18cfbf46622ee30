// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Startargumente.h"

namespace folian {

namespace {

constexpr std::string_view Arbeitsordner = "--arbeitsordner";

}  // namespace

Startangaben StartargumenteLesen(const std::vector<std::string>& argumente) {
    Startangaben angaben;
    bool optionen = true;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (optionen && a == "--") {
            optionen = false;
        } else if (optionen && (a == "--help" || a == "-h")) {
            angaben.hilfe = true;
        } else if (optionen && (a == "--version" || a == "-v")) {
            angaben.version = true;
        } else if (optionen && a == "--arbeitsordner-standard") {
            angaben.arbeitsordnerStandard = true;
        } else if (optionen && a == Arbeitsordner) {
            // The folder follows; a missing one is reported by the working folder's options.
            ++i;
        } else if (optionen && a.starts_with(std::string(Arbeitsordner) + "=")) {
            continue;
        } else if (optionen && a.size() > 1 && a.front() == '-') {
            if (!angaben.fehler) {
                angaben.fehler = "Unbekannte Option \u201E" + a + "\u201C.";
            }
        } else if (angaben.kartei) {
            if (!angaben.fehler) {
                angaben.fehler = "Es l\u00E4sst sich nur eine Kartei \u00F6ffnen, \u201E" + a +
                                 "\u201C ist eine zweite.";
            }
        } else {
            angaben.kartei = a;
        }
    }
    return angaben;
}

std::string_view Starthilfe() {
    return "Aufruf: folian [OPTION ...] [KARTEI.KRT]\n"
           "\n"
           "Folian ist eine Kartei f\u00FCr eine private B\u00FCchersammlung. Mit KARTEI.KRT "
           "\u00F6ffnet\n"
           "das Fenster diese Kartei gleich beim Start.\n"
           "\n"
           "Optionen:\n"
           "  --arbeitsordner ORDNER    arbeitet im Ordner ORDNER und legt ihn an, wenn er fehlt\n"
           "  --arbeitsordner-standard  arbeitet in $XDG_DATA_HOME/folian (sonst\n"
           "                            ~/.local/share/folian); so startet der Eintrag im\n"
           "                            Startmen\u00FC das Programm\n"
           "  -h, --help                zeigt diese Hilfe und endet\n"
           "  -v, --version             zeigt die Version und endet\n"
           "  --                        beendet die Optionen (f\u00FCr eine Kartei, deren Name\n"
           "                            mit einem Strich beginnt)\n"
           "\n"
           "Dazu kommen die Optionen von Qt, etwa -style NAME oder -platform NAME.\n"
           "Ohne Arbeitsordner-Option arbeitet das Programm im aktuellen Verzeichnis.\n"
           "\n"
           "Mehr dazu: man folian; die Bedienung beschreibt die Hilfe des Programms (F1).\n";
}

std::string Versionszeile() {
    return "Folian " FOLIAN_VERSION "\n";
}

}  // namespace folian
