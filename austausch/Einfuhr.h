// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import of a file of another program into a new card file or into one that has cards: the
// format's reader, the step to the card (Kartenbildung.h), the report of every loss
// (Verlustbericht.h), the duplicate check when cards are added to an existing card file
// (search/Dubletten.h), and the card store's writers for many cards at once (store/
// Kartenimport.h, store/Sammelzugang.h).
//
// All or nothing: a new card file is created only when the import ends well, and cards are added
// to an existing one only then; a cancel, a file error or unreadable input (unless `teilweise`)
// leaves no new card file, or the old one byte for byte as it was.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "austausch/Format.h"
#include "austausch/Kartenbildung.h"
#include "austausch/Satzquelle.h"
#include "austausch/Verlustbericht.h"
#include "search/Dubletten.h"
#include "store/Dateinamen.h"

namespace folian::austausch {

// What becomes of a card that is the same book as one the card file holds (or one the import
// took in before it).
enum class Dublettenwahl { Ueberspringen, Hinzufuegen, Fragen };
enum class Dublettenantwort { Ueberspringen, Hinzufuegen };

struct Einfuhrauftrag {
    std::string quelle;
    Format format = Format::Ascii;
    Leseoptionen lesen;
    Kartendateien ziel;
    bool hinzufuegen = false;  // into the existing card file `ziel` (else: a new one)
    bool teilweise = false;    // keep the readable records when some cannot be read
    Dublettenwahl dubletten = Dublettenwahl::Ueberspringen;
};

struct Einfuhrbegleitung {
    // Called now and then (about ten times a second) and at the end.
    std::function<void(std::uint64_t gelesen, std::uint64_t groesse, std::int64_t karten)>
        fortschritt;
    // Asked with the progress: true stops the import, which then writes nothing.
    std::function<bool()> abbrechen;
    // With Dublettenwahl::Fragen: what to do with `neu`, the same book as `vorhanden`.
    std::function<Dublettenantwort(const TKarte& neu, const std::vector<Dublette>& vorhanden)>
        dublette;
};

struct Einfuhrergebnis {
    std::int64_t karten = 0;             // cards written (0 when nothing was written)
    bool geschrieben = false;            // the card file was created or changed
    bool abgebrochen = false;            // by the user
    std::optional<std::string> abbruch;  // the input could not be read on (German)
};

Einfuhrergebnis Einfuehren(const Einfuhrauftrag& auftrag, Verlustbericht& bericht,
                           const Einfuhrbegleitung& begleitung = {});

// The first cards of a file as the import would store them, with their losses (the preview of
// the window's assistant). Reading stops after `anzahl` records or at an error, which is the
// last entry (with `fehler` set).
struct Vorschaukarte {
    std::string stelle;
    TKarte karte;
    std::vector<std::string> verluste;
    std::string fehler;  // the record (or, as the last entry, the file) could not be read
};
std::vector<Vorschaukarte> Vorschau(const std::string& datei, Format format,
                                    const Leseoptionen& optionen, std::size_t anzahl,
                                    std::vector<std::string>* hinweise = nullptr);

}  // namespace folian::austausch
