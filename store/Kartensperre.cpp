// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Kartensperre.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "store/Belegung.h"
#include "store/DateiFehler.h"
#include "store/Dateinamen.h"
#include "store/Dateisystem.h"
#include "store/Indexersetzung.h"
#include "store/Kartenzugriff.h"
#include "store/Ordnerart.h"
#include "store/Saetze.h"
#include "store/Satzdatei.h"
#include "store/Sperrhalter.h"

namespace folian {

namespace {

using Uhr = std::chrono::steady_clock;

constexpr auto Nachsehabstand = std::chrono::milliseconds(20);

// Where the lock is taken on the open lock file: flock on the whole file, or a record lock
// (fcntl, bound to the open file) on one byte. The bytes: the turnstile, the mark of a waiting
// reader, and the lock itself where record locks are the lock (Sperrverfahren::Sperrdienst).
// flock and record locks do not touch each other on a local file system.
struct Stelle {
    bool flock = false;
    off_t byte = 0;
};
constexpr Stelle Drehkreuz{false, 0};
constexpr Stelle Wartemarke{false, 1};
constexpr Stelle Satzsperre{false, 2};
constexpr Stelle Ganzsperre{true, 0};

struct flock satz(off_t byte, short art) {
    struct flock f {};
    f.l_type = art;
    f.l_whence = SEEK_SET;
    f.l_start = byte;
    f.l_len = 1;
    return f;
}

// One attempt (or, with `warten`, a wait in the system's queue): 0, or -1 with errno
// (EWOULDBLOCK: held by another open file).
int stelleSperren(int fd, Stelle s, bool geteilt, bool warten) {
    int r;
    do {
        if (s.flock) {
            r = ::flock(fd, (geteilt ? LOCK_SH : LOCK_EX) | (warten ? 0 : LOCK_NB));
        } else {
            struct flock f = satz(s.byte, geteilt ? F_RDLCK : F_WRLCK);
            r = ::fcntl(fd, warten ? F_OFD_SETLKW : F_OFD_SETLK, &f);
        }
    } while (r < 0 && errno == EINTR);
    if (r < 0 && (errno == EAGAIN || errno == EACCES) && !s.flock) {
        errno = EWOULDBLOCK;
    }
    return r;
}

void stelleFreigeben(int fd, Stelle s) {
    if (s.flock) {
        ::flock(fd, LOCK_UN);
    } else {
        struct flock f = satz(s.byte, F_UNLCK);
        ::fcntl(fd, F_OFD_SETLK, &f);
    }
}

// Whether another open file holds a record lock on the byte of `s` (the mark of a reader).
bool stelleBelegt(int fd, Stelle s) {
    struct flock f = satz(s.byte, F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
}

// Takes `s` on `fd` (shared or exclusive), waiting until `frist`. Where `blockieren`, the wait
// is spent in the system's queue of the lock, which hands it over the moment it is free: a
// program that takes and releases the lock one command after the other lets go of it for a
// moment only, and one that only looked now and then would hardly ever find it free. Since
// such a wait cannot be given a time limit, it runs in a helper thread on a second descriptor
// of the same open file; at the limit the caller gives up, and the helper lets go of the lock
// as soon as it gets it. Otherwise (a network file system's lock service, whose queue may
// answer late) the attempt is repeated every Nachsehabstand. With `markieren` the reader's mark
// stands while it waits. 0, or -1 with errno (EWOULDBLOCK at the limit).
int sperrenBis(int fd, Stelle s, bool geteilt, Uhr::time_point frist, bool blockieren,
               bool markieren) {
    int r = stelleSperren(fd, s, geteilt, false);
    if (r == 0 || errno != EWOULDBLOCK || Uhr::now() >= frist) {
        return r;
    }
    if (!blockieren) {
        if (markieren) {
            stelleSperren(fd, Wartemarke, true, false);
        }
        while ((r = stelleSperren(fd, s, geteilt, false)) != 0 && errno == EWOULDBLOCK &&
               Uhr::now() < frist) {
            std::this_thread::sleep_for(Nachsehabstand);
        }
        const int e = errno;
        if (markieren) {
            stelleFreigeben(fd, Wartemarke);
        }
        errno = e;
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
    if (markieren) {
        // Without the mark a reader only waits less favoured.
        stelleSperren(zweiter, Wartemarke, true, false);
    }
    std::thread([w, zweiter, s, geteilt, markieren] {
        const int e = stelleSperren(zweiter, s, geteilt, true);
        const int fehler = errno;
        if (markieren) {
            stelleFreigeben(zweiter, Wartemarke);
        }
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
            stelleFreigeben(zweiter, s);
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

// The lock within the reach of the system's locks (one machine, or every machine of a lock
// service): the lock itself (flock, or the record lock of Satzsperre with a lock service) and
// the turnstile in front of it. A writer takes the turnstile exclusively, then the lock, and
// holds both until it lets go: readers that come while it waits or writes queue at the
// turnstile, behind it, so that readers who come and go can never keep a waiting writer out. A
// reader passes the turnstile shared, for the moment of taking its own shared lock, and readers
// never wait for each other. A reader that has to wait puts up its mark; a writer that finds it
// when it lets go pauses for a moment, so that a program adding cards one after the other
// does not keep a reader out either: the system wakes the waiting reader as the lock is
// released, but the writer, already running, would otherwise nearly always be first again.
struct Ortssperre {
    Stelle haupt = Ganzsperre;
    bool blockieren = true;

    explicit Ortssperre(Sperrverfahren v)
        : haupt(v == Sperrverfahren::Sperrdienst ? Satzsperre : Ganzsperre),
          blockieren(v != Sperrverfahren::Sperrdienst) {}

    int nehmen(int fd, bool geteilt, Uhr::time_point frist) const {
        if (sperrenBis(fd, Drehkreuz, geteilt, frist, blockieren, geteilt) != 0) {
            return -1;
        }
        const int r = sperrenBis(fd, haupt, geteilt, frist, blockieren, false);
        const int e = errno;
        if (r != 0 || geteilt) {
            stelleFreigeben(fd, Drehkreuz);
        }
        errno = e;
        return r;
    }

    // A shared lock of this program made exclusive. flock changes it in two steps (the shared
    // lock goes first, even when the exclusive one is refused); while the turnstile is held, no
    // writer can come in between, and the shared lock is taken back when the change fails.
    int verschaerfen(int fd, Uhr::time_point frist) const {
        if (sperrenBis(fd, Drehkreuz, false, frist, blockieren, false) != 0) {
            return -1;
        }
        int r;
        while ((r = stelleSperren(fd, haupt, false, false)) != 0 && errno == EWOULDBLOCK &&
               Uhr::now() < frist) {
            std::this_thread::sleep_for(Nachsehabstand);
        }
        const int e = errno;
        if (r != 0) {
            stelleSperren(fd, haupt, true, false);
            stelleFreigeben(fd, Drehkreuz);
        }
        errno = e;
        return r;
    }
};

struct GehalteneSperre {
    int fd = -1;
    Dateisystem::Dateikennung kennung;
    long anzahl = 0;  // holders in this process
    bool exklusiv = true;
    Sperrverfahren verfahren = Sperrverfahren::Lokal;
    // The lock files across machines (Sperrverfahren::Sperrdateien); owned, but left alone by a
    // child process made by fork, which did not make them.
    Belegung* belegung = nullptr;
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

// Who holds the flock of the lock file `fd` on this machine, from the system's table of locks:
// "auf diesem Rechner von „kartei“ (Prozess 4711)", and whether for reading. Empty when the
// table does not say (record locks name no process).
struct Halterangabe {
    std::string beschreibung;
    bool liest = false;
};
Halterangabe oertlicherHalter(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return {};
    }
    char datei[64];
    std::snprintf(datei, sizeof datei, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::istringstream tabelle(
        Dateisystem::SystemangabeLesen("/proc/locks", 1 << 20).value_or(std::string()));
    std::string zeile;
    Halterangabe halter;
    while (std::getline(tabelle, zeile)) {
        std::istringstream felder(zeile);
        std::string nummer, art, bindung, modus, pid, stelle;
        felder >> nummer >> art;
        if (art == "->") {
            continue;  // a waiting request
        }
        felder >> bindung >> modus >> pid >> stelle;
        if (art != "FLOCK" || stelle != datei || pid == std::to_string(::getpid())) {
            continue;
        }
        std::string programm =
            Dateisystem::SystemangabeLesen("/proc/" + pid + "/comm", 64).value_or("?");
        programm = programm.substr(0, programm.find('\n'));
        const bool liest = modus == "READ";
        if (halter.beschreibung.empty() || !liest) {
            halter.beschreibung = "auf diesem Rechner von „" + programm + "“ (Prozess " + pid + ")";
            halter.liest = liest;
        }
    }
    return halter;
}

// With a lock service the writer says who it is in the lock file itself, behind the bytes of
// the locks (record locks name no process, and on another machine none could be looked at):
// SperrhalterText at Halterstelle, written when it has the lock and blanked when it lets go.
constexpr off_t Halterstelle = 4096;

void halterEintragen(int fd, bool eintragen) {
    const std::string text = eintragen ? SperrhalterText(EigenerSperrhalter(false))
                                       : std::string(Sperrhalter::Laenge, ' ');
    (void)!::pwrite(fd, text.data(), text.size(), Halterstelle);
}

Halterangabe eingetragenerHalter(int fd) {
    std::string text(Sperrhalter::Laenge, '\0');
    const ssize_t n = ::pread(fd, text.data(), text.size(), Halterstelle);
    const auto halter =
        n > 0 ? SperrhalterAusText(text.substr(0, static_cast<std::size_t>(n))) : std::nullopt;
    if (!halter || (AufDiesemRechner(*halter) && ProzessBeendet(*halter))) {
        return {};
    }
    return {SperrhalterBeschreibung(*halter), false};
}

Halterangabe halterSuchen(int fd, Sperrverfahren verfahren) {
    return verfahren == Sperrverfahren::Sperrdienst ? eingetragenerHalter(fd)
                                                    : oertlicherHalter(fd);
}

[[noreturn]] void gesperrtWerfen(const std::string& kartendatei, const std::string& halter,
                                 bool liest) {
    std::string text;
    if (!halter.empty()) {
        text = "Sie wird gerade " + halter + (liest ? " gelesen. " : " geändert. ");
    }
    throw DateiFehler(Fehlercode::KarteiGesperrt, kartendatei,
                      text +
                          "An der Kartei wurde nichts verändert, und es geht nichts verloren. "
                          "Bitte versuchen Sie es in einem Augenblick noch einmal.");
}

}  // namespace

std::string Sperrdateiname(const std::string& kartendatei) {
    const std::size_t n = kartendatei.size();
    if (n >= 4 && kartendatei[n - 4] == '.' && kartendatei.find('/', n - 4) == std::string::npos) {
        return kartendatei.substr(0, n - 4) + ".LCK";
    }
    return kartendatei + ".LCK";
}

void StandNachDerSperre(const Kartendateien& namen, const Ordnerart& art, bool schreiber) {
    if (!art.geteilt || namen.Indexdatei.empty() || namen.Tagdatei.empty()) {
        return;
    }
    // The three files, and the scratch files of a replacement, which the next steps look for:
    // sshfs answers even a question sent past the kernel's cache (Existiert) from a cache of
    // its own, which keeps a name that another machine removed until the name is opened.
    const auto auffrischen = [&] {
        for (const std::string& name :
             {namen.Datendatei, namen.Indexdatei, namen.Tagdatei, Ersatzname(namen.Indexdatei),
              Ersatzname(namen.Tagdatei), Datenersatzname(namen.Indexdatei),
              Ersetzungsmarke(namen.Indexdatei)}) {
            Dateisystem::AngabenAuffrischen(name);
        }
    };
    auffrischen();
    // What the other machine left must agree before anything is read or written: the tag value with
    // the index's size, the data file with a record for every card. A mount that keeps sizes for a
    // while (its attribute cache) shows another machine's change by halves; it is asked again
    // for a moment before the command is refused.
    struct Stand {
        std::int64_t karten = 0, index = 0, daten = 0;
    };
    const auto lesen = [&]() -> std::optional<Stand> {
        if (ErsetzungLiegtVor(namen.Indexdatei, namen.Tagdatei)) {
            return std::nullopt;  // the repair comes first, with its own checks
        }
        const auto index = Dateisystem::Groesse(namen.Indexdatei);
        const auto tag = Dateisystem::Groesse(namen.Tagdatei);
        const auto daten = Dateisystem::Groesse(namen.Datendatei);
        if (!index || !tag || !daten) {
            return std::nullopt;  // a card file without cards yet: the command's own checks
        }
        try {
            return Stand{static_cast<std::int64_t>(TagdateiLesen(namen.Tagdatei)) + 1, *index,
                         *daten};
        } catch (const DateiFehler&) {
            return std::nullopt;  // a damaged tag file is the command's own refusal
        }
    };
    const auto stimmig = [](const Stand& s) {
        return s.index == s.karten * static_cast<std::int64_t>(TIndexEintrag::Groesse) &&
               s.daten >= s.karten * static_cast<std::int64_t>(TKarte::Groesse);
    };
    std::optional<Stand> s = lesen();
    const auto ende = Uhr::now() + std::chrono::milliseconds(1500);
    while (s && !stimmig(*s) && Uhr::now() < ende) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auffrischen();
        s = lesen();
    }
    // A reader goes on to its own checks, which report what it finds.
    if (!s || stimmig(*s) || !schreiber) {
        return;
    }
    throw DateiFehler(
        Fehlercode::AnsichtVeraltet, namen.Indexdatei,
        "Die Tagdatei nennt " + std::to_string(s->karten) + " Karten, die Indexdatei ist " +
            std::to_string(s->index) + " Bytes groß (" +
            std::to_string(s->index / static_cast<std::int64_t>(TIndexEintrag::Groesse)) +
            " Einträge), die Datendatei enthält " +
            std::to_string(s->daten / static_cast<std::int64_t>(TKarte::Groesse)) +
            " Datensätze. Die Kartei liegt in einem geteilten Ordner (" +
            DateisystemAnzeigename(art) +
            "). Eine Einbindung, die Dateigrößen eine Weile behält, zeigt die Änderung eines "
            "anderen Rechners nur halb. Die Kartei wird nicht verändert. Bitte binden Sie den "
            "Ordner ohne Zwischenspeicher ein (bei sshfs mit „-o cache=no“) oder kopieren Sie "
            "die Kartei auf diesen Rechner. Bleibt die Meldung, prüfen Sie die Kartei mit "
            "„kartei pruefen“.");
}

Kartensperre::Kartensperre(const std::string& kartendatei, Art art)
    : datendatei_(kartendatei), aufraeumen_(art != Art::Versuchen) {
    if (kartendatei.empty()) {
        return;
    }
    auto& l = liste();
    const std::string name = Sperrdateiname(kartendatei);
    const bool geteilt = art == Art::Lesen;
    const auto frist = Uhr::now() + l.wartezeit;
    // Gives up: throws the message, or with Art::Versuchen marks the lock as not held.
    const auto aufgeben = [&](const std::string& halter, bool liest) {
        if (art == Art::Versuchen) {
            gehalten_ = false;
            return;
        }
        gesperrtWerfen(kartendatei, halter, liest);
    };
    // Joins a lock that this process holds already; a writer inside a reader makes it exclusive.
    const auto beitreten = [&](const std::string& schluessel, GehalteneSperre& sperre) {
        if (!geteilt && !sperre.exklusiv) {
            if (Ortssperre(sperre.verfahren).verschaerfen(sperre.fd, frist) != 0) {
                if (errno == EWOULDBLOCK) {
                    const Halterangabe h = halterSuchen(sperre.fd, sperre.verfahren);
                    aufgeben(h.beschreibung, h.liest);
                    return;
                }
                // A file system without locks: go on as before.
            } else {
                if (sperre.belegung) {
                    const auto ergebnis = sperre.belegung->Nehmen(false, frist);
                    if (ergebnis == Belegung::Ergebnis::Belegt) {
                        // Back to the shared lock the reader of this program holds.
                        stelleSperren(sperre.fd, Ortssperre(sperre.verfahren).haupt, true, false);
                        stelleFreigeben(sperre.fd, Drehkreuz);
                        aufgeben(sperre.belegung->Halter(), sperre.belegung->HalterLiest());
                        return;
                    }
                }
                sperre.exklusiv = true;
                if (sperre.verfahren == Sperrverfahren::Sperrdienst) {
                    halterEintragen(sperre.fd, true);
                }
            }
        }
        ++sperre.anzahl;
        schluessel_ = schluessel;
    };
    if (auto it = l.sperren.find(name); it != l.sperren.end()) {
        beitreten(it->first, it->second);
        return;
    }
    const Ordnerart ordner = OrdnerartBestimmen(name);
    const Ortssperre ort(ordner.verfahren);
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
        if (ort.nehmen(fd, geteilt, frist) != 0) {
            if (errno != EWOULDBLOCK) {
                // A file system without locks: go on without one.
                Dateisystem::Schliessen(fd);
                return;
            }
            const Halterangabe h = halterSuchen(fd, ordner.verfahren);
            Dateisystem::Schliessen(fd);
            aufgeben(h.beschreibung, h.liest);
            return;
        }
        // A lock file that was erased (and maybe created anew) while we waited for it no
        // longer guards the card file: take the lock of the file that bears the name now.
        if (kennung && Dateisystem::Kennung(name) != kennung) {
            stelleFreigeben(fd, Drehkreuz);
            Dateisystem::Schliessen(fd);
            continue;
        }
        GehalteneSperre sperre{
            fd,     kennung.value_or(Dateisystem::Dateikennung{}), 1, !geteilt, ordner.verfahren,
            nullptr};
        // Releases what was taken so far when a later step refuses.
        const auto zuruecknehmen = [&] {
            delete sperre.belegung;
            stelleFreigeben(fd, Drehkreuz);
            Dateisystem::Schliessen(fd);
        };
        if (ordner.verfahren == Sperrverfahren::Sperrdateien) {
            sperre.belegung = new Belegung(name);
            const auto ergebnis = sperre.belegung->Nehmen(geteilt, frist);
            if (ergebnis == Belegung::Ergebnis::Belegt) {
                const std::string halter = sperre.belegung->Halter();
                const bool liest = sperre.belegung->HalterLiest();
                zuruecknehmen();
                aufgeben(halter, liest);
                return;
            }
            if (ergebnis == Belegung::Ergebnis::Unmoeglich) {
                // No lock file across machines here (a folder that may not be written): as on
                // a file system without locks.
                delete sperre.belegung;
                sperre.belegung = nullptr;
            }
        }
        try {
            if (art == Art::Warten || art == Art::Entfernen) {
                schreibschutzPruefen(kartendatei);
            }
            if (ordner.geteilt) {
                StandNachDerSperre(NamenAusDatendatei(kartendatei), ordner, art == Art::Warten);
            }
        } catch (...) {
            zuruecknehmen();
            throw;
        }
        if (ordner.verfahren == Sperrverfahren::Sperrdienst && !geteilt) {
            halterEintragen(fd, true);
        }
        l.sperren[name] = sperre;
        schluessel_ = name;
        return;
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
    GehalteneSperre& sperre = it->second;
    const Stelle haupt = Ortssperre(sperre.verfahren).haupt;
    // A shared lock is raised to the exclusive one first: while another reader holds the lock
    // file, it stays.
    if (aufraeumen_ && !Dateisystem::Existiert(datendatei_) &&
        (sperre.exklusiv || stelleSperren(sperre.fd, haupt, false, false) == 0)) {
        // Erased while held: a program waiting for this file sees afterwards that the name no
        // longer denotes it and takes the lock of a new one.
        Dateisystem::Loeschen(it->first);
    }
    // The lock files across machines go first: the local lock keeps this machine's programs
    // behind them until they are gone.
    delete sperre.belegung;
    if (sperre.verfahren == Sperrverfahren::Sperrdienst && sperre.exklusiv) {
        halterEintragen(sperre.fd, false);
    }
    const bool pause = sperre.exklusiv && stelleBelegt(sperre.fd, Wartemarke);
    // Let go explicitly: a child process made by fork meanwhile holds a copy of the descriptor.
    stelleFreigeben(sperre.fd, haupt);
    stelleFreigeben(sperre.fd, Drehkreuz);
    Dateisystem::Schliessen(sperre.fd);
    l.sperren.erase(it);
    if (pause) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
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
