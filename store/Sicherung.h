#pragma once
// The backup of a card file: a copy of its three files into another folder, taken under the card
// file's shared lock (Lesesperre.h), so that no replacement by another program is half in it,
// flushed to the disk and checked as `KarteiPruefen` checks.
//
// The copy is written beside its place ("<name>.kopie" for each of the three files, names that
// no card file uses for itself), flushed, checked, and then renamed into place: data file,
// index, tag file, and the folder flushed. A crash before the renames leaves any earlier copy as
// it was (the next backup removes the scratch files); one between the renames leaves a copy
// whose index does not fit its data file or its tag file, which `kartei pruefen` rejects, or one
// that is consistent. The card file itself is only read.

#include <ctime>
#include <string>

#include "Dateinamen.h"
#include "Kartenpruefung.h"

namespace folian {

enum class Sicherungsstand {
    Angelegt,                // the copy stands in the target folder and passed the check
    KopieVorhanden,          // refused: a file of the copy is there already (nothing written)
    ZielIstKartei,           // refused: the target folder is the card file's own folder
    PruefungFehlgeschlagen,  // the check found problems; the copy was not put in place
};

struct Sicherungsergebnis {
    Sicherungsstand stand = Sicherungsstand::Angelegt;
    Kartendateien ziel;      // the three files of the copy
    Pruefergebnis pruefung;  // the check of the copy (for Angelegt and PruefungFehlgeschlagen)
};

// Copies the card file `quelle` into the folder `zielordner` (created with its parents when
// missing) under the names of its three files. A copy there is refused unless `ersetzen`. None
// of the card file's three files there: "Datei nicht gefunden". A file of the card file that is
// not a regular file (a FIFO, a device, a folder) is refused before anything is copied.
Sicherungsergebnis KarteiSichern(const Kartendateien& quelle, const std::string& zielordner,
                                 bool ersetzen);

// The name of a dated backup folder: "JJJJ-MM-TT-hhmmss" in local time.
std::string Datumsordner(std::time_t zeit);

}  // namespace folian
