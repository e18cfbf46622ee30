// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Dateisystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>

#include "store/DateiFehler.h"
#include "store/Stoerung.h"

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
    std::map<int, std::string> offen;  // while a disturbance is set: the names of open files
};

Zustand& zustand() {
    static Zustand z;
    return z;
}

// Counts one operation and tells whether it must fail (errno set). May end the process.
// The hooks' state is shared by the threads that touch files at once (the parts of a pass, the
// flush of a record beside the writing of an index).
std::mutex& hakensperre() {
    static std::mutex m;
    return m;
}

bool stoert(Dateioperation art, const std::string* datei = nullptr, int fd = -1) {
    const std::lock_guard lock(hakensperre());
    auto& z = zustand();
    if (datei == nullptr && fd >= 0) {
        if (const auto name = z.offen.find(fd); name != z.offen.end()) {
            datei = &name->second;
        }
    }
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

std::map<std::string, std::uint64_t>& vorgegebeneArten() {
    static std::map<std::string, std::uint64_t> arten;
    return arten;
}

std::map<std::string, Dateizustand>& verschobeneZustaende() {
    static std::map<std::string, Dateizustand> zustaende;
    return zustaende;
}

// Returns a reference to the pointer so that `ProtokollSetzen` can exchange it. Null means that
// nothing is recorded; the vector belongs to whoever set it and must outlive the recording.
std::vector<Protokolleintrag>*& protokoll() {
    static std::vector<Protokolleintrag>* p = nullptr;
    return p;
}

// Makes a relative name absolute against the working folder at the moment of recording, so the
// entry stays meaningful if the folder changes later. Links and ".." are not resolved; if the
// folder cannot be asked, the name stays as given.
std::string vollerName(const std::string& name) {
    if (!name.empty() && name[0] == '/') {
        return name;
    }
    std::array<char, 4096> cwd{};
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) {
        return name;
    }
    return std::string(cwd.data()) + "/" + name;
}

// While a disturbance is set, the name of each open file, so that a disturbed read, write or
// flush can name its file.
void namenMerken(int fd, const std::string& name) {
    const std::lock_guard lock(hakensperre());
    auto& z = zustand();
    if (name.empty()) {
        z.offen.erase(fd);
    } else if (z.aktiv) {
        z.offen[fd] = name;
    }
}

void protokollieren(Protokolleintrag eintrag) {
    const std::lock_guard lock(hakensperre());
    if (auto* p = protokoll()) {
        // An empty field means that the entry has no name; completing it would turn it into the
        // working folder.
        if (!eintrag.name.empty()) {
            eintrag.name = vollerName(eintrag.name);
        }
        if (!eintrag.ziel.empty()) {
            eintrag.ziel = vollerName(eintrag.ziel);
        }
        p->push_back(std::move(eintrag));
    }
}

}  // namespace

void ProtokollSetzen(std::vector<Protokolleintrag>* ziel) {
    protokoll() = ziel;
}

void Einrichten() {
    std::signal(SIGXFSZ, SIG_IGN);
}

// Counting starts at zero here, so the numbers in `stoerung` are relative to this call and not to
// the start of the program.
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
    z.offen.clear();
}

void DateisystemartVorgeben(const std::string& datei, std::optional<std::uint64_t> art) {
    const std::lock_guard lock(hakensperre());
    if (art) {
        vorgegebeneArten()[datei] = *art;
    } else {
        vorgegebeneArten().erase(datei);
    }
}

void DateisystemartenVergessen() {
    const std::lock_guard lock(hakensperre());
    vorgegebeneArten().clear();
    verschobeneZustaende().clear();
}

