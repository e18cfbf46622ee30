// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testhilfe/Arbeitsverzeichnis.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace folian::test {

Arbeitsverzeichnis::Arbeitsverzeichnis() {
    const char* tmp = std::getenv("TMPDIR");
    std::string muster = std::string(tmp && *tmp ? tmp : "/tmp") + "/folian-test-XXXXXX";
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    if (!::mkdtemp(puffer.data())) {
        throw std::runtime_error("mkdtemp fehlgeschlagen");
    }
    pfad_ = puffer.data();
    vorher_ = std::filesystem::current_path().string();
    std::filesystem::current_path(pfad_);
}

Arbeitsverzeichnis::~Arbeitsverzeichnis() {
    std::error_code ec;
    std::filesystem::current_path(vorher_, ec);
    // Files made read-only by a test must not keep the directory alive.
    std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(pfad_, ec);
}

}  // namespace folian::test
