// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What kind of folder a card file lives in, and so how its lock must be taken.
//
// On a local file system (ext4, xfs, btrfs, tmpfs ..., and FUSE file systems over a disk of this
// machine such as ntfs-3g) every program that can reach the card file runs on this machine, and
// the system's own locks keep them apart. In a folder that other machines share, that depends
// on the file system:
//   - NFS, SMB/CIFS and the cluster file systems (Ceph, GFS2, OCFS2, GPFS) carry record locks
//     (fcntl) to the server, which keeps the locks of every machine apart: their lock service;
//     flock, in contrast, holds within one machine only on some of them;
//   - FUSE mounts (sshfs, the desktop's network places, rclone, virtiofs), 9p, AFS, Coda and the
//     rest keep locks within one machine, and so do NFS mounted with "nolock" or
//     "local_lock=all|posix" and CIFS mounted with "nobrl": there the lock is a lock file that
//     is created atomically beside the card file (Sperrdateien.h).
// The kind is found with statfs on the card file's folder and refined with the mount's entry in
// /proc/self/mountinfo (the file system's name, its options).

#include <optional>
#include <string>
#include <string_view>

namespace folian {

enum class Sperrverfahren {
    Lokal,         // flock on the lock file, within one machine
    Sperrdienst,   // record locks that the file system carries to its server
    Sperrdateien,  // lock files created atomically in the shared folder
};

struct Ordnerart {
    Sperrverfahren verfahren = Sperrverfahren::Lokal;
    // The file system's name as the mount table gives it ("ext4", "fuse.sshfs", "nfs4",
    // "cifs"); empty when unknown.
    std::string dateisystem;
    // Whether other machines may share the folder (network and FUSE mounts).
    bool geteilt = false;
    // False where the program cannot be sure that writers of several machines are kept apart:
    // FUSE file systems other than sshfs and the others whose caching of names, sizes and
    // contents cannot be ruled out from here (9p, AFS ...). The window warns there once.
    bool schreiberSicherGetrennt = true;
    bool operator==(const Ordnerart&) const = default;
};

// The kind of the folder that holds `datei` (any name in it; the file need not exist). A folder
// that cannot be asked counts as local.
Ordnerart OrdnerartBestimmen(const std::string& datei);

// The decision itself, from the magic number of statfs and the mount's entry (type and the
// options of the mount and of its file system, comma-separated), for tests.
Ordnerart OrdnerartAus(long magie, std::string_view typ, std::string_view optionen);

// The mount entry of /proc/self/mountinfo that holds the folder `ordner` (an absolute path
// without links) on the device `geraet` ("major:minor"): its type and both option lists, or
// none. `mountinfo` is the table's text (tests give their own).
struct Einhaengung {
    std::string typ;
    std::string optionen;
};
std::optional<Einhaengung> EinhaengungSuchen(std::string_view mountinfo, const std::string& ordner,
                                             const std::string& geraet);

// Tests: makes every folder count as this kind (none: as it is).
void OrdnerartVorgeben(std::optional<Ordnerart> art);

// The name of a shared folder's file system for messages ("sshfs", "NFS", "SMB/CIFS"), from
// Ordnerart::dateisystem.
std::string DateisystemAnzeigename(const Ordnerart& art);

}  // namespace folian
