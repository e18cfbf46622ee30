// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/Fuzzhilfe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace folian::fuzz {

// Gives the fuzz targets a throwaway working directory, helpers for their input files, a UTF-8
// check and a hard stop. The file helpers use names as given, so a relative name lands in the
// scratch directory only once that has been set up. Failed setup or writing ends in abort, which a
// fuzzer records as a crash.
void ArbeitsverzeichnisAnlegen() {
    static bool angelegt = false;
    if (angelegt) {
        return;
    }
    angelegt = true;
    const char* tmp = std::getenv("TMPDIR");
    std::string basis = tmp && *tmp ? tmp : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    std::string muster = basis + "/folian-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
    std::vector<char> puffer(muster.begin(), muster.end());
    puffer.push_back('\0');
    if (!::mkdtemp(puffer.data()) || ::chdir(puffer.data()) != 0) {
        std::perror("folian-fuzz: Arbeitsverzeichnis");
        std::abort();
    }
    // Static because the captureless exit handler runs after this function has returned; built
    // before the handler is registered, it is also destroyed after it. abort skips the handler and
    // leaves the directory behind.
    static const std::string pfad = puffer.data();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
    });
}

void DateiSchreiben(const std::string& name, const std::uint8_t* daten, std::size_t anzahl) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(name.c_str());
        std::abort();
    }
    std::size_t geschrieben = 0;
    while (geschrieben < anzahl) {
        // write may take fewer bytes than asked, so each round continues where the last one
        // stopped.
        const ssize_t n = ::write(fd, daten + geschrieben, anzahl - geschrieben);
        if (n <= 0) {
            std::perror(name.c_str());
            std::abort();
        }
        geschrieben += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void DateiEntfernen(const std::string& name) {
    ::unlink(name.c_str());
}

void Verletzt(std::string_view was) {
    std::fprintf(stderr, "folian-fuzz: %.*s\n", static_cast<int>(was.size()), was.data());
    std::abort();
}

// On false, `zeichen` holds the characters counted before the fault; empty text is valid with
// zero.
bool GueltigesUtf8(std::string_view text, std::size_t& zeichen) {
    zeichen = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t laenge;
        char32_t wert;
        if (b < 0x80) {
            laenge = 1;
            wert = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            laenge = 2;
            wert = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            laenge = 3;
            wert = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            laenge = 4;
            wert = b & 0x07;
        } else {
            return false;
        }
        if (i + laenge > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(text[i + k]);
            if ((f & 0xC0) != 0x80) {
                return false;
            }
            wert = (wert << 6) | (f & 0x3F);
        }
        // Smallest value for each length: E0 80 80 decodes to 0, below 0x800, and is refused as
        // overlong. Surrogates and values above 0x10FFFF fail here too.
        const char32_t kleinster[] = {0, 0, 0x80, 0x800, 0x10000};
        if (wert < kleinster[laenge] || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
            return false;
        }
        i += laenge;
        ++zeichen;
    }
    return true;
}

}  // namespace folian::fuzz
