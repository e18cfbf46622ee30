// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One writing command on one starting card file, prepared again and again in a fresh working
// directory: a dry run gives its number of file operations and the new card file; after a run
// that was killed or disturbed, `Pruefen` opens the card file as the program does and tells
// whether it is the old or the new one, every card intact.

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "store/Dateisystem.h"
#include "store/TKartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"
#include "tests/zuverlaessigkeit/Schreibbefehle.h"

namespace folian::test {

// A card file as the test reads its bytes (not through the store): every index entry with the
// record it points to, in index order.
struct Kartenbestand {
    bool tagDa = false;
    Bytes krt;
    Bytes idx;
    Bytes tag;
    std::vector<Bytes> eintraege;
    std::vector<Bytes> saetze;  // empty Bytes for an entry pointing outside the data file
    bool operator==(const Kartenbestand&) const = default;
    // Same cards in the same order (the data file's unreferenced records do not count).
    bool GleicheKarten(const Kartenbestand& b) const {
        return tagDa == b.tagDa && tag == b.tag && eintraege == b.eintraege && saetze == b.saetze;
    }
};
Kartenbestand BestandLesen(const Kartendatei& k);

struct Befund {
    bool alt = false;
    bool neu = false;
    std::string problem;  // empty: sound
};

class Befehlsprobe {
  public:
    Befehlsprobe(const Schreibbefehl& befehl, int karten, const Arbeitsverzeichnis& verzeichnis);

    // Empties the working directory and writes the starting card file (and undo files).
    void Vorbereiten() const;
    // The card store as the window holds it before the command: names set, position current.
    TKartei Kartei() const;
    // Runs the command on `kartei`.
    void Ausfuehren(TKartei& kartei) const;

    long Operationen() const { return operationen_; }
    long Operationen(Dateioperation art) const { return proArt_[static_cast<std::size_t>(art)]; }

    // Opens the card file the command changed as the program does (completing an interrupted
    // replacement), checks the four invariants and compares it with the old and the new one.
    Befund Pruefen() const;

    const Schreibbefehl& Befehl() const { return befehl_; }
    int Karten() const { return karten_; }
    std::string Name() const;

  private:
    const Schreibbefehl& befehl_;
    int karten_;
    Ausgangskartei ausgang_;
    Kartendatei quelle_;
    Kartendatei ziel_;
    std::string verzeichnis_;
    Kartenbestand quelleAlt_;
    Kartenbestand alt_;
    Kartenbestand neu_;
    Bytes sicherungNeuKarte_;  // the undo record a finished deletion leaves
    long operationen_ = 0;
    std::array<long, 6> proArt_{};
};

// Whether every N is to run or a sample (the environment variable FOLIAN_ALLE_ABBRUCHSTELLEN).
bool AlleStellen();
// The N of 1 ... `anzahl` + 1 to run: all of them for small card files or with AlleStellen(),
// otherwise the first and last few (up to 20) and every k-th between, about `stichprobe` in all.
std::vector<long> Stellen(long anzahl, int karten, long stichprobe);

// One writing command on one of its starting card files: the parameter of the crash and the
// fault sweeps.
struct Fall {
    std::size_t befehl;  // index into Schreibbefehle()
    int karten;          // number of cards, or KeineDateien
};
// Every writing command on each of its starting card files.
std::vector<Fall> Befehlsfaelle();
// The test name of a case: "<command>_<cards>" or "<command>_OhneDateien".
std::string Fallname(const Fall& fall);
void PrintTo(const Fall& fall, std::ostream* os);

}  // namespace folian::test
