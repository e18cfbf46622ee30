// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Kartensperre.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "store/DateiFehler.h"
#include "store/Dateinamen.h"
#include "store/Dateisystem.h"

namespace folian {

namespace {

constexpr auto Nachsehabstand = std::chrono::milliseconds(20);

struct GehalteneSperre {
    int fd = -1;
    Dateisystem::Dateikennung kennung;
    long anzahl = 0;  // holders in this process
    bool exklusiv = true;
};

// The locks this process holds, by lock file name. A child process made by fork inherits the
// parent's descriptors, and with them the parent's locks, but holds none of its own: the list
// belongs to the process that made it.
struct Sperrliste {
    pid_t prozess = 0;
    std::map<std::string, GehalteneSperre> sperren;
    std::chrono::milliseconds wartezeit{2000};
};

Sperrliste& liste() {
    static Sperrliste l;
    if (l.prozess != ::getpid()) {
        l.prozess = ::getpid();
        l.sperren.clear();
    }
    return l;
}

// Errors that mean that no lock file can be created here: the folder or the medium is
// write-protected, or the folder is not there. The operation then goes on without the lock.
bool keineSperreMoeglich(int e) {
    switch (e) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ENAMETOOLONG:
        case EINVAL:
            return true;
        default:
            return false;
    }
}

// Opens the lock file, creating it when it is missing; a lock file that exists but may not be
// written is opened for reading, which serves flock as well. -1: no lock possible here (errno).
int sperrdateiOeffnen(const std::string& name) {
    int fd = Dateisystem::Oeffnen(name, O_RDWR | O_CREAT, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd = Dateisystem::Oeffnen(name, O_RDONLY);
    }
    if (fd < 0 && !keineSperreMoeglich(errno)) {
        SystemfehlerWerfen(name);
    }
    return fd;
}

// A writer refuses a card file of which one of the three files is write-protected, before it
// changes anything: a rename would replace such a file regardless of its protection.
void schreibschutzPruefen(const std::string& datendatei) {
    const Kartendateien namen = NamenAusDatendatei(datendatei);
    for (const std::string* datei : {&namen.Datendatei, &namen.Indexdatei, &namen.Tagdatei}) {
        if (Dateisystem::Schreibgeschuetzt(*datei)) {
            throw DateiFehler(Fehlercode::ZugriffVerweigert, *datei,
                              "Die Datei ist schreibgeschützt; die Kartei wird nicht verändert.");
        }
    }
}

// A reader that waits for the lock says so with a record lock (bound to the open file, not to
// the process) on byte 1 of the lock file, which the card file's lock itself (flock) does not
// touch. A writer that finds such a mark when it lets go of the lock pauses for a moment before
// it can take the lock again, so that a program adding cards one after the other does not keep
// a reader out for good: the system wakes the waiting reader as the lock is released, but the
// writer, already running, would otherwise nearly always be first again.
constexpr auto Lesepause = std::chrono::milliseconds(5);

struct flock wartemarke(short art) {
    struct flock f {};
    f.l_type = art;
    f.l_whence = SEEK_SET;
    f.l_start = 1;
    f.l_len = 1;
    return f;
}

void warteZeichenSetzen(int fd, bool setzen) {
    struct flock f = wartemarke(setzen ? F_RDLCK : F_UNLCK);
    ::fcntl(fd, F_OFD_SETLK, &f);  // without the mark a reader only waits less favoured
}

bool leserWartet(int fd) {
    struct flock f = wartemarke(F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
}

// Takes the shared lock of an open file, waiting for it until `frist`. A reader waits in the
// system's queue of the lock rather than looking again every little while: a program that adds
// cards one after the other releases the lock for a moment only, and a reader that only looked
// now and then would hardly ever find it free. The system wakes a waiting reader the moment the
// lock is released. Since a waiting flock cannot be given a time limit, the wait runs in a helper
// thread on a second descriptor of the same open file; at the limit the caller gives up, and the
// helper lets go of the lock as soon as it gets it.
int geteiltSperren(int fd, std::chrono::steady_clock::time_point frist) {
    int r;
    do {
        r = ::flock(fd, LOCK_SH | LOCK_NB);
    } while (r < 0 && errno == EINTR);
    if (r == 0 || errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= frist) {
        return r;
    }
    const int zweiter = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (zweiter < 0) {
        errno = EWOULDBLOCK;
        return -1;
    }
    struct Warten {
        std::mutex m;
        std::condition_variable cv;
        enum { Laeuft, Erhalten, Fehler, Aufgegeben } stand = Laeuft;
        int fehler = 0;
    };
    const auto w = std::make_shared<Warten>();
    warteZeichenSetzen(zweiter, true);
    std::thread([w, zweiter] {
        int e;
        do {
            e = ::flock(zweiter, LOCK_SH);
        } while (e < 0 && errno == EINTR);
        const int fehler = errno;
        warteZeichenSetzen(zweiter, false);
        bool aufgegeben = false;
        {
            const std::lock_guard<std::mutex> g(w->m);
            if (w->stand == Warten::Laeuft) {
                w->stand = e == 0 ? Warten::Erhalten : Warten::Fehler;
                w->fehler = fehler;
            } else {
                aufgegeben = true;
            }
        }
        w->cv.notify_all();
        // The lock belongs to the open file and stays with the caller's descriptor. When the
        // caller has given up, it is let go explicitly: a child process made by fork in the
        // meantime holds a copy of this descriptor, which would keep it otherwise.
        if (aufgegeben && e == 0) {
            ::flock(zweiter, LOCK_UN);
        }
        ::close(zweiter);
    }).detach();
    std::unique_lock<std::mutex> g(w->m);
    w->cv.wait_until(g, frist, [&] { return w->stand != Warten::Laeuft; });
    switch (w->stand) {
        case Warten::Erhalten:
            return 0;
        case Warten::Fehler:
            errno = w->fehler;
            return -1;
        default:
            w->stand = Warten::Aufgegeben;
            errno = EWOULDBLOCK;
            return -1;
    }
}

}  // namespace

std::string Sperrdateiname(const std::string& kartendatei) {
    const std::size_t n = kartendatei.size();
    if (n >= 4 && kartendatei[n - 4] == '.' && kartendatei.find('/', n - 4) == std::string::npos) {
        return kartendatei.substr(0, n - 4) + ".LCK";
    }
    return kartendatei + ".LCK";
}

Kartensperre::Kartensperre(const std::string& kartendatei, Art art)
    : datendatei_(kartendatei), aufraeumen_(art != Art::Versuchen) {
    if (kartendatei.empty()) {
        return;
    }
    auto& l = liste();
    const std::string name = Sperrdateiname(kartendatei);
    const bool geteilt = art == Art::Lesen;
    const auto frist = std::chrono::steady_clock::now() + l.wartezeit;
    // Joins a lock that this process holds already; a writer inside a reader makes it exclusive.
    const auto beitreten = [&](const std::string& schluessel, GehalteneSperre& sperre) {
        while (!geteilt && !sperre.exklusiv) {
            if (Dateisystem::Sperren(sperre.fd) == 0) {
                sperre.exklusiv = true;
                break;
            }
            if (errno != EWOULDBLOCK) {
                break;  // a file system without locks: go on as before
            }
            if (std::chrono::steady_clock::now() >= frist) {
                if (art == Art::Versuchen) {
                    gehalten_ = false;
                    return;
                }
                throw DateiFehler(Fehlercode::KarteiGesperrt, kartendatei,
                                  "An der Kartei wurde nichts verändert, und es geht nichts "
                                  "verloren. Bitte versuchen Sie es in einem Augenblick noch "
                                  "einmal.");
            }
            std::this_thread::sleep_for(Nachsehabstand);
        }
        ++sperre.anzahl;
        schluessel_ = schluessel;
    };
    if (auto it = l.sperren.find(name); it != l.sperren.end()) {
        beitreten(it->first, it->second);
        return;
    }
    for (;;) {
        const int fd = sperrdateiOeffnen(name);
        if (fd < 0) {
            if (art == Art::Warten) {
                schreibschutzPruefen(kartendatei);
            }
            return;  // no lock file possible here: go on without the lock
        }
        const auto kennung = Dateisystem::Kennung(fd);
        if (kennung) {
            // The same lock file under another name (a link, a relative name) is held already.
            for (auto& [schluessel, sperre] : l.sperren) {
                if (sperre.kennung == *kennung) {
                    Dateisystem::Schliessen(fd);
                    beitreten(schluessel, sperre);
                    return;
                }
            }
        }
        bool belegt = false;
        if ((geteilt ? geteiltSperren(fd, frist) : Dateisystem::Sperren(fd, false)) == 0) {
            // A lock file that was erased (and maybe created anew) while we waited for it no
            // longer guards the card file: take the lock of the file that bears the name now.
            if (!kennung || Dateisystem::Kennung(name) == kennung) {
                if (art == Art::Warten) {
                    try {
                        schreibschutzPruefen(kartendatei);
                    } catch (...) {
                        Dateisystem::Schliessen(fd);
                        throw;
                    }
                }
                l.sperren[name] =
                    GehalteneSperre{fd, kennung.value_or(Dateisystem::Dateikennung{}), 1, !geteilt};
                schluessel_ = name;
                return;
            }
        } else if (errno == EWOULDBLOCK) {
            belegt = true;
        } else {
            // A file system without locks: go on without one.
            Dateisystem::Schliessen(fd);
            return;
        }
        Dateisystem::Schliessen(fd);
        if (!belegt) {
            continue;
        }
        if (std::chrono::steady_clock::now() >= frist) {
            if (art == Art::Versuchen) {
                gehalten_ = false;
                return;
            }
            throw DateiFehler(Fehlercode::KarteiGesperrt, kartendatei,
                              "An der Kartei wurde nichts verändert, und es geht nichts verloren. "
                              "Bitte versuchen Sie es in einem Augenblick noch einmal.");
        }
        std::this_thread::sleep_for(Nachsehabstand);
    }
}

Kartensperre::~Kartensperre() {
    if (schluessel_.empty()) {
        return;
    }
    auto& l = liste();
    const auto it = l.sperren.find(schluessel_);
    if (it == l.sperren.end() || --it->second.anzahl > 0) {
        return;
    }
    // A shared lock is raised to the exclusive one first: while another reader holds the lock
    // file, it stays.
    if (aufraeumen_ && !Dateisystem::Existiert(datendatei_) &&
        (it->second.exklusiv || Dateisystem::Sperren(it->second.fd) == 0)) {
        // Erased while held: a program waiting for this file sees afterwards that the name no
        // longer denotes it and takes the lock of a new one.
        Dateisystem::Loeschen(it->first);
    }
    const bool pause = it->second.exklusiv && leserWartet(it->second.fd);
    Dateisystem::Schliessen(it->second.fd);
    l.sperren.erase(it);
    if (pause) {
        std::this_thread::sleep_for(Lesepause);
    }
}

void SperrwartezeitSetzen(std::chrono::milliseconds wartezeit) {
    liste().wartezeit = wartezeit;
}

bool SperreGehalten(const std::string& kartendatei) {
    return liste().sperren.count(Sperrdateiname(kartendatei)) > 0;
}

void SperrdateiLoeschen(const std::string& kartendatei) {
    const std::string name = Sperrdateiname(kartendatei);
    if (Dateisystem::Loeschen(name) != 0 && errno != ENOENT) {
        SystemfehlerWerfen(name);
    }
}

}  // namespace folian
