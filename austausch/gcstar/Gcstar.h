// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reader of GCstar collections of books (.gcs, Gcstarfelder.h).

#include <memory>
#include <string>

#include "austausch/Bytequelle.h"
#include "austausch/Satzquelle.h"
#include "austausch/Xmlscanner.h"

namespace folian::austausch {

class GcstarQuelle : public Satzquelle {
  public:
    explicit GcstarQuelle(const std::string& datei);
    bool Naechster(Quellsatz& satz) override;
    std::uint64_t Gelesen() const override { return datei_.Gelesen(); }
    std::uint64_t Groesse() const override { return datei_.Groesse(); }

  private:
    void wertHinzufuegen(std::string_view name, std::string_view wert, Quellsatz& satz);

    Dateiquelle datei_;
    Xmlscanner xml_;
    std::int64_t nummer_ = 0;
};

}  // namespace folian::austausch
