// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock of a card file, so that two programs never write the same card file at once.
//
// The lock is an advisory lock (flock) on a lock file beside the card file that carries the card
// file's base name and the extension ".LCK" ("ROMANE.KRT" gives "ROMANE.LCK"); it is created on
// demand and stays, since erasing a lock file that another program is waiting for would let two
// programs hold "the" lock at once. Every operation that writes a card file holds the lock from
// its first step to its last, exclusively; a reading command holds it shared (`Art::Lesen`), so
// that it never sees a data file and an index from two different moments.
//
// Within one program the lock is re-entrant: the store's operations call each other (adding a
// card rewrites the index), and a second flock on a second descriptor of the same process would
// wait for itself. The holders are counted; the outermost one releases the lock. A writer inside
// a reader of the same program changes the shared lock into the exclusive one (waiting for other
// readers as for a writer) and keeps it until the outermost holder releases it.
//
// A second program that finds the lock held waits a little (about two seconds) and then gives up
// with the file error "Die Kartei wird gerade von einem anderen Programm geändert"
// (Fehlercode::KarteiGesperrt) before it has changed anything. The end of a process, a crash
// included, releases its locks, so a lock is never left behind by a program that died.
//
// Where no lock file can be created (a write-protected folder or medium, a folder that does not
// exist), the operation goes on without the lock: it will meet the same refusal at its own first
// write, and a reading command is never held up by a lock it cannot take.

#include <chrono>
#include <string>

namespace folian {

// The lock file's name for a card file given by any of its three names: the name without its
// last four characters (the extension with its dot) and ".LCK"; a name without such an extension
// gets ".LCK" appended. Every writer names the data file as it was found on disk (Dateinamen.h),
// so a card file "romane.krt" has the lock "romane.LCK" whatever case it was asked for in.
std::string Sperrdateiname(const std::string& kartendatei);

class Kartensperre {
  public:
    enum class Art {
        Warten,     // a writer: waits, then throws DateiFehler(KarteiGesperrt); refuses
                    // (ZugriffVerweigert) a card file with a write-protected file
        Versuchen,  // waits, then goes on without the lock (`Gehalten()` is false)
        Lesen,      // shared with other readers; waits for a writer, then throws like Warten
    };

    // Takes the lock of the card file `kartendatei` (one of its names; empty: no lock). With
    // `Art::Warten` and `Art::Lesen` the lock file is erased again on release when the card file's
    // data file `kartendatei` does not exist afterwards (an export or a first card that failed, an
    // erased card file), so no lock file is left beside nothing.
    explicit Kartensperre(const std::string& kartendatei, Art art = Art::Warten);
    ~Kartensperre();
    Kartensperre(const Kartensperre&) = delete;
    Kartensperre& operator=(const Kartensperre&) = delete;

    // False when another program held the lock for the whole wait (only with `Art::Versuchen`).
    // True also where no lock file could be created and the operation goes on without one.
    bool Gehalten() const { return gehalten_; }

  private:
    std::string datendatei_;
    std::string schluessel_;  // the held lock's entry in the process's list; empty: none
    bool gehalten_ = true;
    bool aufraeumen_ = false;
};

// How long a second program waits for the lock before it gives up (tests shorten it).
void SperrwartezeitSetzen(std::chrono::milliseconds wartezeit);

// Whether this process holds the lock of the card file `kartendatei` (tests).
bool SperreGehalten(const std::string& kartendatei);

// Erases the lock file of a card file that is being erased (the caller holds its lock); a lock
// file that is not there is no error.
void SperrdateiLoeschen(const std::string& kartendatei);

}  // namespace folian
