// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock of a card file, so that two programs never write the same card file at once.
//
// The lock is taken on a lock file beside the card file that carries the card file's base name
// and the extension ".LCK" ("ROMANE.KRT" gives "ROMANE.LCK"); it is created on demand and stays,
// since erasing a lock file that another program is waiting for would let two programs hold
// "the" lock at once. Every operation that writes a card file holds the lock from its first step
// to its last, exclusively; a reading command holds it shared (`Art::Lesen`), so that it never
// sees a data file and an index from two different moments.
//
// How the lock is taken depends on the folder (Ordnerart.h):
//   - on a local file system, an advisory lock (flock) on the lock file;
//   - where the file system carries record locks to its server (NFS, SMB/CIFS), a record lock
//     (fcntl, bound to the open file) on byte 2 of the lock file, which reaches the programs of
//     every machine; flock would hold within one machine only on some of these;
//   - where it keeps locks within one machine (FUSE mounts such as sshfs, 9p, NFS without its
//     lock service), the flock of the local file system among the programs of this machine,
//     and lock files beside it among the machines (Belegung.h), which also name the holder in
//     the message of a program that has to give up.
//
// Writers go first. In front of the lock stands a turnstile, a record lock on byte 0 of the
// lock file (and the writer's lock file across machines): a writer takes it exclusively before
// it waits for the lock and holds it for as long as it holds the lock; a reader passes it
// shared, for the moment of taking its own shared lock. Readers that come while a writer waits
// queue behind the writer, so a writer gets the lock once the readers in front of it are done,
// however many others come and go. Readers still never wait for each other, and a reader that
// has to wait marks itself (a record lock on byte 1): a writer that finds the mark when it lets
// go pauses for a moment before it can take the lock again, so that a program writing one card
// after the other does not keep a reader out either. An older program of ours that knows only
// the flock is kept apart as before, without the turnstile.
//
// Within one program the lock is re-entrant: the store's operations call each other (adding a
// card rewrites the index), and a second flock on a second descriptor of the same process would
// wait for itself. The holders are counted; the outermost one releases the lock. A writer inside
// a reader of the same program changes the shared lock into the exclusive one (waiting for other
// readers as a writer does) and keeps it until the outermost holder releases it.
//
// A second program that finds the lock held waits a little (about two seconds) and then gives up
// with the file error "Die Kartei wird gerade von einem anderen Programm geändert"
// (Fehlercode::KarteiGesperrt) before it has changed anything; where it can tell, the message
// says who holds it ("Sie wird gerade auf dem Rechner „laptop“ von „kartei“ (Prozess 4711,
// Benutzer anna) geändert."). The end of a process, a crash included, releases its locks; a
// lock file across machines left by a program that died is taken over as Belegung.h says.
//
// In a shared folder a writer then makes sure that it sees what the other machine left
// (StandNachDerSperre) before it changes anything.
//
// Where no lock file can be created (a write-protected folder or medium, a folder that does not
// exist), the operation goes on without the lock: it will meet the same refusal at its own first
// write, and a reading command is never held up by a lock it cannot take.

#include <chrono>
#include <string>

#include "store/Dateinamen.h"
#include "store/Ordnerart.h"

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
        Entfernen,  // a writer that erases the card file: as Warten, but a damaged card file
                    // in a shared folder is not refused (StandNachDerSperre)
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

// What a program checks right after it has taken the lock of a card file in a shared folder
// (`art.geteilt`; elsewhere it does nothing): it makes the mount ask its server afresh for the
// names, sizes and contents of the card file's three files and of the scratch files of a
// replacement (a mount may keep them for a while and show another machine's change by halves),
// and it checks that the tag value, the index's size and the data file (a record for every
// card) agree, asking again for a moment while they do not. When they still disagree, a writer
// (`schreiber`) throws DateiFehler(Fehlercode::AnsichtVeraltet), whose message advises a mount
// without caching or a copy on this machine, before anything is written; a reader goes on to
// its own checks, which report a damaged card file as such. A card file without cards yet, a
// damaged tag file and the remains of an interrupted replacement are left to the command's own
// checks.
void StandNachDerSperre(const Kartendateien& namen, const Ordnerart& art, bool schreiber);

// Erases the lock file of a card file that is being erased (the caller holds its lock); a lock
// file that is not there is no error.
void SperrdateiLoeschen(const std::string& kartendatei);

}  // namespace folian
