// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's working folder. Started from a terminal the program works in the current
// directory, where it writes its scratch, undo and hand-over files and finds the text-module
// lists. Started from the desktop menu that would be the home folder, so the desktop entry asks
// for a folder of the program's own:
//
//   folian --arbeitsordner ORDNER      works in ORDNER (created when missing)
//   folian --arbeitsordner=ORDNER      the same
//   folian --arbeitsordner-standard    works in the per-user data folder of the XDG base
//                                      directories: $XDG_DATA_HOME/folian, or
//                                      ~/.local/share/folian when XDG_DATA_HOME is unset, empty
//                                      or not an absolute path
//
// A folder that the program creates is given copies of the sample text-module lists
// (verlag.txt, autoren.txt, sachgeb.txt) of the installed data directory; an existing folder is
// left as it is.

#include <optional>
#include <string>
#include <vector>

namespace folian {

// What the command line asks for: a folder, or none (keep the current directory).
struct Arbeitsordnerwahl {
    std::optional<std::string> ordner;
    std::optional<std::string> fehler;  // a German message for a wrong use of the options
};

// Reads the options above from the program's arguments (without the program name); other
// arguments are left alone. The XDG folder is formed from `xdgDataHome` and `home` (the
// environment's values, null when unset).
Arbeitsordnerwahl ArbeitsordnerAusArgumenten(const std::vector<std::string>& argumente,
                                             const char* xdgDataHome, const char* home);

// $XDG_DATA_HOME/folian or $HOME/.local/share/folian; none without a usable HOME.
std::optional<std::string> StandardArbeitsordner(const char* xdgDataHome, const char* home);

// Creates `ordner` (with its parents, mode 0700) when it is missing, then copies the sample
// lists from `beispiele` into it, and makes it the working directory. Returns a German message
// when the folder cannot be created or entered; a missing sample list is skipped.
std::optional<std::string> ArbeitsordnerEinrichten(const std::string& ordner,
                                                   const std::string& beispiele);

// The sample text-module lists copied into a new working folder.
inline constexpr const char* Beispiellisten[] = {"verlag.txt", "autoren.txt", "sachgeb.txt"};

}  // namespace folian
