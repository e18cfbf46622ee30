// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON lines (Jsonlfelder.h): the reader, which also takes the array that `kartei zeigen --json`
// prints (one object per line between "[" and "]"), and the writer.

#include <string>

#include "austausch/Bytequelle.h"
#include "austausch/Kartenschreiber.h"
#include "austausch/Satzquelle.h"
#include "store/Textdatei.h"

namespace folian::austausch {

class JsonlQuelle : public Satzquelle {
  public:
    explicit JsonlQuelle(const std::string& datei);
    bool Naechster(Quellsatz& satz) override;
    std::uint64_t Gelesen() const override { return gelesen_; }
    std::uint64_t Groesse() const override { return datei_.Groesse(); }

  private:
    bool zeileLesen(std::string& zeile);

    Dateiquelle datei_;
    std::string puffer_;
    std::size_t pos_ = 0;
    bool ende_ = false;
    std::int64_t zeile_ = 0;
    std::uint64_t gelesen_ = 0;
    std::string text_;
};

class JsonlSchreiber : public Kartenschreiber {
  public:
    explicit JsonlSchreiber(const std::string& ziel);
    void Karte(const TKarte& karte, std::int64_t position) override;
    void Abschliessen() override;

  private:
    Textschreiber datei_;
    std::string zeile_;
};

}  // namespace folian::austausch
