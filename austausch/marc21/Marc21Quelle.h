// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MARC 21 file (ISO 2709 or MARCXML) as a source of records for the import.

#include <memory>

#include "austausch/Bytequelle.h"
#include "austausch/Satzquelle.h"
#include "austausch/marc21/Marc21Leser.h"

namespace folian::austausch {

class Marc21Quelle : public Satzquelle {
  public:
    Marc21Quelle(const std::string& datei, bool xml);
    bool Naechster(Quellsatz& satz) override;
    std::uint64_t Gelesen() const override { return datei_.Gelesen(); }
    std::uint64_t Groesse() const override { return datei_.Groesse(); }

  private:
    Dateiquelle datei_;
    std::unique_ptr<Marc21Leser> leser_;
    Marc21Satz satz_;
    std::string fehler_;
};

}  // namespace folian::austausch
