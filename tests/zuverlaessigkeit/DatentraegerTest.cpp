// SPDX-License-Identifier: GPL-3.0-or-later
// A real full disk: saving a new card fails with "Kapazität des Datenträgers erschöpft" and
// leaves the card file as it was; once space is free the same save succeeds. On a small memory
// file system of its own where the test may mount one, and with a file size limit otherwise.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "search/Markierung.h"
#include "store/DateiFehler.h"
#include "store/Kartenpruefung.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"
#include "tests/zuverlaessigkeit/Schreibbefehle.h"

namespace folian::test {
namespace {

constexpr int NichtMoeglich = 77;

Kartendateien namen(const Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

// The save of a new card as the card window does it; the file error's code, 0 on success.
int neueKarteSichern(const Kartendatei& k, const std::string& matchCode) {
    TKartei kartei;
    kartei.DateienSetzen(namen(k));
    NeueKarteFuellen(kartei.Karte);
    kartei.Karte.TextSetzen(Feld::MatchCode, matchCode);
    try {
        if (!kartei.TagdateiVorhanden()) {
            kartei.ErsteKarteAnlegen();
        } else {
            kartei.KarteHinzufuegen();
        }
    } catch (const DateiFehler& f) {
        std::cerr << f.Meldung() << "\n";
        return f.Code();
    }
    return 0;
}

bool gesundMit(const Kartendatei& k, std::int64_t karten) {
    const Pruefergebnis e = KarteiPruefen(namen(k));
    for (const auto& p : e.probleme) {
        std::cerr << p << "\n";
    }
    return e.Ok() && e.karten == karten;
}

// Fills the file system that holds `name` to the last byte.
void fuellen(const std::string& name) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) {
        return;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    while (std::fwrite(block, 1, 1, f) == 1) {
    }
    std::fclose(f);
}

// The steps inside the child once the disk is full; returns 0 or the number of the failed step.
int vollerDatentraeger(const Kartendatei& k, bool markieren,
                       const std::function<void()>& platzSchaffen) {
    const Kartenbestand vorher = BestandLesen(k);
    if (neueKarteSichern(k, "Zu viel") != Fehlercode::DatentraegerVoll) {
        return 1;
    }
    if (!(BestandLesen(k).GleicheKarten(vorher)) || !gesundMit(k, 20)) {
        return 2;
    }
    // Marking writes in place and needs no new space.
    if (markieren) {
        TKartei kartei;
        kartei.DateienSetzen(namen(k));
        try {
            AlleMarkierungenAendern(kartei, Massenmarkierung::AlleMarkieren);
        } catch (const DateiFehler& f) {
            std::cerr << f.Meldung() << "\n";
            return 3;
        }
    }
    platzSchaffen();
    if (neueKarteSichern(k, "Zu viel") != 0) {
        return 4;
    }
    return gesundMit(k, 21) ? 0 : 5;
}

class VollerDatentraeger : public ::testing::Test {
  protected:
    Arbeitsverzeichnis verzeichnis;
};

TEST_F(VollerDatentraeger, SpeicherdateisystemNimmtDieKarteErstNachDemAufraeumen) {
    const std::string punkt = verzeichnis.Datei("klein");
    ::mkdir(punkt.c_str(), 0700);
    const Kindende ende = ImKindAusfuehren([&] {
        // A mount namespace of its own: the small file system vanishes with the child.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("folian-test", punkt.c_str(), "tmpfs", 0, "size=256k") != 0) {
            return NichtMoeglich;
        }
        // The card file alone on the full disk (the working directory with "vemo.idx" elsewhere),
        // then the working directory there too.
        const Kartendatei k{punkt + "/KARTEI"};
        AusgangskarteiSchreiben(AusgangskarteiBauen(20), k);
        const std::string fuellung = punkt + "/fuellung";
        fuellen(fuellung);
        const int allein = vollerDatentraeger(k, true, [&] { std::remove(fuellung.c_str()); });
        if (allein != 0 || ::chdir(punkt.c_str()) != 0) {
            return 10 + allein;
        }
        std::remove("vemo.idx");
        AusgangskarteiSchreiben(AusgangskarteiBauen(20), k);
        fuellen(fuellung);
        return 20 + vollerDatentraeger(k, true, [&] { std::remove(fuellung.c_str()); });
    });
    if (ende.code == NichtMoeglich) {
        GTEST_SKIP() << "Hier darf der Test kein Dateisystem einhängen.";
    }
    EXPECT_FALSE(ende.getoetet);
    EXPECT_EQ(ende.code, 20) << "Schritt " << ende.code << " misslang";
}

TEST_F(VollerDatentraeger, DateigroessengrenzeNimmtDieKarteErstNachDemAnheben) {
    const Kartendatei k{verzeichnis.Datei("KARTEI")};
    AusgangskarteiSchreiben(AusgangskarteiBauen(20), k);
    const auto groesse = static_cast<rlim_t>(DateiLesen(k.idx()).size());
    const Kindende ende = ImKindAusfuehren([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze{};
        ::getrlimit(RLIMIT_FSIZE, &grenze);
        const rlim_t vorher = grenze.rlim_cur;
        // Neither the longer index nor a record behind the data file's first ones fits; the limit
        // holds for writes in place as well, so the marking is left out here.
        grenze.rlim_cur = groesse + 20;
        if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0) {
            return NichtMoeglich;
        }
        return vollerDatentraeger(k, false, [&] {
            grenze.rlim_cur = vorher;
            ::setrlimit(RLIMIT_FSIZE, &grenze);
        });
    });
    EXPECT_FALSE(ende.getoetet);
    EXPECT_EQ(ende.code, 0) << "Schritt " << ende.code << " misslang";
}

}  // namespace
}  // namespace folian::test
