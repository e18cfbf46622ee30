// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testhilfe/Testumgebung.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace folian::test {

namespace {

bool LiegtIn(const std::string& pfad, const std::string& ordner) {
    return pfad.size() > ordner.size() + 1 && pfad.compare(0, ordner.size(), ordner) == 0 &&
           pfad[ordner.size()] == '/';
}

}  // namespace

std::string TestumgebungFehler() {
    const char* heim = std::getenv("FOLIAN_TESTHEIM");
    if (heim == nullptr || *heim == '\0') {
        return "FOLIAN_TESTHEIM ist nicht gesetzt";
    }
    const std::string wurzel = FOLIAN_TESTHEIMWURZEL;
    if (!LiegtIn(heim, wurzel)) {
        return std::string("FOLIAN_TESTHEIM (") + heim + ") liegt nicht in " + wurzel;
    }
    for (const char* variable : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const char* wert = std::getenv(variable);
        if (wert == nullptr || !LiegtIn(wert, heim)) {
            return std::string(variable) + " liegt nicht in " + heim;
        }
        std::error_code fehler;
        std::filesystem::create_directories(wert, fehler);
        if (fehler) {
            return std::string(variable) + " (" + wert + ") kann nicht angelegt werden";
        }
        if (std::string_view(variable) == "XDG_RUNTIME_DIR") {
            std::filesystem::permissions(wert, std::filesystem::perms::owner_all, fehler);
        }
    }
    return {};
}

bool TestumgebungPruefen() {
    const std::string fehler = TestumgebungFehler();
    if (fehler.empty()) {
        return true;
    }
    std::fprintf(stderr,
                 "Testprogramm ohne eigene Umgebung: %s.\n"
                 "Die Tests laufen nur mit eigenen Ordnern für HOME und XDG_* im Bauordner; "
                 "bitte mit ctest starten (ctest --test-dir BAUORDNER -R ...).\n",
                 fehler.c_str());
    return false;
}

}  // namespace folian::test
