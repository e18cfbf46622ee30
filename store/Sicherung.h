// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The backup of a card file: a copy of its three files into another folder, taken under the card
// file's shared lock (Lesesperre, Indexersetzung.h), so that no replacement by another program is
// half in it, flushed to the disk and checked as `KarteiPruefen` checks.
//
// The copy is written beside its place ("<name>.kopie" for each of the three files, names that
// no card file uses for itself), flushed, checked, and then put in place: an earlier copy's tag
// file is erased, the new data file and index are renamed into place, and the new tag file comes
// last, the folder flushed between these steps. A copy that has its tag file is therefore whole,
// the old one or the new one; a crash between the steps leaves one without its tag file, which
// `kartei pruefen` rejects and the program does not take for a new card file. A crash before
// them leaves any earlier copy as it was; the next backup removes the scratch files. The card
// file itself is only read.

#include <ctime>
#include <optional>
#include <string>

#include "store/Dateinamen.h"
#include "store/Kartenpruefung.h"

namespace folian {

enum class Sicherungsstand {
    Angelegt,                // the copy stands in the target folder and passed the check
    KopieVorhanden,          // refused: a file of the copy is there already (nothing written)
    ZielIstKartei,           // refused: the target folder is the card file's own folder
    PruefungFehlgeschlagen,  // the check found problems; the copy was not put in place
};

struct Sicherungsergebnis {
    Sicherungsstand stand = Sicherungsstand::Angelegt;
    std::string ordner;      // the folder of the copy
    Kartendateien ziel;      // the three files of the copy
    Pruefergebnis pruefung;  // the check of the copy (for Angelegt and PruefungFehlgeschlagen)
};

// Copies the card file `quelle` into the folder `ziel` (created with its parents when missing)
// under the names of its three files. A copy there is refused unless `ersetzen`. With `datum`
// the copy goes into a new folder inside `ziel` named after that moment (`Datumsordner`); one
// that a backup of the same second made already is never used again: the name gets "-2", "-3"
// ... appended. None of the card file's three files there: "Datei nicht gefunden". A file of the
// card file that is not a regular file (a FIFO, a device, a folder) is refused before anything
// is copied. A backup that fails or is refused removes the folders it created.
Sicherungsergebnis KarteiSichern(const Kartendateien& quelle, const std::string& ziel,
                                 bool ersetzen, std::optional<std::time_t> datum = std::nullopt);

// The name of a dated backup folder: "JJJJ-MM-TT-hhmmss" in local time.
std::string Datumsordner(std::time_t zeit);

}  // namespace folian
