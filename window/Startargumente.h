// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the program:
//
//   folian [--arbeitsordner ORDNER | --arbeitsordner-standard] [KARTEI.KRT]
//   folian --help | -h       prints the usage and ends
//   folian --version | -v    prints the version and ends
//
// Qt's own options (-style, -platform, ...) are taken out by the application object before the
// rest is read; "--" ends the options, so that a card file may begin with a dash. The working
// folder options are read by Arbeitsordner.h; here they are only stepped over.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folian {

struct Startangaben {
    bool hilfe = false;
    bool version = false;
    bool arbeitsordnerStandard = false;  // started as the desktop entry starts it
    std::optional<std::string> kartei;   // the card file to open, as given
    std::optional<std::string> fehler;   // a German message for a wrong call
};

// Reads the arguments (without the program name).
Startangaben StartargumenteLesen(const std::vector<std::string>& argumente);

// What --help and --version print.
std::string_view Starthilfe();
std::string Versionszeile();

}  // namespace folian
