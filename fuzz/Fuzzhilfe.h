// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a scratch working directory of their own (the program writes its
// scratch files into the working directory), writing the input into a file, and stopping hard
// when a target finds that the program broke one of its promises.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace folian::fuzz {

// Makes a fresh scratch directory the working directory (once per process).
void ArbeitsverzeichnisAnlegen();

// Writes `anzahl` bytes as the file `name` (created anew); a missing file when `anzahl` is
// SIZE_MAX is not needed: callers remove files themselves.
void DateiSchreiben(const std::string& name, const std::uint8_t* daten, std::size_t anzahl);
void DateiEntfernen(const std::string& name);

// Ends the process with a message on stderr: the input broke a promise of the program.
[[noreturn]] void Verletzt(std::string_view was);

// Whether `text` is valid UTF-8; `zeichen` receives the number of characters.
bool GueltigesUtf8(std::string_view text, std::size_t& zeichen);

}  // namespace folian::fuzz
