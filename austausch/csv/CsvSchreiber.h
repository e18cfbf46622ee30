// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The writer of CSV in UTF-8 (Spaltentabellen.h, CsvUtf8Spalten): a byte-order mark, so that
// spreadsheets take the file for UTF-8, a header with the card window's captions, one line per
// card, fields separated by commas and quoted as RFC 4180 says (a field holding a comma, a
// quotation mark or a line break in quotation marks, its quotation marks doubled), lines ended
// by CR LF. The mark is "ja" or "nein".

#include <string>

#include "austausch/Kartenschreiber.h"
#include "store/Textdatei.h"

namespace folian::austausch {

class CsvSchreiber : public Kartenschreiber {
  public:
    explicit CsvSchreiber(const std::string& ziel);
    void Karte(const TKarte& karte, std::int64_t position) override;
    void Abschliessen() override;

  private:
    void feld(std::string_view utf8);

    Textschreiber datei_;
    std::string zeile_;
};

}  // namespace folian::austausch
