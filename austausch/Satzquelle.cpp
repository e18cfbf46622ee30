// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Satzquelle.h"

#include "austausch/bibtex/Bibtex.h"
#include "austausch/csv/Tabellenquelle.h"
#include "austausch/gcstar/Gcstar.h"
#include "austausch/jsonl/Jsonl.h"
#include "austausch/marc21/Marc21Quelle.h"
#include "austausch/tellico/Tellico.h"

namespace folian::austausch {

std::unique_ptr<Satzquelle> SatzquelleOeffnen(const std::string& datei, Format format,
                                              const Leseoptionen& optionen) {
    switch (format) {
        case Format::Ascii:
        case Format::CsvUtf8:
        case Format::Goodreads:
        case Format::LibraryThing:
            return std::make_unique<Tabellenquelle>(datei, format, optionen);
        case Format::Tellico:
            return std::make_unique<TellicoQuelle>(datei);
        case Format::Gcstar:
            return std::make_unique<GcstarQuelle>(datei);
        case Format::Bibtex:
            return std::make_unique<BibtexQuelle>(datei, optionen);
        case Format::MarcXml:
            return std::make_unique<Marc21Quelle>(datei, true);
        case Format::Marc21:
            return std::make_unique<Marc21Quelle>(datei, false);
        case Format::Jsonl:
            return std::make_unique<JsonlQuelle>(datei);
    }
    return nullptr;
}

}  // namespace folian::austausch
