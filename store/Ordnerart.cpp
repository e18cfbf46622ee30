// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Ordnerart.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <vector>

#include "store/Dateisystem.h"

namespace folian {

namespace {

// Magic numbers of statfs (linux/magic.h and the file systems' own sources).
constexpr long NfsMagie = 0x6969;
constexpr long SmbMagie = 0x517B;
constexpr long CifsMagie = static_cast<long>(0xFF534D42);
constexpr long Smb2Magie = static_cast<long>(0xFE534D42);
constexpr long FuseMagie = 0x65735546;
constexpr long V9fsMagie = 0x01021997;
constexpr long CephMagie = 0x00C36400;
constexpr long Gfs2Magie = 0x01161970;
constexpr long Ocfs2Magie = 0x7461636F;
constexpr long GpfsMagie = 0x47504653;
constexpr long AfsMagie = 0x5346414F;
constexpr long OpenAfsMagie = 0x6B414653;
constexpr long CodaMagie = 0x73757245;
constexpr long NcpMagie = 0x564C;
constexpr long LustreMagie = 0x0BD00BD0;
constexpr long OrangefsMagie = 0x20030528;

std::mutex& vorgabeSperre() {
    static std::mutex m;
    return m;
}
std::optional<Ordnerart>& vorgabe() {
    static std::optional<Ordnerart> v;
    return v;
}

bool hatOption(std::string_view optionen, std::string_view option) {
    std::size_t anfang = 0;
    while (anfang <= optionen.size()) {
        const std::size_t ende = std::min(optionen.find(',', anfang), optionen.size());
        if (optionen.substr(anfang, ende - anfang) == option) {
            return true;
        }
        anfang = ende + 1;
    }
    return false;
}

// "\040" and the other octal escapes of the mount table.
std::string entschluesselt(std::string_view text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            const std::string_view z = text.substr(i + 1, 3);
            if (z[0] >= '0' && z[0] <= '3' && z[1] >= '0' && z[1] <= '7' && z[2] >= '0' &&
                z[2] <= '7') {
                s += static_cast<char>((z[0] - '0') * 64 + (z[1] - '0') * 8 + (z[2] - '0'));
                i += 3;
                continue;
            }
        }
        s += text[i];
    }
    return s;
}

bool liegtUnter(const std::string& ordner, const std::string& einhaengepunkt) {
    if (einhaengepunkt == "/") {
        return true;
    }
    return ordner.compare(0, einhaengepunkt.size(), einhaengepunkt) == 0 &&
           (ordner.size() == einhaengepunkt.size() || ordner[einhaengepunkt.size()] == '/');
}

// The name of a local file system for messages, by its number; the number itself where it is
// none of the common ones.
std::string lokalerName(long magie) {
    switch (magie) {
        case 0xEF53:
            return "ext4";
        case 0x58465342:
            return "xfs";
        case static_cast<long>(0x9123683E):
            return "btrfs";
        case 0x01021994:
            return "tmpfs";
        case static_cast<long>(0xF2F52010):
            return "f2fs";
        case 0x4d44:
            return "vfat";
        case 0x2011BAB0:
            return "exfat";
        case 0x5346544e:
            return "ntfs";
        case 0x794c7630:
            return "overlay";
        default: {
            char text[24];
            std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(magie));
            return text;
        }
    }
}

std::string ordnerVon(const std::string& datei) {
    const auto schnitt = datei.find_last_of('/');
    if (schnitt == std::string::npos) {
        return ".";
    }
    return schnitt == 0 ? "/" : datei.substr(0, schnitt);
}

}  // namespace

