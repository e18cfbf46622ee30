#pragma once
// The one place where the program calls the operating system's file functions. Every open,
// read, write, flush, rename and erase passes through here, so that tests can make the N-th
// operation fail with a chosen error, or end the process there, and see what a command leaves
// behind.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace folian {

enum class Dateioperation { Oeffnen, Lesen, Schreiben, Synchronisieren, Umbenennen, Loeschen };

// A planned disturbance of the file layer (tests only).
struct Stoerung {
    std::optional<Dateioperation> art;  // which kind of operation counts; none: every kind
    long nummer = 0;                    // the N-th counted operation fails (from 1); 0: none
    int fehler = 0;                     // errno of the failure (ENOSPC, EIO, EFBIG, EACCES ...)
    bool dauerhaft = false;             // every counted operation from the N-th on fails
    long todBei = 0;                    // the process ends (SIGKILL) before the N-th operation
};

namespace Dateisystem {

// Counting and disturbing (tests). The counter counts every operation of every kind.
void StoerungSetzen(const Stoerung& stoerung);
void StoerungAufheben();
// Operations since the last StoerungSetzen/StoerungAufheben/ZaehlerZuruecksetzen, of all kinds
// or of one.
long Operationen();
long Operationen(Dateioperation art);
// The file that the first disturbed operation concerned (open, rename: the new name, erase);
// empty when none was disturbed or the operation had no name (read, write, flush).
std::string GestoerteDatei();
void ZaehlerZuruecksetzen();

// The wrapped system calls. They return what the system call returns and set errno; they retry
// on EINTR and complete partial reads and writes where the system allows.
int Oeffnen(const std::string& name, int flags, mode_t modus = 0666);
ssize_t LesenAn(int fd, void* ziel, std::size_t anzahl, off_t versatz);
ssize_t SchreibenAn(int fd, const void* quelle, std::size_t anzahl, off_t versatz);
int Synchronisieren(int fd);
int Umbenennen(const std::string& alt, const std::string& neu);
int Loeschen(const std::string& name);
int Schliessen(int fd);
// A view of a whole file in memory (mmap) for passes that read or write many records at random
// places: `laenge` bytes from the start, writable when the file is open for writing and
// `schreibbar` is set. None (errno set) when the system cannot map the file; the caller then
// reads and writes as usual. Mapping is no disturbed operation; the accesses through the view
// are, through `Zugriff`.
// With `ganzSchreiben` the caller will write every page: the view is made writable at once, in
// one step instead of one fault per page.
void* Abbilden(int fd, std::size_t laenge, bool schreibbar, bool ganzSchreiben = false);
void AbbildFreigeben(void* abbild, std::size_t laenge);
// Flushes what was written through a view to the file (before the file itself is flushed).
int AbbildSynchronisieren(void* abbild, std::size_t laenge);
// Counts one read or write through a view as an operation of that kind; true (errno set) when
// a test's disturbance makes it fail.
bool Zugriff(Dateioperation art);

// Tells the system that the file will be read front to back (posix_fadvise sequential), so it
// reads ahead generously. Only advice: not disturbed, and a refusal is ignored.
void FolgeAnkuendigen(int fd);

// Cuts the file to `laenge` bytes. Used to take back a partly written record after a failed
// write, so it is not disturbed itself.
int Kuerzen(int fd, std::int64_t laenge);

// Not disturbed: questions about files.
bool Existiert(const std::string& name);
std::optional<std::int64_t> Groesse(const std::string& name);  // none: no such file
std::int64_t Groesse(int fd);                                  // -1 on error
// Whether both names exist and denote the same file (same device and inode).
bool DieselbeDatei(const std::string& a, const std::string& b);

// The identity of a file (device and inode), to tell whether two names or an open file and a
// name denote the same file. None when it cannot be asked.
struct Dateikennung {
    std::uint64_t geraet = 0;
    std::uint64_t knoten = 0;
    bool operator==(const Dateikennung&) const = default;
};
std::optional<Dateikennung> Kennung(const std::string& name);
std::optional<Dateikennung> Kennung(int fd);

// Takes the exclusive advisory lock (flock) of an open file without waiting: 0 when it is
// taken, -1 with errno otherwise (EWOULDBLOCK: another open file holds it). Closing the last
// descriptor of the open file, or the end of the process, releases it.
int Sperren(int fd);

// Flushes the directory that holds `datei`, so that a rename in it lasts.
void VerzeichnisSynchronisieren(const std::string& datei);

}  // namespace Dateisystem
}  // namespace folian
