// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool `kartei`: checks, shows and extends card files without the windows.

#include <iostream>
#include <string>
#include <vector>

#include "cli/Befehl.h"
#include "cli/KarteiAusfuehren.h"
#include "store/Dateisystem.h"

int main(int argc, char** argv) {
    folian::Dateisystem::Einrichten();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> argumente(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int code = folian::cli::KarteiAusfuehren(argumente, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "kartei: Die Ausgabe ließ sich nicht vollständig schreiben.\n";
        return folian::cli::Ausgang::Dateifehler;
    }
    return code;
}
