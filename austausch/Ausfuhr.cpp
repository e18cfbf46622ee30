// SPDX-License-Identifier: GPL-3.0-or-later
#include "austausch/Ausfuhr.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "austausch/bibtex/Bibtex.h"
#include "austausch/csv/CsvSchreiber.h"
#include "austausch/jsonl/Jsonl.h"
#include "austausch/tellico/Tellico.h"
#include "output/Indexdurchlauf.h"
#include "store/Indexersetzung.h"
#include "store/Meldefehler.h"

namespace folian::austausch {

namespace {

std::unique_ptr<Kartenschreiber> schreiberFuer(Format format, const std::string& ziel,
                                               const Kartendateien& kartei) {
    switch (format) {
        case Format::Tellico:
            return std::make_unique<TellicoSchreiber>(
                ziel, std::filesystem::path(kartei.Datendatei).stem().string());
        case Format::Bibtex:
            return std::make_unique<BibtexSchreiber>(ziel);
        case Format::CsvUtf8:
            return std::make_unique<CsvSchreiber>(ziel);
        case Format::Jsonl:
            return std::make_unique<JsonlSchreiber>(ziel);
        default:
            throw Meldefehler("Das Format \"" + std::string(Angaben(format).name) +
                              "\" wird nur gelesen, nicht geschrieben; geschrieben werden " +
                              Formatnamen(true) + ".");
    }
}

}  // namespace

std::int64_t Ausfuehren(const Kartendateien& kartei, const std::string& ziel, Format format,
                        const Ausfuhrbegleitung& begleitung) {
    const Lesesperre sperre(kartei);
    const std::int32_t tagWert = TagwertLesen(kartei);
    std::unique_ptr<Kartenschreiber> schreiber = schreiberFuer(format, ziel, kartei);
    TIndexEintrag eintrag;
    TKarte karte;
    Indexdurchlauf lauf(kartei, tagWert, eintrag, karte);
    const std::int64_t anzahl = static_cast<std::int64_t>(tagWert) + 1;
    std::int64_t n = 0;
    auto naechsteMeldung = std::chrono::steady_clock::now();
    while (lauf.Naechste()) {
        schreiber->Karte(karte, lauf.Position());
        ++n;
        if ((n & 255) == 0 && std::chrono::steady_clock::now() >= naechsteMeldung) {
            naechsteMeldung = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            if (begleitung.fortschritt) {
                begleitung.fortschritt(n, anzahl);
            }
            if (begleitung.abbrechen && begleitung.abbrechen()) {
                return -1;
            }
        }
    }
    lauf.Schliessen();
    schreiber->Abschliessen();
    if (begleitung.fortschritt) {
        begleitung.fortschritt(n, anzahl);
    }
    return n;
}

}  // namespace folian::austausch
