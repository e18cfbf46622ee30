// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test hooks of the file layer: a planned disturbance (the N-th operation fails with a
// chosen error, or the process ends before it), the counters of operations, and the record of
// every change of the file system that the model of a power cut replays. They act inside the
// wrapped system calls of Dateisystem.h; only tests and fuzz targets set them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/Dateisystem.h"

namespace folian {

// A planned disturbance of the file layer (tests only).
struct Stoerung {
    std::optional<Dateioperation> art;  // which kind of operation counts; none: every kind
    long nummer = 0;                    // the N-th counted operation fails (from 1); 0: none
    int fehler = 0;                     // errno of the failure (ENOSPC, EIO, EFBIG, EACCES ...)
    bool dauerhaft = false;             // every counted operation from the N-th on fails
    long todBei = 0;                    // the process ends (SIGKILL) before the N-th operation
};

// One recorded change of the file system (tests: the model of a power cut replays them).
enum class Protokollart {
    Oeffnen,          // `name` opened with `flags` as `fd`
    Schreiben,        // `daten` written into `fd` at `versatz`
    Kuerzen,          // `fd` cut to `versatz` bytes
    Synchronisieren,  // `fd` flushed
    Umbenennen,       // `name` renamed to `ziel`
    Loeschen,         // `name` erased
    Verzeichnis,      // the directory `name` flushed
};
struct Protokolleintrag {
    Protokollart art;
    std::string name;  // full path
    std::string ziel;
    int fd = -1;
    int flags = 0;
    std::int64_t versatz = 0;
    std::vector<std::uint8_t> daten;
};

namespace Dateisystem {

// Records every successful change of the file system into `protokoll` (tests); nullptr ends it.
void ProtokollSetzen(std::vector<Protokolleintrag>* protokoll);

// Counting and disturbing (tests). The counter counts every operation of every kind.
void StoerungSetzen(const Stoerung& stoerung);
void StoerungAufheben();
// Operations since the last StoerungSetzen/StoerungAufheben/ZaehlerZuruecksetzen, of all kinds
// or of one.
long Operationen();
long Operationen(Dateioperation art);
// The file that the first disturbed operation concerned (open, rename: the new name, erase; a
// read, write or flush: the name the file was opened under while the disturbance was set);
// empty when none was disturbed.
std::string GestoerteDatei();
void ZaehlerZuruecksetzen();

// Makes `Dateisystemart` give `art` for the file named `datei` (exactly as it is asked), as if
// it lay on such a file system (tests: a FUSE mount, a network share, a FAT stick); none takes
// that back, and `DateisystemartenVergessen` takes back all.
void DateisystemartVorgeben(const std::string& datei, std::optional<std::uint64_t> art);
void DateisystemartenVergessen();

// Makes `Zustand` give for the file named `datei` what the system tells with each number of
// `abweichung` added (tests: a file that differs from a note in one number alone, which no real
// change makes); `DateisystemartenVergessen` takes it back too.
void ZustandVerschieben(const std::string& datei, const Dateizustand& abweichung);

}  // namespace Dateisystem

// The work side by side (Nebeneinander.h) is split into exactly `teile` parts (at most 8),
// however small (tests: small card files then take the ways of large ones); 0 ends it.
void TeileErzwingen(unsigned teile);

}  // namespace folian