void ZustandVerschieben(const std::string& datei, const Dateizustand& abweichung) {
    const std::lock_guard lock(hakensperre());
    verschobeneZustaende()[datei] = abweichung;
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

// Resets the counts alone: an active disturbance stays active and counts up to its number anew,
// and the name of the file already hit is kept.
void ZaehlerZuruecksetzen() {
    zustand().operationen = 0;
    zustand().gezaehlt = 0;
    zustand().proArt = {};
}

int Oeffnen(const std::string& name, int flags, mode_t modus) {
    if (stoert(Dateioperation::Oeffnen, &name)) {
        return -1;
    }
    if ((flags & (O_CREAT | O_TRUNC)) != 0) {
        flags |= O_NOFOLLOW;
    }
    int fd;
    do {
        fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, modus);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0 && errno == ENOENT && (flags & (O_CREAT | O_EXCL)) == O_CREAT) {
        // A network or FUSE mount may still take a name that another machine has removed for
        // a file that is there, and then open instead of create it, which its server refuses.
        // Creating it exclusively makes the mount look again; should a file of that name have
        // come meanwhile, it is opened as asked.
        do {
            fd = ::open(name.c_str(), flags | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, modus);
            if (fd < 0 && errno == EEXIST) {
                fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, modus);
            }
        } while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        // A directory opened for writing, a named pipe without a reader, a device without a
        // driver: each is no regular file.
        if (errno == EISDIR || errno == ENXIO) {
            const int e = errno;
            struct stat st {};
            errno =
                ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? KeineGewoehnlicheDatei : e;
        }
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISREG(st.st_mode) ? errno : KeineGewoehnlicheDatei;
        ::close(fd);
        errno = e;
        return -1;
    }
    // Opened without waiting; reads and writes of the regular file wait as usual.
    if ((flags & O_NONBLOCK) == 0) {
        const int art = ::fcntl(fd, F_GETFL);
        if (art >= 0) {
            ::fcntl(fd, F_SETFL, art & ~O_NONBLOCK);
        }
    }
    if (protokoll()) {
        protokollieren({Protokollart::Oeffnen, name, {}, fd, flags, 0, {}});
    }
    namenMerken(fd, name);
    return fd;
}

int GeraetOeffnen(const std::string& name) {
    if (stoert(Dateioperation::Oeffnen, &name)) {
        return -1;
    }
    int fd;
    do {
        // Without O_CREAT a missing target is an error and no file is created; without O_NONBLOCK
        // the open of a pipe waits for its reader.
        fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 && protokoll()) {
        protokollieren({Protokollart::Oeffnen, name, {}, fd, O_WRONLY, 0, {}});
    }
    return fd;
}

