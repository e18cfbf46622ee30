// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Splits a subcommand's arguments into options ("--json", "--trenner tab", "--trenner=tab") and
// positional arguments. An argument "--" ends the options: everything behind it is positional,
// also when it begins with "-". A lone "-" is positional. Any other argument that begins with
// "-" must be one of the subcommand's options; otherwise it is a usage error.

#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folian::cli {

struct Option {
    std::string_view name;  // without the leading "--"
    bool mitWert = false;   // takes a value: "--name WERT" or "--name=WERT"
};

class Argumente {
  public:
    // Throws `Bedienfehler` for an unknown option, a missing value or a repeated option.
    Argumente(const std::vector<std::string>& argumente, std::initializer_list<Option> optionen);

    // Whether the option was given.
    bool Hat(std::string_view name) const;
    // The value of an option with a value, none when it was not given.
    std::optional<std::string> Wert(std::string_view name) const;

    const std::vector<std::string>& Positionen() const { return positionen_; }
    // Throws `Bedienfehler` unless there are `mindestens` to `hoechstens` positional arguments;
    // `fehlt` is the message when there are too few.
    void AnzahlPruefen(std::size_t mindestens, std::size_t hoechstens,
                       std::string_view fehlt = "Es fehlen Argumente.") const;

  private:
    std::map<std::string, std::string, std::less<>> optionen_;
    std::vector<std::string> positionen_;
};

// Whether `--help` or `-h` stands among the arguments in front of a "--".
bool HilfeVerlangt(const std::vector<std::string>& argumente);

}  // namespace folian::cli
