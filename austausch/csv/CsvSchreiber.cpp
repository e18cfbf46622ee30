// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/csv/CsvSchreiber.h"

#include "austausch/csv/Spaltentabellen.h"
#include "store/Windows1252.h"

namespace folian::austausch {

CsvSchreiber::CsvSchreiber(const std::string& ziel) : datei_(ziel, true) {
    zeile_ = "\xEF\xBB\xBF";
    for (const Spaltenzuordnung& s : CsvUtf8Spalten) {
        if (zeile_.size() > 3) {
            zeile_ += ',';
        }
        feld(s.spalte);
    }
    datei_.Zeile(zeile_);
}

void CsvSchreiber::feld(std::string_view utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
        zeile_ += utf8;
        return;
    }
    zeile_ += '"';
    for (const char c : utf8) {
        if (c == '"') {
            zeile_ += '"';
        }
        zeile_ += c;
    }
    zeile_ += '"';
}

void CsvSchreiber::Karte(const TKarte& karte, std::int64_t) {
    zeile_.clear();
    bool erstes = true;
    for (const Spaltenzuordnung& s : CsvUtf8Spalten) {
        if (!erstes) {
            zeile_ += ',';
        }
        erstes = false;
        if (s.ziel.art == Zielart::Markiert) {
            zeile_ += karte.Markiert() != 0 ? "ja" : "nein";
        } else {
            feld(Cp1252NachUtf8(karte.Text(s.ziel.feld)));
        }
    }
    datei_.Zeile(zeile_);
}

void CsvSchreiber::Abschliessen() {
    datei_.Schliessen();
}

}  // namespace folian::austausch
