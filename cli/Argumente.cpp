// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Argumente.h"

#include "cli/Befehl.h"

namespace folian::cli {

// Walks the argument list once and sorts it into a map from option name to value and a list of
// positional arguments in their given order. The queries read these two members and change
// nothing. Hat and Wert do not compare the asked name with the declared options, so a misspelt
// query looks like an option that was not given. The number of positional arguments is not checked
// here, so a command calls AnzahlPruefen before it indexes into Positionen.
Argumente::Argumente(const std::vector<std::string>& argumente,
                     std::initializer_list<Option> optionen) {
    bool nurPositionen = false;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (nurPositionen || a == "-" || a.empty() || a[0] != '-') {
            positionen_.push_back(a);
            continue;
        }
        if (a == "--") {
            nurPositionen = true;
            continue;
        }
        // "--" was handled above, so what fails here is a single-dash form such as "-x" or
        // "-json".
        if (a.size() < 3 || a[1] != '-') {
            throw Bedienfehler("Unbekannte Option \"" + a + "\".");
        }
        std::string name = a.substr(2);
        std::optional<std::string> wert;
        // The first "=" splits, so "--trenner=a=b" has the value "a=b". "--trenner=" yields an
        // empty value that counts as given, and the next argument is then not consumed.
        if (const auto gleich = name.find('='); gleich != std::string::npos) {
            wert = name.substr(gleich + 1);
            name.resize(gleich);
        }
        const Option* option = nullptr;
        for (const Option& o : optionen) {
            if (o.name == name) {
                option = &o;
            }
        }
        if (!option) {
            throw Bedienfehler("Unbekannte Option \"--" + name + "\".");
        }
        if (optionen_.contains(name)) {
            throw Bedienfehler("Die Option \"--" + name + "\" ist mehrfach angegeben.");
        }
        if (option->mitWert && !wert) {
            if (i + 1 >= argumente.size()) {
                throw Bedienfehler("Der Option \"--" + name + "\" fehlt ihr Wert.");
            }
            // The next argument is taken whatever it looks like: in "--stichtag --json" the value
            // is "--json". Advancing i keeps the loop from reading it again.
            wert = argumente[++i];
        }
        if (!option->mitWert && wert) {
            throw Bedienfehler("Die Option \"--" + name + "\" nimmt keinen Wert.");
        }
        // An option without a value is stored with an empty text, so Wert returns an empty string
        // for it rather than none.
        optionen_.emplace(name, wert.value_or(std::string{}));
    }
}

bool Argumente::Hat(std::string_view name) const {
    return optionen_.find(name) != optionen_.end();
}

std::optional<std::string> Argumente::Wert(std::string_view name) const {
    const auto it = optionen_.find(name);
    if (it == optionen_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void Argumente::AnzahlPruefen(std::size_t mindestens, std::size_t hoechstens,
                              std::string_view fehlt) const {
    if (positionen_.size() < mindestens) {
        throw Bedienfehler(std::string(fehlt));
    }
    if (positionen_.size() > hoechstens) {
        // The index hoechstens is that of the first surplus argument; the size test guarantees
        // that it exists.
        throw Bedienfehler("Zu viele Argumente: \"" + positionen_[hoechstens] + "\" ist zu viel.");
    }
}

bool HilfeVerlangt(const std::vector<std::string>& argumente) {
    for (const std::string& a : argumente) {
        if (a == "--") {
            return false;
        }
        if (a == "--help" || a == "-h") {
            return true;
        }
    }
    return false;
}

}  // namespace folian::cli
