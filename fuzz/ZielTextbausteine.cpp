// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the text-module lists ("verlag.txt", "autoren.txt", "sachgeb.txt") as the
// text-module window reads them: at most 51 entries, each valid UTF-8 of at most 255 characters.

#include <cstdint>

#include "aids/Textbausteine.h"
#include "fuzz/Fuzzhilfe.h"
#include "store/DateiFehler.h"

using namespace folian;

// Each input is written to disk as a list file, read back through the program's own reader, and
// every entry returned is then checked by itself and joined to itself. The working directory has
// to be set up once before the first input, since the file is written and read by its bare name.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ArbeitsverzeichnisAnlegen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t anzahl) {
    fuzz::DateiSchreiben("verlag.txt", daten, anzahl);
    try {
        const auto eintraege = TextbausteineLesen("verlag.txt");
        if (eintraege.size() > TextbausteinZeilenMaximum) {
            fuzz::Verletzt("mehr als 51 Textbausteine");
        }
        for (const std::string& e : eintraege) {
            // Filled by the UTF-8 check, so the limit below counts characters, not bytes; the
            // joined text reuses it.
            std::size_t zeichen = 0;
            if (!fuzz::GueltigesUtf8(e, zeichen)) {
                fuzz::Verletzt("Textbaustein ist kein gültiges UTF-8");
            }
            if (zeichen > TextbausteinZeichenMaximum) {
                fuzz::Verletzt("Textbaustein länger als 255 Zeichen");
            }
            if (e.find('\r') != std::string::npos || e.find('\n') != std::string::npos ||
                e.find('\x1A') != std::string::npos) {
                fuzz::Verletzt("Zeilenende im Textbaustein");
            }
            // Joining an entry to itself tests the length limit hardest: 255 characters twice
            // offer 510.
            const std::string angefuegt = BausteinAnfuegen(e, e);
            if (!fuzz::GueltigesUtf8(angefuegt, zeichen) || zeichen > AngefuegterTextMaximum) {
                fuzz::Verletzt("angefügter Text ungültig oder zu lang");
            }
        }
    } catch (const DateiFehler&) {
        // The file was just written, so no content may cause a file error; other exception types
        // escape to the fuzzer as crashes.
        fuzz::Verletzt("Dateifehler bei einer lesbaren Liste");
    }
    return 0;
}
