// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where the program calls the operating system's file functions. Every open,
// read, write, flush, rename and erase passes through here, so that tests can make the N-th
// operation fail with a chosen error, or end the process there, and see what a command leaves
// behind (the hooks for that are in Stoerung.h).

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folian {

enum class Dateioperation { Oeffnen, Lesen, Schreiben, Synchronisieren, Umbenennen, Loeschen };

namespace Dateisystem {

// errno of an open or a rename that meets something other than a regular file (a directory, a
// named pipe, a device, a socket) where the program reads or writes a file. The system has no
// number of its own for this; the value lies outside the range of its numbers.
inline constexpr int KeineGewoehnlicheDatei = 0x10000;

// Prepares the process at program start (both programs call it first): a file-size limit
// (ulimit -f) makes a write fail with EFBIG, which is reported as a full disk, instead of ending
// the program with the signal SIGXFSZ in the middle of a write.
void Einrichten();

// The wrapped system calls. They return what the system call returns and set errno; they retry
// on EINTR and complete partial reads and writes where the system allows. Writing into a file
// that has no places (a pipe, a terminal) ignores the offset and writes on at its end.
//
// Oeffnen opens regular files only, for every file the program reads or writes: it opens without
// waiting (a named pipe would block the open, or a read on it, for ever) and refuses anything
// that is not a regular file (errno KeineGewoehnlicheDatei). A name that is created or truncated
// (O_CREAT, O_TRUNC) is never followed through a symbolic link (errno ELOOP): a link planted in
// the working folder in place of a scratch file would make the program overwrite, or create,
// the file it points to. Reading, and writing into an existing file, follow links as usual.
int Oeffnen(const std::string& name, int flags, mode_t modus = 0666);
// Opens an existing target that is no regular file (a terminal, a pipe, /dev/stdout) for
// writing, through links and waiting as the system does: only for an output the user named
// himself, such as an export's target. Counted and disturbed as an open.
int GeraetOeffnen(const std::string& name);
ssize_t LesenAn(int fd, void* ziel, std::size_t anzahl, off_t versatz);
ssize_t SchreibenAn(int fd, const void* quelle, std::size_t anzahl, off_t versatz);
int Synchronisieren(int fd);
// Renames only a regular file that is no symbolic link (errno KeineGewoehnlicheDatei or ELOOP
// otherwise): what takes the place of a file is always a file the program wrote itself.
int Umbenennen(const std::string& alt, const std::string& neu);
int Loeschen(const std::string& name);
int Schliessen(int fd);
// Tells the system that the file will be read front to back (posix_fadvise sequential), so it
// reads ahead generously. Only advice: not disturbed, and a refusal is ignored.
void FolgeAnkuendigen(int fd);

// Starts writing the `laenge` bytes from `versatz` of the file to the disk without waiting for
// them (sync_file_range), so that a later flush of a large file finds most of it written
// already. Only advice as well: no flush (the file's data count as unflushed until
// `Synchronisieren`), not disturbed, and a refusal is ignored.
void ZurueckschreibenAnstossen(int fd, std::int64_t versatz, std::int64_t laenge);

// Cuts the file to `laenge` bytes. Used to take back a partly written record after a failed
// write, so it is not disturbed itself.
int Kuerzen(int fd, std::int64_t laenge);

// Not disturbed: questions about files. Existiert is true for anything of that name (links
// followed), so that a directory or a named pipe in place of a file is not taken for a missing
// file but refused when it is opened. Existiert and Groesse ask past what the kernel keeps of a
// network or FUSE mount (a file another machine removed, an old size); a FUSE file system with a
// cache of its own (sshfs) may still answer from that until the name is opened
// (AngabenAuffrischen). Groesse refuses
// (DateiFehler, as opening it would) a name that denotes something other than a regular file: a
// directory's size is no file size.
bool Existiert(const std::string& name);
std::optional<std::int64_t> Groesse(const std::string& name);  // none: no such file
std::int64_t Groesse(int fd);                                  // -1 on error
// Whether the existing regular file `name` is write-protected: its mode grants nobody writing
// (a file marked read-only, as "chmod a-w" does; this holds for every user, the superuser
// included), or this process may not write it (access rights, a read-only medium). False for a
// file that is not there.
bool Schreibgeschuetzt(const std::string& name);
// Gives `datei` the mode (and, where allowed, the owner and group) of `vorbild`, so that a
// replacement keeps the protection of the file it replaces; nothing when `vorbild` is missing.
void RechteUebernehmen(const std::string& vorbild, const std::string& datei);

// The file that replacing `name` by rename must replace: the target of a symbolic link,
// followed to its end (also when that does not exist yet), otherwise `name` itself. A scratch
// file beside that target, renamed onto it, keeps the link and puts the new file where the link
// points (a card file kept on another disk), where a rename onto the link's own name would
// replace the link by a file and leave its target old. Not disturbed.
std::string Verweisziel(const std::string& name);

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

// What tells whether a file was changed: its identity, size and the times of its last change of
// contents and of its inode (nanoseconds since 1970). None when it cannot be asked.
struct Dateizustand {
    Dateikennung kennung;
    std::int64_t groesse = 0;
    std::int64_t geaendert = 0;   // mtime
    std::int64_t umgestellt = 0;  // ctime: set by the system on every change, never by a program
    bool operator==(const Dateizustand&) const = default;
};
std::optional<Dateizustand> Zustand(const std::string& name);
// The system's coarse clock that stamps changes of files (nanoseconds since 1970).
std::int64_t GrobeUhrzeit();

// Flushes the directory that holds `datei`, so that a rename in it lasts.
void VerzeichnisSynchronisieren(const std::string& datei);

// Not disturbed: the names of the entries of the folder `ordner` ("." and ".." left out), in
// the order the system gives them. None when the folder cannot be read.
std::optional<std::vector<std::string>> Verzeichnisinhalt(const std::string& ordner);

// Small files of the program's own outside any card file (notes that save work, whose loss costs
// nothing, but which decide what is trusted): the contents of the regular file `name`, at most
// `hoechstens` bytes. None when it cannot be read, and none unless the file and the folder that
// holds it belong to this process's user and nobody else may write them (as OpenSSH treats its
// files): a note that another user could have written, or put in place, is not taken.
// Not disturbed.
std::optional<std::string> NotizLesen(const std::string& name, std::size_t hoechstens);
// Puts `inhalt` in place as `name` through a scratch file beside it; the folder and its missing
// parents are created for the user alone. Nothing is written into a folder that `NotizLesen`
// would not trust. Through the wrapped calls above, so that a test's disturbance and the record
// of changes reach it. False when it fails.
bool NotizSchreiben(const std::string& name, std::string_view inhalt);

// The type of the file system that holds `name` (statfs f_type); none when it cannot be asked.
std::optional<std::uint64_t> Dateisystemart(const std::string& name);
// Whether a file system of that type keeps a time of change of its own for every file (ctime),
// set by the system on every change and never by a program: the local disk file systems of Linux
// and its memory file systems. Not so FUSE mounts (sshfs and others give the time of the last
// change of contents, which a program may set back), network file systems and the FAT family,
// and whatever is not known.
bool EigeneUmstellzeit(std::uint64_t art);

// Not disturbed and not recorded either: the lock files of a card file in a shared folder
// (Belegung.h). They hold no card, and the lock's own rules deal with one that a program left
// behind. Each call names its file afresh, so that a network mount asks its server.
// BelegungAnlegen creates `name` with `inhalt` only where nothing of that name exists (O_EXCL,
// which the server of a network or FUSE file system does in one step; never through a link):
// 0, or -1 with errno (EEXIST, or EPERM where a FUSE mount reports the server's refusal so).
int BelegungAnlegen(const std::string& name, std::string_view inhalt);
// The first `hoechstens` bytes of the file `name`, as the file system has them now (not as the
// system kept them from an earlier read); none with errno (ENOENT: it is not there).
std::optional<std::string> BelegungLesen(const std::string& name, std::size_t hoechstens);
// Writes `inhalt` over the start of the existing file `name`: 0, or -1 with errno.
int BelegungUeberschreiben(const std::string& name, std::string_view inhalt);
// rename, link and unlink of such files: 0, or -1 with errno.
int BelegungUmbenennen(const std::string& alt, const std::string& neu);
int BelegungVerknuepfen(const std::string& alt, const std::string& neu);
int BelegungEntfernen(const std::string& name);

// Not disturbed: what the system tells in one of its files (/proc/locks, /proc/PID/stat ...),
// at most `hoechstens` bytes; none when it cannot be read (a process that ended meanwhile).
std::optional<std::string> SystemangabeLesen(const std::string& name, std::size_t hoechstens);

// Not disturbed: makes the file system ask afresh whether `name` is there and for its size,
// times and contents (it opens the file, drops what the system kept of its contents, closes it
// and asks with statx and AT_STATX_FORCE_SYNC), so that a network or FUSE mount that keeps them
// for a while shows what its server has now; the open of a name that is gone makes such a mount
// forget it.
void AngabenAuffrischen(const std::string& name);

}  // namespace Dateisystem
}  // namespace folian
