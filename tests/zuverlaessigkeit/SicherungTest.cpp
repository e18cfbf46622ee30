// SPDX-License-Identifier: GPL-3.0-or-later
// The backup killed before each of its file operations, and run with each of them failing:
// the card file is never changed, and the target folder holds the earlier copy, the new one, or
// a copy without its tag file that the check rejects; the next backup gives the new copy and
// leaves no scratch file.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "store/DateiFehler.h"
#include "store/Kartenpruefung.h"
#include "store/Sicherung.h"
#include "store/Stoerung.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"

namespace folian::test {
namespace {

struct Stand {
    Bytes krt, idx, tag;
    bool tagDa = false;
    bool operator==(const Stand&) const = default;
};

Stand lesen(const Kartendatei& k) {
    return {DateiLesen(k.krt()), DateiLesen(k.idx()), DateiLesen(k.tag()), DateiExistiert(k.tag())};
}

Kartendateien namen(const Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

class Sicherungsabbruch : public ::testing::Test {
  protected:
    void Vorbereiten() {
        std::filesystem::remove_all(verzeichnis.Datei("ziel"));
        std::filesystem::create_directory(verzeichnis.Datei("ziel"));
        AusgangskarteiSchreiben(AusgangskarteiBauen(2), quelle);
        AusgangskarteiSchreiben(AusgangskarteiBauen(1), kopie);
    }

    // What a disturbed backup may leave: the card file as it was; the old copy, the new one or
    // one without its tag file, which the check rejects. Then a backup succeeds and cleans up.
    void Nachpruefen(const std::string& wo) {
        EXPECT_EQ(lesen(quelle), neu) << wo;
        const Stand ziel = lesen(kopie);
        if (ziel.tagDa) {
            EXPECT_TRUE(ziel == alt || ziel == neu) << wo << ": eine gemischte Kopie";
        } else {
            EXPECT_FALSE(KarteiPruefen(namen(kopie)).Ok()) << wo;
        }
        Dateisystem::StoerungAufheben();
        EXPECT_EQ(KarteiSichern(namen(quelle), verzeichnis.Datei("ziel"), true).stand,
                  Sicherungsstand::Angelegt)
            << wo;
        EXPECT_EQ(lesen(kopie), neu) << wo;
        for (const auto& e : std::filesystem::directory_iterator(verzeichnis.Datei("ziel"))) {
            EXPECT_NE(e.path().extension(), ".kopie") << wo << ": " << e.path();
        }
    }

    Arbeitsverzeichnis verzeichnis;
    Kartendatei quelle{verzeichnis.Datei("KARTEI")};
    Kartendatei kopie{verzeichnis.Datei("ziel/KARTEI")};
    Stand alt;
    Stand neu;
};

TEST_F(Sicherungsabbruch, HinterlaesstAlteNeueOderAbgewieseneKopie) {
    Vorbereiten();
    alt = lesen(kopie);
    neu = lesen(quelle);
    Dateisystem::ZaehlerZuruecksetzen();
    ASSERT_EQ(KarteiSichern(namen(quelle), verzeichnis.Datei("ziel"), true).stand,
              Sicherungsstand::Angelegt);
    const long anzahl = Dateisystem::Operationen();
    ASSERT_GT(anzahl, 10);
    long ohneTag = 0;
    for (long n = 1; n <= anzahl + 1; ++n) {
        Vorbereiten();
        const Kindende ende = ImKindAusfuehren([&] {
            Stoerung tod;
            tod.todBei = n;
            Dateisystem::StoerungSetzen(tod);
            KarteiSichern(namen(quelle), verzeichnis.Datei("ziel"), true);
            return 0;
        });
        EXPECT_EQ(ende.getoetet, n <= anzahl) << n;
        ohneTag += DateiExistiert(kopie.tag()) ? 0 : 1;
        Nachpruefen("Abbruch vor Operation " + std::to_string(n));
        if (HasFailure()) {
            break;
        }
    }
    // The kills between erasing the old tag file and renaming the new one.
    EXPECT_GE(ohneTag, 2);
}

TEST_F(Sicherungsabbruch, EinFehlerBeiJederOperationMeldetSichUndVerliertNichts) {
    Vorbereiten();
    alt = lesen(kopie);
    neu = lesen(quelle);
    Dateisystem::ZaehlerZuruecksetzen();
    KarteiSichern(namen(quelle), verzeichnis.Datei("ziel"), true);
    const long anzahl = Dateisystem::Operationen();
    long gemeldet = 0;
    for (long n = 1; n <= anzahl; ++n) {
        for (const int fehler : {ENOSPC, EIO}) {
            Vorbereiten();
            Stoerung s;
            s.nummer = n;
            s.fehler = fehler;
            Dateisystem::StoerungSetzen(s);
            try {
                KarteiSichern(namen(quelle), verzeichnis.Datei("ziel"), true);
            } catch (const DateiFehler& f) {
                EXPECT_EQ(f.Code(), CodeAusErrno(fehler)) << n;
                ++gemeldet;
            }
            Nachpruefen("Fehler " + std::to_string(fehler) + " bei Operation " + std::to_string(n));
        }
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(gemeldet, anzahl);
}

}  // namespace
}  // namespace folian::test
