#include "Kartensperre.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <optional>
#include <thread>

#include "DateiFehler.h"
#include "Dateinamen.h"
#include "Dateisystem.h"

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
        if (Dateisystem::Sperren(fd, geteilt) == 0) {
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
    if (aufraeumen_ && !Dateisystem::Existiert(datendatei_)) {
        // Erased while held: a program waiting for this file sees afterwards that the name no
        // longer denotes it and takes the lock of a new one.
        Dateisystem::Loeschen(it->first);
    }
    Dateisystem::Schliessen(it->second.fd);
    l.sperren.erase(it);
}

void SperrwartezeitSetzen(std::chrono::milliseconds wartezeit) {
    liste().wartezeit = wartezeit;
}

std::chrono::milliseconds Sperrwartezeit() {
    return liste().wartezeit;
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