Ordnerart OrdnerartAus(long magie, std::string_view typ, std::string_view optionen) {
    Ordnerart art;
    art.dateisystem = std::string(typ);
    const auto geteilt = [&](Sperrverfahren verfahren, bool sicher) {
        art.verfahren = verfahren;
        art.geteilt = true;
        art.schreiberSicherGetrennt = sicher;
        return art;
    };
    switch (magie) {
        case NfsMagie:
            // Locks that stay on this machine (nolock, local_lock=all or =posix) do not reach
            // the server.
            if (hatOption(optionen, "nolock") || hatOption(optionen, "local_lock=all") ||
                hatOption(optionen, "local_lock=posix")) {
                return geteilt(Sperrverfahren::Sperrdateien, true);
            }
            return geteilt(Sperrverfahren::Sperrdienst, true);
        case SmbMagie:
        case CifsMagie:
        case Smb2Magie:
            if (hatOption(optionen, "nobrl")) {
                return geteilt(Sperrverfahren::Sperrdateien, true);
            }
            return geteilt(Sperrverfahren::Sperrdienst, true);
        case CephMagie:
        case Gfs2Magie:
        case Ocfs2Magie:
        case GpfsMagie:
            return geteilt(Sperrverfahren::Sperrdienst, true);
        case FuseMagie:
            // FUSE over a disk of this machine (ntfs-3g, exfat) is no shared folder. sshfs
            // creates files exclusively on its server and shows what the server has once it is
            // asked afresh (tested with and without its caches); of other FUSE file systems
            // (the desktop's network places, rclone, cloud drives) that is not known.
            if (typ == "fuseblk") {
                return art;
            }
            return geteilt(Sperrverfahren::Sperrdateien, typ == "fuse.sshfs");
        case V9fsMagie:
        case AfsMagie:
        case OpenAfsMagie:
        case CodaMagie:
        case NcpMagie:
        case LustreMagie:
        case OrangefsMagie:
            return geteilt(Sperrverfahren::Sperrdateien, false);
        default:
            return art;
    }
}

std::optional<Einhaengung> EinhaengungSuchen(std::string_view mountinfo, const std::string& ordner,
                                             const std::string& geraet) {
    std::optional<Einhaengung> beste;
    std::size_t besteLaenge = 0;
    std::istringstream zeilen{std::string(mountinfo)};
    std::string zeile;
    while (std::getline(zeilen, zeile)) {
        std::istringstream felder(zeile);
        std::vector<std::string> f;
        for (std::string feld; felder >> feld;) {
            f.push_back(feld);
        }
        // id parent major:minor root mountpoint options [optional fields] - type source super
        std::size_t strich = 6;
        while (strich < f.size() && f[strich] != "-") {
            ++strich;
        }
        if (f.size() < 7 || strich + 2 >= f.size() || f[2] != geraet) {
            continue;
        }
        const std::string punkt = entschluesselt(f[4]);
        if (!liegtUnter(ordner, punkt) || (beste && punkt.size() < besteLaenge)) {
            continue;
        }
        besteLaenge = punkt.size();
        beste =
            Einhaengung{f[strich + 1], f[5] + (strich + 3 < f.size() ? "," + f[strich + 3] : "")};
    }
    return beste;
}

Ordnerart OrdnerartBestimmen(const std::string& datei) {
    {
        const std::lock_guard g(vorgabeSperre());
        if (vorgabe()) {
            return *vorgabe();
        }
    }
    const std::string ordner = ordnerVon(datei);
    struct statfs fs {};
    if (::statfs(ordner.c_str(), &fs) != 0) {
        return Ordnerart{};
    }
    const long magie = static_cast<long>(fs.f_type);
    // The mount table only where its type and options decide (a local file system is decided by
    // its number alone, and reading the table costs more than the whole lock).
    if (!OrdnerartAus(magie, "", "").geteilt) {
        Ordnerart art;
        art.dateisystem = lokalerName(magie);
        return art;
    }
    std::string typ;
    std::string optionen;
    struct stat st {};
    char* echt = ::stat(ordner.c_str(), &st) == 0 ? ::realpath(ordner.c_str(), nullptr) : nullptr;
    if (echt) {
        const auto e = EinhaengungSuchen(
            Dateisystem::SystemangabeLesen("/proc/self/mountinfo", 16 << 20).value_or(""), echt,
            std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev)));
        std::free(echt);
        if (e) {
            typ = e->typ;
            optionen = e->optionen;
        }
    }
    return OrdnerartAus(magie, typ, optionen);
}

void OrdnerartVorgeben(std::optional<Ordnerart> art) {
    const std::lock_guard g(vorgabeSperre());
    vorgabe() = std::move(art);
}

std::string DateisystemAnzeigename(const Ordnerart& art) {
    const std::string& t = art.dateisystem;
    if (t.rfind("fuse.", 0) == 0) {
        return t.substr(5);
    }
    if (t.rfind("nfs", 0) == 0) {
        return "NFS";
    }
    if (t == "cifs" || t == "smb3" || t == "smbfs") {
        return "SMB/CIFS";
    }
    if (t == "9p") {
        return "9p";
    }
    return t.empty() ? std::string("Netzwerk") : t;
}

}  // namespace folian