ssize_t LesenAn(int fd, void* ziel, std::size_t anzahl, off_t versatz) {
    if (stoert(Dateioperation::Lesen, nullptr, fd)) {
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
    if (stoert(Dateioperation::Schreiben, nullptr, fd)) {
        return -1;
    }
    std::size_t geschrieben = 0;
    const auto* p = static_cast<const char*>(quelle);
    while (geschrieben < anzahl) {
        ssize_t n = ::pwrite(fd, p + geschrieben, anzahl - geschrieben,
                             versatz + static_cast<off_t>(geschrieben));
        if (n < 0 && errno == ESPIPE) {
            // A pipe or a terminal has no places: what is written goes on at its end.
            n = ::write(fd, p + geschrieben, anzahl - geschrieben);
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (protokoll() && geschrieben > 0) {
                protokollieren({Protokollart::Schreiben,
                                {},
                                {},
                                fd,
                                0,
                                static_cast<std::int64_t>(versatz),
                                std::vector<std::uint8_t>(p, p + geschrieben)});
            }
            return geschrieben > 0 ? static_cast<ssize_t>(geschrieben) : -1;
        }
        if (n == 0) {
            break;
        }
        geschrieben += static_cast<std::size_t>(n);
    }
    if (protokoll() && geschrieben > 0) {
        protokollieren({Protokollart::Schreiben,
                        {},
                        {},
                        fd,
                        0,
                        static_cast<std::int64_t>(versatz),
                        std::vector<std::uint8_t>(p, p + geschrieben)});
    }
    return static_cast<ssize_t>(geschrieben);
}

int Synchronisieren(int fd) {
    if (stoert(Dateioperation::Synchronisieren, nullptr, fd)) {
        return -1;
    }
    int r;
    do {
        r = ::fsync(fd);
    } while (r < 0 && errno == EINTR);
    if (r == 0) {
        protokollieren({Protokollart::Synchronisieren, {}, {}, fd, 0, 0, {}});
    }
    // Some file systems (pipes, certain virtual ones) cannot flush; that is no failure of ours.
    if (r < 0 && (errno == EINVAL || errno == EROFS)) {
        return 0;
    }
    return r;
}

int Umbenennen(const std::string& alt, const std::string& neu) {
    // The disturbance notes the new name, the file that would have been replaced.
    if (stoert(Dateioperation::Umbenennen, &neu)) {
        return -1;
    }
    struct stat st {};
    // `lstat` looks at the link itself, where `stat` would report its target. If `alt` is missing,
    // the check is passed over and `rename` sets the error.
    if (::lstat(alt.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISLNK(st.st_mode) ? ELOOP : KeineGewoehnlicheDatei;
        return -1;
    }
    const int r = ::rename(alt.c_str(), neu.c_str());
    if (r == 0) {
        protokollieren({Protokollart::Umbenennen, alt, neu, -1, 0, 0, {}});
    }
    return r;
}

int Loeschen(const std::string& name) {
    if (stoert(Dateioperation::Loeschen, &name)) {
        return -1;
    }
    const int r = ::unlink(name.c_str());
    if (r == 0) {
        protokollieren({Protokollart::Loeschen, name, {}, -1, 0, 0, {}});
    }
    return r;
}

int Schliessen(int fd) {
    namenMerken(fd, {});
    return ::close(fd);
}

int Kuerzen(int fd, std::int64_t laenge) {
    int r;
    do {
        r = ::ftruncate(fd, static_cast<off_t>(laenge));
    } while (r < 0 && errno == EINTR);
    if (r == 0) {
        protokollieren({Protokollart::Kuerzen, {}, {}, fd, 0, laenge, {}});
    }
    return r;
}

namespace {

// The file's type and size as the file system has them now: a network or FUSE mount keeps
// them, and a name that another machine removed, for a second or longer, which a plain stat
// answers from (statx with AT_STATX_FORCE_SYNC asks the mount's server; a local file system
// answers as always). False with errno when there is nothing of that name.
bool frischeAngaben(const std::string& name, struct statx& st) {
    return ::statx(AT_FDCWD, name.c_str(), AT_STATX_FORCE_SYNC, STATX_TYPE | STATX_SIZE, &st) == 0;
}

}  // namespace

bool Existiert(const std::string& name) {
    struct statx st {};
    return frischeAngaben(name, st);
}

std::optional<std::int64_t> Groesse(const std::string& name) {
    struct statx st {};
    if (!frischeAngaben(name, st)) {
        return std::nullopt;
    }
    if (!S_ISREG(st.stx_mode)) {
        errno = KeineGewoehnlicheDatei;
        SystemfehlerWerfen(name);
    }
    return static_cast<std::int64_t>(st.stx_size);
}

bool Schreibgeschuetzt(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    // The mode is asked first because the access check below lets the superuser through: 0444 is
    // protected for everyone, while 0644 leaves the decision to that check.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    // AT_EACCESS asks for the effective user, the one that counts when a file is opened. Other
    // errors, such as a file that vanished in between, do not count as protection.
    return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0 &&
           (errno == EACCES || errno == EPERM || errno == EROFS);
}

// `datei` must already exist. The umask does not matter, as `chmod` ignores it: a model with 0640
// gives exactly 0640. Failures are not reported to the caller.
void RechteUebernehmen(const std::string& vorbild, const std::string& datei) {
    struct stat st {};
    if (::stat(vorbild.c_str(), &st) != 0) {
        return;
    }
    // The owner first: changing it may clear set-id bits, which the mode then sets again. Only
    // the superuser may give a file away; for everyone else it stays theirs.
    if (::chown(datei.c_str(), st.st_uid, st.st_gid) != 0) {
        (void)!::chown(datei.c_str(), static_cast<uid_t>(-1), st.st_gid);
    }
    ::chmod(datei.c_str(), st.st_mode & 07777);
}

std::string Verweisziel(const std::string& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return name;
    }
    std::error_code fehler;
    const auto ziel = std::filesystem::weakly_canonical(name, fehler);
    return fehler ? name : ziel.string();
}

// Inode numbers are unique only within one device, so both must agree.
bool DieselbeDatei(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// A length of 0 stands for everything up to the end of the file.
void FolgeAnkuendigen(int fd) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

void ZurueckschreibenAnstossen(int fd, std::int64_t versatz, std::int64_t laenge) {
    ::sync_file_range(fd, versatz, laenge, SYNC_FILE_RANGE_WRITE);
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

std::optional<Dateizustand> Zustand(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        return std::nullopt;
    }
    const auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    Dateizustand z{{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
                   static_cast<std::int64_t>(st.st_size),
                   ns(st.st_mtim),
                   ns(st.st_ctim)};
    const std::lock_guard lock(hakensperre());
    if (const auto a = verschobeneZustaende().find(name); a != verschobeneZustaende().end()) {
        z.kennung.geraet += a->second.kennung.geraet;
        z.kennung.knoten += a->second.kennung.knoten;
        z.groesse += a->second.groesse;
        z.geaendert += a->second.geaendert;
        z.umgestellt += a->second.umgestellt;
    }
    return z;
}

std::optional<std::uint64_t> Dateisystemart(const std::string& name) {
    {
        const std::lock_guard lock(hakensperre());
        if (const auto vorgegeben = vorgegebeneArten().find(name);
            vorgegeben != vorgegebeneArten().end()) {
            return vorgegeben->second;
        }
    }
    struct statfs st {};
    if (::statfs(name.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(st.f_type));
}

bool EigeneUmstellzeit(std::uint64_t art) {
    // The magic numbers of linux/magic.h (and of the file systems outside the kernel's tree).
    constexpr std::uint64_t Bekannte[] = {
        0xEF53,      // ext2, ext3, ext4
        0x58465342,  // xfs
        0x9123683E,  // btrfs
        0x01021994,  // tmpfs
        0x858458F6,  // ramfs
        0xF2F52010,  // f2fs
        0x2FC12FC1,  // zfs
        0xCA451A4E,  // bcachefs
        0x3153464A,  // jfs
        0x52654973,  // reiserfs
        0x3434,      // nilfs2
    };
    return std::find(std::begin(Bekannte), std::end(Bekannte), art) != std::end(Bekannte);
}

// This clock advances in steps of the system's timer tick, so two changes within one step can
// carry the same stamp.
std::int64_t GrobeUhrzeit() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::optional<Dateikennung> Kennung(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return std::nullopt;
    }
    return Dateikennung{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

void VerzeichnisSynchronisieren(const std::string& datei) {
    const auto schnitt = datei.find_last_of('/');
    // "romane.KRT" gives ".", "/romane.KRT" gives "/", and "/k/romane.KRT" gives "/k".
    const std::string verzeichnis =
        schnitt == std::string::npos ? "." : (schnitt == 0 ? "/" : datei.substr(0, schnitt));
    const int fd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: not every file system can flush a directory
        ::close(fd);
    }
    protokollieren({Protokollart::Verzeichnis, verzeichnis, {}, -1, 0, 0, {}});
}

std::optional<std::vector<std::string>> Verzeichnisinhalt(const std::string& ordner) {
    DIR* d = ::opendir(ordner.c_str());
    if (d == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> namen;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..") {
            // The name is copied because the next `readdir` may overwrite the entry it lies in.
            namen.emplace_back(name);
        }
    }
    ::closedir(d);
    return namen;
}

namespace {
// Whether `st` belongs to this process's user and nobody else may write it.
bool nurEigen(const struct stat& st) {
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string ordnerVon(const std::string& name) {
    const auto schnitt = name.find_last_of('/');
    if (schnitt == std::string::npos) {
        return ".";
    }
    return schnitt == 0 ? "/" : name.substr(0, schnitt);
}

bool eigenerOrdner(const std::string& ordner) {
    struct stat st {};
    return ::stat(ordner.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && nurEigen(st);
}

// Creates `ordner` and its missing parents for the user alone; true when it is a folder then.
bool ordnerAnlegen(const std::string& ordner) {
    struct stat st {};
    if (::stat(ordner.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode);
    }
    const auto schnitt = ordner.find_last_of('/');
    // A slash at position 0 leaves only the root, so the recursion stops there; a relative name
    // without a slash has no parent to create.
    if (schnitt != std::string::npos && schnitt > 0 && !ordnerAnlegen(ordner.substr(0, schnitt))) {
        return false;
    }
    // EEXIST is accepted because another process may have created the folder since the `stat`
    // above.
    return ::mkdir(ordner.c_str(), 0700) == 0 || errno == EEXIST;
}
}  // namespace

std::optional<std::string> NotizLesen(const std::string& name, std::size_t hoechstens) {
    if (!eigenerOrdner(ordnerVon(name))) {
        return std::nullopt;
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> inhalt;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && nurEigen(st) &&
        static_cast<std::uint64_t>(st.st_size) <= hoechstens) {
        std::string text(static_cast<std::size_t>(st.st_size), '\0');
        if (::pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size())) {
            inhalt = std::move(text);
        }
    }
    ::close(fd);
    return inhalt;
}

bool NotizSchreiben(const std::string& name, std::string_view inhalt) {
    const std::string ordner = ordnerVon(name);
    if (!ordnerAnlegen(ordner) || !eigenerOrdner(ordner)) {
        return false;
    }
    // Scratch files that programs ended before their rename left behind go first (quietly: how
    // many there are is no part of writing the note).
    const auto schnitt = name.find_last_of('/');
    const std::string vorsilbe =
        name.substr(schnitt == std::string::npos ? 0 : schnitt + 1) + ".neu-";
    if (const auto eintraege = Verzeichnisinhalt(ordner)) {
        for (const std::string& e : *eintraege) {
            if (e.starts_with(vorsilbe)) {
                const long pid = std::strtol(e.c_str() + vorsilbe.size(), nullptr, 10);
                if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                    ::unlink((ordner + "/" + e).c_str());
                }
            }
        }
    }
    const std::string neu = name + ".neu-" + std::to_string(::getpid());
    ::unlink(neu.c_str());
    const int fd = Oeffnen(neu, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        return false;
    }
    errno = 0;
    const bool geschrieben =
        SchreibenAn(fd, inhalt.data(), inhalt.size(), 0) == static_cast<ssize_t>(inhalt.size());
    if (Schliessen(fd) != 0 || !geschrieben || Umbenennen(neu, name) != 0) {
        Loeschen(neu);
        return false;
    }
    return true;
}

int BelegungAnlegen(const std::string& name, std::string_view inhalt) {
    const int fd =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0644);
    if (fd < 0) {
        return -1;
    }
    // Readable for everyone who shares the folder, whatever this process's umask: a lock file
    // that another user's program cannot read is one it can neither name nor ever take over.
    ::fchmod(fd, 0644);
    errno = 0;
    const bool geschrieben =
        ::write(fd, inhalt.data(), inhalt.size()) == static_cast<ssize_t>(inhalt.size());
    const int schreibfehler = geschrieben ? 0 : (errno != 0 ? errno : ENOSPC);
    if (::close(fd) != 0 || !geschrieben) {
        const int e = geschrieben ? errno : schreibfehler;
        // A file that does not say who holds it would be taken for one left behind: none at all.
        ::unlink(name.c_str());
        errno = e;
        return -1;
    }
    return 0;
}

namespace {

// The first `hoechstens` bytes of the open file `fd`, which it closes; none with errno.
std::optional<std::string> anfangLesen(int fd, std::size_t hoechstens) {
    std::string text;
    std::size_t gelesen = 0;
    while (gelesen < hoechstens) {
        text.resize(std::min(hoechstens, gelesen + 65536));
        const ssize_t n = ::read(fd, text.data() + gelesen, text.size() - gelesen);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            errno = e;
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(gelesen);
    return text;
}

}  // namespace

std::optional<std::string> BelegungLesen(const std::string& name, std::size_t hoechstens) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        return std::nullopt;
    }
    // Read from the file system, not from what the system kept of an earlier read: a mount may
    // keep contents across opens (FUSE with kernel_cache), and another machine rewrites the file.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    return anfangLesen(fd, hoechstens);
}

std::optional<std::string> SystemangabeLesen(const std::string& name, std::size_t hoechstens) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    return anfangLesen(fd, hoechstens);
}

