// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lock of a card file across machines, in a shared folder whose file system keeps locks
// within one machine only (FUSE mounts such as sshfs, 9p, NFS without its lock service;
// Ordnerart.h). It is made of lock files beside the card file's lock file "<base>.LCK", each
// created by the server in one step (O_CREAT|O_EXCL) and holding who made it (Sperrhalter.h):
//   "<base>.LCK.schreiber"            the writer's;
//   "<base>.LCK.leser1" … "leser8"    one for each reader, which takes the first free one;
//   "<base>.LCK.uebernahme"           held for the moment in which a lock file left behind is
//                                     removed, so that two programs never do that at once.
// A writer creates the writer's file and then waits until no reader's file is left; a reader
// takes a reader's file, then looks for the writer's file and, when a writer has come
// meanwhile, gives its own up again and waits. So a waiting writer goes first (writer
// preference), and no reader reads while a writer writes: the reader's file stands before it
// looks for the writer's, the writer's before the writer looks for readers, and one of the two
// sees the other. Every step asks the server: each file is opened by its name every time, and
// nothing is taken from what the mount remembers of it.
//
// While a file is held it is refreshed every second (Sperrzeiten::auffrischen): its time and its
// counter are written anew, once it is seen to be still this hold's (its Kennung); one that is
// not (`Verloren`) is left alone. A file that another program finds counts as left behind
// ("verwaist") and is removed only when that is certain:
//   - its holder runs on this machine (same host name, boot and process namespace) and its
//     process has ended; or
//   - its time is older than Sperrzeiten::verwaist by this machine's clock, and it has not
//     changed while this program watched it for Sperrzeiten::beobachten, four refreshes: a
//     holder that lives refreshes it meanwhile, whatever its own clock says. A wait that ends
//     while such a file is watched lasts until it has been watched for long enough.
// Removing one renames it to a name of this program's own first and looks at it there: should it
// not be the file found left behind, it is put back.
//
// A FUSE mount keeps a file that is removed while a program of that mount has it open under a
// hidden name (".fuse_hidden…"), and since it learns of a close only a little later, such a file
// may stay behind in the folder. So a file is removed no sooner than a few milliseconds after
// this program last had it open (Sperrzeiten::nachOeffnen), and a reader opens the files of
// other readers only when it finds every place taken.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "store/Sperrhalter.h"

namespace folian {

struct Sperrzeiten {
    std::chrono::milliseconds auffrischen{1000};
    std::chrono::milliseconds verwaist{10000};
    std::chrono::milliseconds beobachten{4000};
    std::chrono::milliseconds nachsehen{20};
    std::chrono::milliseconds nachOeffnen{5};
};
// Tests shorten them.
void SperrzeitenSetzen(const Sperrzeiten& zeiten);
Sperrzeiten AktuelleSperrzeiten();

// The names of the lock files of the lock file `sperrdatei` ("<base>.LCK").
std::string Schreiberdatei(const std::string& sperrdatei);
std::string Leserdatei(const std::string& sperrdatei, int platz);  // 1 … Leserplaetze
inline constexpr int Leserplaetze = 8;

class Belegung {
  public:
    using Uhr = std::chrono::steady_clock;
    explicit Belegung(std::string sperrdatei);
    ~Belegung();
    Belegung(const Belegung&) = delete;
    Belegung& operator=(const Belegung&) = delete;

    enum class Ergebnis {
        Gehalten,
        Belegt,      // another program held it until the wait ended: see Halter()
        Unmoeglich,  // no lock file can be created here (errno: a write-protected folder ...)
    };
    // Takes the lock for reading or writing, waiting until `frist`; a held reading lock becomes
    // the writing one.
    Ergebnis Nehmen(bool lesen, Uhr::time_point frist);
    // Removes this hold's files (only those that are still its own).
    void Freigeben();

    // After Belegt: who held it, as SperrhalterBeschreibung says, and whether for reading.
    const std::string& Halter() const { return halter_; }
    bool HalterLiest() const { return halterLiest_; }
    // Whether a refresh found a file of this hold removed or replaced by another program.
    bool Verloren() const;

  private:
    struct Befund;
    struct Gehaltene {
        std::string name;
        Sperrhalter halter;
        Uhr::time_point offen;  // when this program last had it open
    };
    static Befund ansehen(const std::string& name);
    Ergebnis schreiberNehmen();
    Ergebnis leserNehmen();
    bool verwaist(const std::string& name, const Befund& befund);
    void uebernehmen(const std::string& name, const Befund& befund);
    void halterMerken(const Befund& befund);
    void gehaltenAb(Gehaltene g, bool schreiber);
    void entfernen(std::optional<Gehaltene>& g);
    // Removes `name` once Sperrzeiten::nachOeffnen has passed since `offen`.
    static void entfernenNach(const std::string& name, Uhr::time_point offen);
    void auffrischen();

    std::string sperrdatei_;
    Uhr::time_point frist_;
    struct Beobachtung {
        std::string text;
        Uhr::time_point seit;   // since when it reads so
        Uhr::time_point erste;  // when it was first seen in this wait
    };
    std::map<std::string, Beobachtung> beobachtet_;
    std::string halter_;
    bool halterLiest_ = false;

    mutable std::mutex m_;
    std::condition_variable cv_;
    std::optional<Gehaltene> schreiber_;
    std::optional<Gehaltene> leser_;
    bool verloren_ = false;
    bool ende_ = false;
    std::thread auffrischer_;
};

}  // namespace folian
