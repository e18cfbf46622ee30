// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A device that takes text lines: the printer as the print layouts see it.
//
// One print job lies between `Oeffnen` and `Schliessen` (or `Abbrechen`). Every line starts at
// the left edge of the printable area, a tab (byte 9) moves to the next tab stop, text that
// passes the right edge continues on the next line, a full page begins a new one by itself, and
// an empty line advances by one line. Line texts are Windows-1252 bytes.

#include <string_view>

namespace folian {

class Zeilengeraet {
  public:
    virtual ~Zeilengeraet() = default;

    // Starts a job; `auftragsname` (UTF-8) is what a print queue shows. Throws `Druckfehler`
    // when no job can be started.
    virtual void Oeffnen(std::string_view auftragsname) = 0;
    // The font of every following line: a family name and a size in points, regular style.
    virtual void SchriftSetzen(std::string_view familie, int punkte) = 0;
    virtual void Zeile(std::string_view cp1252) = 0;
    // Ends the job and hands it to the printer.
    virtual void Schliessen() = 0;
    // Throws the job away (after an error); must not throw.
    virtual void Abbrechen() noexcept = 0;
};

}  // namespace folian
