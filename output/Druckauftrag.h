// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One print job on a line device, held for the lifetime of the object (RAII): the constructor
// opens the job and sets the print font, `Schliessen` hands the job to the printer, and a job
// that is destroyed before that (because an error ended the command) is thrown away, so that no
// half printout leaves the printer.

#include <string_view>

#include "output/Zeilengeraet.h"

namespace folian {

// The font of every print: "Arial", 10 points, regular.
inline constexpr std::string_view DruckSchrift = "Arial";
inline constexpr int DruckSchriftPunkte = 10;

class Druckauftrag {
  public:
    Druckauftrag(Zeilengeraet& geraet, std::string_view auftragsname);
    ~Druckauftrag();
    Druckauftrag(const Druckauftrag&) = delete;
    Druckauftrag& operator=(const Druckauftrag&) = delete;

    void Zeile(std::string_view cp1252) { geraet_.Zeile(cp1252); }
    void Schliessen();

  private:
    Zeilengeraet& geraet_;
    bool offen_ = false;
};

}  // namespace folian
