// SPDX-License-Identifier: GPL-3.0-or-later
// Which folder takes which lock: the file systems by their statfs number and mount options, the
// mount entry of a folder in the mount table, and the holder of a lock file as it is written and
// read back.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/Ordnerart.h"
#include "store/Sperrhalter.h"

namespace folian {
namespace {

TEST(Ordnerart, DateisystemBestimmtDasSperrverfahren) {
    using V = Sperrverfahren;
    const struct {
        long magie;
        const char* typ;
        const char* optionen;
        V verfahren;
        bool geteilt;
        bool sicher;
    } faelle[] = {
        {0xEF53, "ext4", "rw,relatime", V::Lokal, false, true},
        {0x01021994, "tmpfs", "rw", V::Lokal, false, true},
        {0x9123683E, "btrfs", "rw", V::Lokal, false, true},
        {0x6969, "nfs4", "rw,vers=4.2,local_lock=none", V::Sperrdienst, true, true},
        {0x6969, "nfs", "rw,vers=3,nolock,local_lock=all", V::Sperrdateien, true, true},
        {0x6969, "nfs4", "rw,vers=4.1,local_lock=posix", V::Sperrdateien, true, true},
        {static_cast<long>(0xFF534D42), "cifs", "rw,vers=3.1.1", V::Sperrdienst, true, true},
        {static_cast<long>(0xFE534D42), "smb3", "rw", V::Sperrdienst, true, true},
        {static_cast<long>(0xFF534D42), "cifs", "rw,nobrl", V::Sperrdateien, true, true},
        {0x00C36400, "ceph", "rw", V::Sperrdienst, true, true},
        {0x65735546, "fuse.sshfs", "rw,user_id=0", V::Sperrdateien, true, true},
        {0x65735546, "fuse.rclone", "rw", V::Sperrdateien, true, false},
        {0x65735546, "fuse.gvfsd-fuse", "rw", V::Sperrdateien, true, false},
        {0x65735546, "virtiofs", "rw", V::Sperrdateien, true, false},
        {0x65735546, "fuseblk", "rw,allow_other", V::Lokal, false, true},  // ntfs-3g on a disk
        {0x01021997, "9p", "rw,trans=virtio", V::Sperrdateien, true, false},
    };
    for (const auto& f : faelle) {
        const Ordnerart art = OrdnerartAus(f.magie, f.typ, f.optionen);
        EXPECT_EQ(art.verfahren, f.verfahren) << f.typ << " " << f.optionen;
        EXPECT_EQ(art.geteilt, f.geteilt) << f.typ;
        EXPECT_EQ(art.schreiberSicherGetrennt, f.sicher) << f.typ;
        EXPECT_EQ(art.dateisystem, f.typ);
    }
    EXPECT_EQ(DateisystemAnzeigename(OrdnerartAus(0x65735546, "fuse.sshfs", "")), "sshfs");
    EXPECT_EQ(DateisystemAnzeigename(OrdnerartAus(0x6969, "nfs4", "")), "NFS");
    EXPECT_EQ(DateisystemAnzeigename(OrdnerartAus(static_cast<long>(0xFF534D42), "cifs", "")),
              "SMB/CIFS");
}

TEST(Ordnerart, EinhaengungIstDieLaengsteAufDemGeraetDesOrdners) {
    const std::string tabelle =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
        "40 22 0:45 / /home/anna/Gemeinsame\\040Ablage rw,nosuid,nodev shared:20 - fuse.sshfs "
        "nas:/srv rw,user_id=1000,group_id=1000\n"
        "41 22 0:46 / /mnt/nas rw - nfs4 nas:/export rw,vers=4.2,local_lock=none\n"
        "42 41 0:47 / /mnt/nas/alt rw - nfs nas:/alt rw,vers=3,nolock,local_lock=all\n";
    const auto sshfs = EinhaengungSuchen(tabelle, "/home/anna/Gemeinsame Ablage/Karteien", "0:45");
    ASSERT_TRUE(sshfs);
    EXPECT_EQ(sshfs->typ, "fuse.sshfs");
    EXPECT_NE(sshfs->optionen.find("user_id=1000"), std::string::npos);
    const auto alt = EinhaengungSuchen(tabelle, "/mnt/nas/alt/x", "0:47");
    ASSERT_TRUE(alt);
    EXPECT_EQ(alt->typ, "nfs");
    EXPECT_NE(alt->optionen.find("nolock"), std::string::npos);
    // A folder whose name only begins like a mount point is not in it; another device is none.
    EXPECT_EQ(EinhaengungSuchen(tabelle, "/mnt/nasser", "0:46"), std::nullopt);
    EXPECT_EQ(EinhaengungSuchen(tabelle, "/mnt/nas/x", "0:99"), std::nullopt);
    EXPECT_EQ(EinhaengungSuchen(tabelle, "/home/anna", "8:1")->typ, "ext4");
}

TEST(Ordnerart, TestordnerIstLokal) {
    char ordner[] = "/tmp/ordnerart-XXXXXX";
    ASSERT_NE(::mkdtemp(ordner), nullptr);
    const Ordnerart art = OrdnerartBestimmen(std::string(ordner) + "/K.KRT");
    ::rmdir(ordner);
    EXPECT_EQ(art.verfahren, Sperrverfahren::Lokal);
    EXPECT_FALSE(art.geteilt);
    EXPECT_FALSE(art.dateisystem.empty());
}

TEST(Sperrhalter, TextHatFesteLaengeUndKommtGanzZurueck) {
    Sperrhalter h = EigenerSperrhalter(true);
    h.auffrischung = 17;
    const std::string text = SperrhalterText(h);
    EXPECT_EQ(text.size(), Sperrhalter::Laenge);
    EXPECT_EQ(SperrhalterAusText(text), h);
    EXPECT_TRUE(AufDiesemRechner(h));
    EXPECT_FALSE(ProzessBeendet(h));
    EXPECT_EQ(h.prozess, ::getpid());
    EXPECT_NE(EigenerSperrhalter(true).kennung, h.kennung);
}

TEST(Sperrhalter, FremderOderVerstuemmelterText) {
    const Sperrhalter h = EigenerSperrhalter(false);
    const std::string text = SperrhalterText(h);
    EXPECT_EQ(SperrhalterAusText(""), std::nullopt);
    EXPECT_EQ(SperrhalterAusText(text.substr(0, 40)), std::nullopt);  // cut before its Kennung
    EXPECT_EQ(SperrhalterAusText("irgendetwas anderes\n"), std::nullopt);
    // A name with control characters from another machine's file is shown without them.
    Sperrhalter fremd = h;
    fremd.rechner = "nas\n\x1b[31m";
    fremd.programm = "kartei";
    const auto zurueck = SperrhalterAusText(SperrhalterText(fremd));
    ASSERT_TRUE(zurueck);
    EXPECT_EQ(zurueck->rechner, "nas[31m");
    EXPECT_EQ(SperrhalterBeschreibung(*zurueck).rfind("auf dem Rechner „nas[31m“ von „kartei“ "
                                                      "(Prozess ",
                                                      0),
              0u);
}

TEST(Sperrhalter, BeendeterProzessUndAndererRechner) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::_exit(0);
    }
    ::waitpid(kind, nullptr, 0);
    Sperrhalter h = EigenerSperrhalter(false);
    h.prozess = kind;
    EXPECT_TRUE(ProzessBeendet(h));
    h = EigenerSperrhalter(false);
    h.prozessbeginn = "1";  // another process under this number now
    EXPECT_TRUE(ProzessBeendet(h));

    RechnernameVorgeben("laptop-2");
    const Sperrhalter dort = EigenerSperrhalter(false);
    RechnernameVorgeben(std::nullopt);
    EXPECT_EQ(dort.rechner, "laptop-2");
    EXPECT_FALSE(AufDiesemRechner(dort));
}

}  // namespace
}  // namespace folian
