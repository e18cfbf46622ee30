// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every subcommand of `kartei` is: a name, a short German description for the tool's
// overview, its call pattern and help text, and the function that runs it.
//
// A subcommand gets its arguments (without the tool's and the subcommand's name) and two output
// streams. It returns its exit code, or throws `Bedienfehler` for a usage error and
// `folian::DateiFehler` for a file error; the dispatcher turns both into their message and exit
// code. `--help` and `-h` never reach it: the dispatcher answers them with `hilfe`.

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace folian::cli {

// The exit codes of the tool.
namespace Ausgang {
inline constexpr int Erfolg = 0;
inline constexpr int ProblemeGefunden = 1;  // a check found problems, an import skipped lines
inline constexpr int Bedienfehler = 2;      // wrong call or input that cannot be taken
inline constexpr int Dateifehler = 3;       // a file error; its message is on stderr
}  // namespace Ausgang

struct Aufruf {
    const std::vector<std::string>& argumente;
    std::ostream& aus;     // results (UTF-8)
    std::ostream& fehler;  // messages and hints (UTF-8)
};

using Befehlsfunktion = int (*)(const Aufruf& aufruf);

struct Befehl {
    std::string_view name;          // "pruefen"
    std::string_view beschreibung;  // one line for the overview
    std::string_view aufruf;        // "kartei pruefen DATEI.KRT"
    std::string_view hilfe;         // the rest of the help text, from its second paragraph
    Befehlsfunktion ausfuehren;
};

// A usage error: a German message (UTF-8) that says what was wrong with the call.
class Bedienfehler : public std::runtime_error {
  public:
    explicit Bedienfehler(const std::string& meldung) : std::runtime_error(meldung) {}
};

}  // namespace folian::cli