int BelegungUeberschreiben(const std::string& name, std::string_view inhalt) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        return -1;
    }
    errno = 0;
    const bool geschrieben =
        ::pwrite(fd, inhalt.data(), inhalt.size(), 0) == static_cast<ssize_t>(inhalt.size());
    const int schreibfehler = geschrieben ? 0 : (errno != 0 ? errno : ENOSPC);
    if (::close(fd) != 0 || !geschrieben) {
        if (!geschrieben) {
            errno = schreibfehler;
        }
        return -1;
    }
    return 0;
}

int BelegungUmbenennen(const std::string& alt, const std::string& neu) {
    return ::rename(alt.c_str(), neu.c_str());
}

int BelegungVerknuepfen(const std::string& alt, const std::string& neu) {
    return ::link(alt.c_str(), neu.c_str());
}

int BelegungEntfernen(const std::string& name) {
    return ::unlink(name.c_str());
}

void AngabenAuffrischen(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return;
    }
    // What the system keeps of the file's contents goes too: a mount may keep it across opens
    // (FUSE with kernel_cache), and then serve another machine's replaced file as it was.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    struct statx st {};
    ::statx(AT_FDCWD, name.c_str(), AT_STATX_FORCE_SYNC, STATX_SIZE | STATX_MTIME | STATX_CTIME,
            &st);
}

}  // namespace folian::Dateisystem
