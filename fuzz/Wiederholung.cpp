// SPDX-License-Identifier: GPL-3.0-or-later
// A plain main for the fuzz targets, so that an ordinary build (without libFuzzer) runs each
// target once over every file of its corpus: the files and folders named on the command line.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

void ausfuehren(const std::filesystem::path& datei, long& anzahl) {
    std::ifstream ein(datei, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(ein)),
                              std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    ++anzahl;
}

}  // namespace

int main(int argc, char** argv) {
    // The names are taken before the target moves into its scratch directory.
    std::vector<std::filesystem::path> pfade;
    for (int i = 1; i < argc; ++i) {
        pfade.push_back(std::filesystem::absolute(argv[i]));
    }
    LLVMFuzzerInitialize(&argc, &argv);
    long anzahl = 0;
    for (const auto& pfad : pfade) {
        if (std::filesystem::is_directory(pfad)) {
            std::vector<std::filesystem::path> dateien;
            for (const auto& e : std::filesystem::directory_iterator(pfad)) {
                if (e.is_regular_file()) {
                    dateien.push_back(e.path());
                }
            }
            for (const auto& d : dateien) {
                ausfuehren(d, anzahl);
            }
        } else {
            ausfuehren(pfad, anzahl);
        }
    }
    std::printf("%ld Eingaben ohne Fehler\n", anzahl);
    return anzahl > 0 ? 0 : 1;
}
