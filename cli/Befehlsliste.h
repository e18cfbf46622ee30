// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The registry of the tool's subcommands (the list itself is in Befehlsliste.def).

#include <span>
#include <string_view>

#include "cli/Befehl.h"

namespace folian::cli {

// Every subcommand, in the order of the overview.
std::span<const Befehl* const> Befehle();

// The subcommand of that name, none when there is no such subcommand.
const Befehl* BefehlSuchen(std::string_view name);

}  // namespace folian::cli
