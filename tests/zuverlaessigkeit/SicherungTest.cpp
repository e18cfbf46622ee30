// SPDX-License-Identifier: GPL-3.0-or-later
// The backup killed before each of its file operations, and run with each of them failing:
// the card file is never changed, and the target folder holds the earlier copy, the new one, or
// a copy without its tag file that the check rejects; the next backup gives the new copy and
// leaves no scratch file. A failing backup removes the folders it created, and dated backups of
// the same second each get a folder of their own.

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "store/DateiFehler.h"
#include "store/Kartenpruefung.h"
#include "store/Sicherung.h"
#include "store/Stoerung.h"
#include "store/TKartei.h"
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

TEST_F(Sicherungsabbruch, GescheiterteSicherungEntferntDieAngelegtenOrdner) {
    Vorbereiten();
    const std::string tief = verzeichnis.Datei("neu/tiefer/unten");
    const std::string verlauf = verzeichnis.Datei("verlauf");
    std::filesystem::create_directory(verlauf);
    Dateisystem::ZaehlerZuruecksetzen();
    ASSERT_EQ(KarteiSichern(namen(quelle), tief, false).stand, Sicherungsstand::Angelegt);
    const long schreiben = Dateisystem::Operationen(Dateioperation::Schreiben);
    std::filesystem::remove_all(verzeichnis.Datei("neu"));
    ASSERT_GT(schreiben, 0);
    // The disk full at every write in turn: nothing is left of the new folders, the folder that
    // was there before stays (empty).
    for (long n = 1; n <= schreiben; ++n) {
        for (const bool datiert : {false, true}) {
            Dateisystem::StoerungSetzen(Stoerung{Dateioperation::Schreiben, n, ENOSPC, false, 0});
            EXPECT_THROW(datiert ? KarteiSichern(namen(quelle), verlauf, false, 1798124585)
                                 : KarteiSichern(namen(quelle), tief, false),
                         DateiFehler)
                << n;
            Dateisystem::StoerungAufheben();
            EXPECT_FALSE(std::filesystem::exists(verzeichnis.Datei("neu"))) << n;
            EXPECT_TRUE(std::filesystem::is_empty(verlauf)) << n;
        }
    }
    // A copy that fails its check is not put in place: its folder goes too.
    Bytes index = DateiLesen(quelle.idx());
    index[51] = 0x70;
    DateiSchreiben(quelle.idx(), index);
    EXPECT_EQ(KarteiSichern(namen(quelle), tief, false).stand,
              Sicherungsstand::PruefungFehlgeschlagen);
    EXPECT_FALSE(std::filesystem::exists(verzeichnis.Datei("neu")));
}

TEST_F(Sicherungsabbruch, DatierteSicherungenDerselbenSekundeErsetzenEinanderNie) {
    Vorbereiten();
    const std::string verlauf = verzeichnis.Datei("verlauf");
    const std::time_t zeit = 1798124585;  // 2026-12-24 16:03:05 in Berlin
    std::vector<std::string> ordner;
    for (int i = 0; i < 3; ++i) {
        const Sicherungsergebnis e = KarteiSichern(namen(quelle), verlauf, true, zeit);
        ASSERT_EQ(e.stand, Sicherungsstand::Angelegt);
        ordner.push_back(e.ordner);
        // The card file changes between the backups: each keeps its own state.
        TKartei k;
        k.DateienSetzen(namen(quelle));
        k.Karte = TKarte{};
        k.Karte.TextSetzen(Feld::MatchCode, "Neu " + std::to_string(i));
        k.KarteHinzufuegen();
    }
    const std::string basis = verlauf + "/" + Datumsordner(zeit);
    EXPECT_EQ(ordner, (std::vector<std::string>{basis, basis + "-2", basis + "-3"}));
    for (int i = 0; i < 3; ++i) {
        const Pruefergebnis p = KarteiPruefen(namen(Kartendatei{ordner[i] + "/KARTEI"}));
        EXPECT_TRUE(p.Ok());
        EXPECT_EQ(p.karten, 2 + i) << ordner[i];
    }
}

}  // namespace
}  // namespace folian::test
