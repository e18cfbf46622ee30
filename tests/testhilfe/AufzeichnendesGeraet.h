// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line device that keeps every job with its lines as they were sent, so that a test reads the
// printed text instead of paper.

#include <string>
#include <string_view>
#include <vector>

#include "output/Zeilengeraet.h"

namespace folian {

struct AufgezeichneterAuftrag {
    std::string name;     // the job name (UTF-8)
    std::string schrift;  // the last font set
    int punkte = 0;
    std::vector<std::string> zeilen;  // Windows-1252, in printing order
    bool geschlossen = false;         // handed to the printer
    bool abgebrochen = false;         // thrown away
};

class AufzeichnendesGeraet : public Zeilengeraet {
  public:
    void Oeffnen(std::string_view auftragsname) override;
    void SchriftSetzen(std::string_view familie, int punkte) override;
    void Zeile(std::string_view cp1252) override;
    void Schliessen() override;
    void Abbrechen() noexcept override;

    const std::vector<AufgezeichneterAuftrag>& Auftraege() const { return auftraege_; }
    // The last job; throws when there is none.
    const AufgezeichneterAuftrag& Letzter() const;

  private:
    AufgezeichneterAuftrag& offener();

    std::vector<AufgezeichneterAuftrag> auftraege_;
    bool offen_ = false;
};

}  // namespace folian
