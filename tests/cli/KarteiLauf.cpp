// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/KarteiLauf.h"

#include <sstream>

#include "cli/KarteiAusfuehren.h"

namespace folian::test {

// Runs the command in-process with string streams in place of real output, so that tests can
// compare exit code, output and error text, and adds helpers for splitting text and snapshotting
// the card files.
Lauf Kartei(const std::vector<std::string>& argumente) {
    std::ostringstream aus;
    std::ostringstream fehler;
    Lauf lauf;
    lauf.code = cli::KarteiAusfuehren(argumente, aus, fehler);
    lauf.aus = aus.str();
    lauf.fehler = fehler.str();
    return lauf;
}

// A final newline adds no empty line, but blank lines inside count: "a\n\nb\n" gives "a", "", "b".
// Empty text gives no lines.
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        const std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos) {
            zeilen.push_back(text.substr(anfang));
            break;
        }
        zeilen.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return zeilen;
}

Dateistand StandLesen(const Kartendatei& k) {
    return {DateiLesen(k.krt()), DateiLesen(k.idx()), DateiLesen(k.tag())};
}

}  // namespace folian::test
