// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The formats of other programs in `kartei import` and `kartei export` (austausch/): which call
// they take over from the ASCII import and export, and their run.

#include <string>
#include <string_view>
#include <vector>

#include "cli/Befehl.h"

namespace folian::cli {

// Whether `kartei import` with these arguments reads a format of another program (or adds to an
// existing card file): --format, --hinzufuegen, --teilweise or --dubletten given, or a source
// that is no delimited text. The ASCII export itself stays with the ASCII import.
bool AustauschImportGemeint(const std::vector<std::string>& argumente);
int AustauschImport(const Aufruf& aufruf);

// Whether `kartei export` is asked for another format (--format).
bool AustauschExportGemeint(const std::vector<std::string>& argumente);
int AustauschExport(const Aufruf& aufruf);

}  // namespace folian::cli
