// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Befehlsliste.h"

#include <array>

namespace folian::cli {

// Each subcommand's description lives in its own file Befehl<Name>.cpp.
#define FOLIAN_BEFEHL(objekt) extern const Befehl objekt;
#include "cli/Befehlsliste.def"
#undef FOLIAN_BEFEHL

namespace {

#define FOLIAN_BEFEHL(objekt) &objekt,
const Befehl* const alleBefehle[] = {
#include "cli/Befehlsliste.def"
};
#undef FOLIAN_BEFEHL

}  // namespace

std::span<const Befehl* const> Befehle() {
    return alleBefehle;
}

const Befehl* BefehlSuchen(std::string_view name) {
    for (const Befehl* b : alleBefehle) {
        if (b->name == name) {
            return b;
        }
    }
    return nullptr;
}

}  // namespace folian::cli
