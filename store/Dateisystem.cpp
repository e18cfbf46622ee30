#include "Dateisystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace folian::Dateisystem {

namespace {

struct Zustand {
    Stoerung stoerung;
    long operationen = 0;  // all kinds
    long gezaehlt = 0;     // the kind the disturbance counts
    std::array<long, 6> proArt{};
    std::string gestoerteDatei;
    bool getroffen = false;
    bool aktiv = false;
};

Zustand& zustand() {
    static Zustand z;
    return z;
}

// Counts one operation and tells whether it must fail (errno set). May end the process.
bool stoert(Dateioperation art, const std::string* datei = nullptr) {
    auto& z = zustand();
    ++z.operationen;
    ++z.proArt[static_cast<std::size_t>(art)];
    if (!z.aktiv) {
        return false;
    }
    if (z.stoerung.todBei > 0 && z.operationen >= z.stoerung.todBei) {
        std::fflush(nullptr);
        std::raise(SIGKILL);
    }
    if (z.stoerung.nummer <= 0 || (z.stoerung.art && *z.stoerung.art != art)) {
        return false;
    }
    ++z.gezaehlt;
    const bool trifft =
        z.stoerung.dauerhaft ? z.gezaehlt >= z.stoerung.nummer : z.gezaehlt == z.stoerung.nummer;
    if (trifft) {
        errno = z.stoerung.fehler;
        if (!z.getroffen) {
            z.getroffen = true;
            z.gestoerteDatei = datei ? *datei : std::string();
        }
    }
    return trifft;
}

}  // namespace

void StoerungSetzen(const Stoerung& stoerung) {
    auto& z = zustand();
    z.stoerung = stoerung;
    z.operationen = 0;
    z.gezaehlt = 0;
    z.proArt = {};
    z.getroffen = false;
    z.gestoerteDatei.clear();
    z.aktiv = true;
}

void StoerungAufheben() {
    auto& z = zustand();
    z.stoerung = {};
    z.aktiv = false;
    z.operationen = 0;
    z.gezaehlt = 0;
    z.proArt = {};
    z.getroffen = false;
    z.gestoerteDatei.clear();
}

long Operationen() {
    return zustand().operationen;
}

std::string GestoerteDatei() {
    return zustand().gestoerteDatei;
}

long Operationen(Dateioperation art) {
    return zustand().proArt[static_cast<std::size_t>(art)];
}

void ZaehlerZuruecksetzen() {
    zustand().operationen = 0;
    zustand().gezaehlt = 0;
    zustand().proArt = {};
}

void* Abbilden(int fd, std::size_t laenge, bool schreibbar, bool ganzSchreiben) {
    if (laenge == 0) {
        errno = EINVAL;
        return nullptr;
    }
    void* p = ::mmap(nullptr, laenge, PROT_READ | (schreibbar ? PROT_WRITE : 0), MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        return nullptr;
    }
#ifdef MADV_POPULATE_WRITE
    if (schreibbar && ganzSchreiben) {
        // Marks every page dirty, so only for a pass that writes them all; a kernel without it
        // simply takes the faults one by one.
        ::madvise(p, laenge, MADV_POPULATE_WRITE);
    }
#endif
    return p;
}

void AbbildFreigeben(void* abbild, std::size_t laenge) {
    if (abbild) {
        ::munmap(abbild, laenge);
    }
}

int AbbildSynchronisieren(void* abbild, std::size_t laenge) {
    if (stoert(Dateioperation::Synchronisieren)) {
        return -1;
    }
    return ::msync(abbild, laenge, MS_SYNC);
}

bool Zugriff(Dateioperation art) {
    return stoert(art);
}

int Oeffnen(const std::string& name, int flags, mode_t modus) {
    if (stoert(Dateioperation::Oeffnen, &name)) {
        return -1;
    }
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC, modus);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t LesenAn(int fd, void* ziel, std::size_t anzahl, off_t versatz) {
    if (stoert(Dateioperation::Lesen)) {
        return -1;
    }
    std::size_t gelesen = 0;
    auto* p = static_cast<char*>(ziel);
    while (gelesen < anzahl) {
        const ssize_t n =
            ::pread(fd, p + gelesen, anzahl - gelesen, versatz + static_cast<off_t>(gelesen));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        if (n == 0) {
            break;
        }
        gelesen += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(gelesen);
}

ssize_t SchreibenAn(int fd, const void* quelle, std::size_t anzahl, off_t versatz) {
    if (stoert(Dateioperation::Schreiben)) {
        return -1;
    }
    std::size_t geschrieben = 0;
    const auto* p = static_cast<const char*>(quelle);
    while (geschrieben < anzahl) {
        const ssize_t n = ::pwrite(fd, p + geschrieben, anzahl - geschrieben,
                                   versatz + static_cast<off_t>(geschrieben));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return geschrieben > 0 ? static_cast<ssize_t>(geschrieben) : -1;
        }
        if (n == 0) {
            break;
        }
        geschrieben += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(geschrieben);
}

int Synchronisieren(int fd) {
    if (stoert(Dateioperation::Synchronisieren)) {
        return -1;
    }
    int r;
    do {
        r = ::fsync(fd);
    } while (r < 0 && errno == EINTR);
    // Some file systems (pipes, certain virtual ones) cannot flush; that is no failure of ours.
    if (r < 0 && (errno == EINVAL || errno == EROFS)) {
        return 0;
    }
    return r;
}

int Umbenennen(const std::string& alt, const std::string& neu) {
    if (stoert(Dateioperation::Umbenennen, &neu)) {
        return -1;
    }
    return ::rename(alt.c_str(), neu.c_str());
}

int Loeschen(const std::string& name) {
    if (stoert(Dateioperation::Loeschen, &name)) {
        return -1;
    }
    return ::unlink(name.c_str());
}

int Schliessen(int fd) {
    return ::close(fd);
}

int Kuerzen(int fd, std::int64_t laenge) {
    int r;
    do {
        r = ::ftruncate(fd, static_cast<off_t>(laenge));
    } while (r < 0 && errno == EINTR);
    return r;
}

bool Existiert(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::optional<std::int64_t> Groesse(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(st.st_size);
}

bool DieselbeDatei(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

void FolgeAnkuendigen(int fd) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

std::int64_t Groesse(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
}

std::optional<Dateikennung> Kennung(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return Dateikennung{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<Dateikennung> Kennung(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return std::nullopt;
    }
    return Dateikennung{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

int Sperren(int fd) {
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r < 0 && errno == EINTR);
    return r;
}

void VerzeichnisSynchronisieren(const std::string& datei) {
    const auto schnitt = datei.find_last_of('/');
    const std::string verzeichnis =
        schnitt == std::string::npos ? "." : (schnitt == 0 ? "/" : datei.substr(0, schnitt));
    const int fd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: not every file system can flush a directory
        ::close(fd);
    }
}

}  // namespace folian::Dateisystem
