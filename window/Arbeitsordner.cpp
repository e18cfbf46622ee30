// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Arbeitsordner.h"

#include <filesystem>
#include <system_error>

#include "store/DateiFehler.h"

namespace folian {

namespace {

namespace fs = std::filesystem;

// Turns the folder options into a folder name and then makes that folder the process's working
// directory. Parsing works on strings alone and touches no disk; ArbeitsordnerEinrichten does the
// creating, copying and entering. Problems come back as German text, and an empty optional from
// the setup means success.
constexpr std::string_view Option = "--arbeitsordner";
constexpr std::string_view StandardOption = "--arbeitsordner-standard";

// The German text of the file-error table for a system error.
std::string grund(const std::error_code& fehler) {
    return Fehlertext(CodeAusErrno(fehler.value()));
}

}  // namespace

std::optional<std::string> StandardArbeitsordner(const char* xdgDataHome, const char* home) {
    // Relative values of XDG_DATA_HOME are invalid and to be ignored (base-directory rules).
    if (xdgDataHome && xdgDataHome[0] == '/') {
        return (fs::path(xdgDataHome) / "folian").string();
    }
    if (home && home[0] == '/') {
        return (fs::path(home) / ".local" / "share" / "folian").string();
    }
    return std::nullopt;
}

// Reads from left to right, so a later folder replaces an earlier one: "--arbeitsordner A
// --arbeitsordner=B" yields B. A missing value ends the reading at once and drops the folder
// chosen before.
Arbeitsordnerwahl ArbeitsordnerAusArgumenten(const std::vector<std::string>& argumente,
                                             const char* xdgDataHome, const char* home) {
    Arbeitsordnerwahl wahl;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (a == StandardOption) {
            wahl.ordner = StandardArbeitsordner(xdgDataHome, home);
            if (!wahl.ordner) {
                wahl.fehler =
                    "Der Arbeitsordner kann nicht bestimmt werden: weder XDG_DATA_HOME noch HOME "
                    "nennen einen absoluten Pfad.";
            }
        } else if (a == Option) {
            if (i + 1 >= argumente.size() || argumente[i + 1].empty()) {
                wahl.ordner.reset();
                wahl.fehler = "Nach --arbeitsordner fehlt der Ordner.";
                return wahl;
            }
            // Advancing i past the value keeps a folder named like an option from being read as
            // one.
            wahl.ordner = argumente[++i];
        } else if (a.starts_with(std::string(Option) + "=")) {
            if (a.size() == Option.size() + 1) {
                wahl.ordner.reset();
                wahl.fehler = "Nach --arbeitsordner= fehlt der Ordner.";
                return wahl;
            }
            // Option has 15 characters, so "--arbeitsordner=/tmp/k" is cut at 16 and leaves
            // "/tmp/k".
            wahl.ordner = a.substr(Option.size() + 1);
        }
    }
    return wahl;
}

std::optional<std::string> ArbeitsordnerEinrichten(const std::string& ordner,
                                                   const std::string& beispiele) {
    std::error_code fehler;
    const fs::path pfad(ordner);
    // Looks at a symbolic link itself, so a dangling link counts as existing and is turned down by
    // the directory test below.
    const bool neu = !fs::exists(fs::symlink_status(pfad, fehler));
    if (neu) {
        // Each folder made here is the user's alone, as the base-directory rules ask.
        fs::path bisher;
        // For "/a/b" bisher grows through "/", "/a" and "/a/b"; parents that exist keep their
        // permissions.
        for (const fs::path& teil : pfad) {
            bisher /= teil;
            if (fs::exists(bisher, fehler)) {
                continue;
            }
            // False without an error means the directory appeared in the meantime, which is no
            // failure.
            if (!fs::create_directory(bisher, fehler) && fehler) {
                return "Der Arbeitsordner \u201E" + ordner +
                       "\u201C kann nicht angelegt werden: " + grund(fehler) + ".";
            }
            fs::permissions(bisher, fs::perms::owner_all, fs::perm_options::replace, fehler);
        }
    }
    if (!fs::is_directory(pfad, fehler)) {
        return "\u201E" + ordner + "\u201C ist kein Ordner und kann nicht Arbeitsordner sein.";
    }
    if (neu) {
        for (const char* liste : Beispiellisten) {
            const fs::path quelle = fs::path(beispiele) / liste;
            if (fs::is_regular_file(quelle, fehler)) {
                fs::copy_file(quelle, pfad / liste, fs::copy_options::skip_existing, fehler);
            }
        }
    }
    // Comes last because relative paths in ordner and beispiele refer to the old directory.
    // Success clears fehler, so a skipped sample list is not reported here.
    fs::current_path(pfad, fehler);
    if (fehler) {
        return "In den Arbeitsordner \u201E" + ordner +
               "\u201C kann nicht gewechselt werden: " + grund(fehler) + ".";
    }
    return std::nullopt;
}

}  // namespace folian
