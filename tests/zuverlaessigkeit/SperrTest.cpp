// SPDX-License-Identifier: GPL-3.0-or-later
// Two programs on one card file: the lock beside the card file keeps their writes apart, a
// second writer gives up with a German message and changes nothing, readers are never held up,
// and a crashed holder leaves no lock behind. Each with every way of taking the lock (flock, the
// record locks of a lock service, the lock files of a shared folder without one).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "output/AsciiExport.h"
#include "output/Listenzeilen.h"
#include "search/Markierung.h"
#include "search/Suchlauf.h"
#include "store/DateiFehler.h"
#include "store/Entfernen.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Kompaktierung.h"
#include "store/Kopieren.h"
#include "store/Stoerung.h"
#include "tests/zuverlaessigkeit/Ausgangskartei.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"
#include "tests/zuverlaessigkeit/Sperrverfahren.h"

namespace folian::test {
namespace {

Kartendateien namen(const Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

TEST(Sperrdatei, HeisstWieDieKarteiMitEndungLCK) {
    const struct {
        const char* kartendatei;
        const char* sperrdatei;
    } faelle[] = {
        {"/daten/ROMANE.KRT", "/daten/ROMANE.LCK"},
        {"/daten/ROMANE.IDX", "/daten/ROMANE.LCK"},
        {"/daten/ROMANE.TAG", "/daten/ROMANE.LCK"},
        {"ROMANE.krt", "ROMANE.LCK"},
        {"/daten/ROMANE", "/daten/ROMANE.LCK"},
        {"/a.b/X", "/a.b/X.LCK"},  // the dot belongs to the folder
        {"X", "X.LCK"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Sperrdateiname(f.kartendatei), f.sperrdatei) << f.kartendatei;
    }
}

class Sperre : public ::testing::TestWithParam<Sperrverfahren> {
  protected:
    Sperrverfahrenvorgabe vorgabe{GetParam()};
    void SetUp() override {
        AusgangskarteiSchreiben(AusgangskarteiBauen(3), kartei);
        SperrwartezeitSetzen(std::chrono::milliseconds(300));
    }
    void TearDown() override { SperrwartezeitSetzen(std::chrono::milliseconds(2000)); }

    TKartei geoeffnet() const {
        TKartei k;
        k.DateienSetzen(namen(kartei));
        k.Position = 1;
        return k;
    }

    Arbeitsverzeichnis verzeichnis;
    Kartendatei kartei{verzeichnis.Datei("KARTEI")};
};

// Another program holds the lock: every writing command gives up before it changes anything, with
// the message that the card file is being changed elsewhere; once the lock is free it works.
TEST_P(Sperre, ZweiterSchreiberGibtAufUndAendertNichts) {
    for (const Schreibbefehl& befehl : Schreibbefehle()) {
        AusgangskarteiSchreiben(AusgangskarteiBauen(3), kartei);
        SicherungSchreiben();
        std::filesystem::remove(verzeichnis.Datei("ZIEL.KRT"));
        const Kartenbestand vorher = BestandLesen(kartei);
        const Bytes sicherung = DateiLesen("WIEDERH.DDD");
        {
            // An export waits for its target card file; everything else for the open one.
            const std::string gesperrt =
                befehl.art == Schreibart::Export ? verzeichnis.Datei("ZIEL.KRT") : kartei.krt();
            WartendesKind halter([&] { new Kartensperre(gesperrt); });
            TKartei k = geoeffnet();
            try {
                befehl.ausfuehren(k, namen(Kartendatei{verzeichnis.Datei("ZIEL")}));
                ADD_FAILURE() << befehl.name << " lief trotz der Sperre";
            } catch (const DateiFehler& f) {
                EXPECT_EQ(f.Code(), Fehlercode::KarteiGesperrt)
                    << befehl.name << ": " << f.Meldung();
                EXPECT_NE(f.Meldung().find("von einem anderen Programm ge\u00E4ndert"),
                          std::string::npos);
                EXPECT_NE(f.Meldung().find("nichts ver\u00E4ndert"), std::string::npos);
            }
            EXPECT_EQ(BestandLesen(kartei), vorher) << befehl.name;
            EXPECT_EQ(DateiLesen("WIEDERH.DDD"), sicherung) << befehl.name;
            EXPECT_FALSE(DateiExistiert(verzeichnis.Datei("ZIEL.KRT"))) << befehl.name;
            EXPECT_EQ(halter.Freigeben().code, 0);
        }
        TKartei k = geoeffnet();
        EXPECT_NO_THROW(befehl.ausfuehren(k, namen(Kartendatei{verzeichnis.Datei("ZIEL")})))
            << befehl.name << " nach dem Ende des anderen Programms";
    }
}

// Erasing a card file that another program is writing waits for it, then gives up and leaves
// every file in place.
TEST_P(Sperre, LoeschenDerKarteiWartetAufDenSchreiber) {
    const Kartenbestand vorher = BestandLesen(kartei);
    {
        WartendesKind halter([&] { new Kartensperre(kartei.krt()); });
        try {
            KarteiLoeschen(namen(kartei));
            ADD_FAILURE() << "die Kartei wurde trotz der Sperre gelöscht";
        } catch (const DateiFehler& f) {
            EXPECT_EQ(f.Code(), Fehlercode::KarteiGesperrt) << f.Meldung();
        }
        EXPECT_EQ(BestandLesen(kartei), vorher);
    }
    KarteiLoeschen(namen(kartei));
    EXPECT_FALSE(DateiExistiert(kartei.krt()));
}

// While another program writes, single reads of the store go on (a card's entry and record); the
// search, the list, the ASCII export and the check take the shared lock and are refused
// rather than read a card file that is being replaced. Beside another reader they go on.
TEST_P(Sperre, LesenWartetAufDenSchreiberNichtAufLeser) {
    SperrwartezeitSetzen(std::chrono::milliseconds(0));
    {
        WartendesKind halter([&] { new Kartensperre(kartei.krt()); });
        TKartei k = geoeffnet();
        EXPECT_NO_THROW({
            k.TagLesen();
            k.KarteLesen(0);
            k.KarteLesen(k.TagWert);
        });
        EXPECT_THROW(AlleTreffer(k, Suchwort(Suchfeld::Autor, Suchbegriff)), DateiFehler);
        EXPECT_THROW(ListeLesen(namen(kartei), 1), DateiFehler);
        try {
            ExportiereAscii(k, verzeichnis.Datei("liste.asc"), '\t', false);
            ADD_FAILURE() << "Export neben einem Schreiber";
        } catch (const DateiFehler& f) {
            EXPECT_EQ(f.Code(), Fehlercode::KarteiGesperrt);
        }
        EXPECT_FALSE(DateiExistiert(verzeichnis.Datei("liste.asc")));
    }
    WartendesKind leser([&] { new Kartensperre(kartei.krt(), Kartensperre::Art::Lesen); });
    TKartei k = geoeffnet();
    EXPECT_NO_THROW({
        EXPECT_EQ(AlleTreffer(k, Suchwort(Suchfeld::Autor, Suchbegriff)).size(), 1u);
        EXPECT_EQ(ListeLesen(namen(kartei), 1).size(), 3u);
        ExportiereAscii(k, verzeichnis.Datei("liste.asc"), '\t', false);
        const Lesesperre sperre(namen(kartei));
        EXPECT_TRUE(KarteiPruefen(namen(kartei)).Ok());
    });
    // A writer waits for the reader and then gives up, having changed nothing.
    k.Karte = TKarte{};
    k.Karte.TextSetzen(Feld::MatchCode, "neu");
    EXPECT_THROW(k.KarteHinzufuegen(), DateiFehler);
}

// Scratch files beside the index are, while another program holds the lock, its work in
// progress: the open leaves them alone. Once that program has gone they are the remains of a
// crash and the next open removes them.
TEST_P(Sperre, FremdeErsetzungWirdNichtAngetastet) {
    const Kartenbestand vorher = BestandLesen(kartei);
    {
        WartendesKind halter([&] {
            new Kartensperre(kartei.krt());
            DateiSchreiben(kartei.idx() + ".neu", Indexsatz("halb", 0));
        });
        TKartei k = geoeffnet();
        EXPECT_NO_THROW(k.Vervollstaendigen());
        EXPECT_TRUE(DateiExistiert(kartei.idx() + ".neu"));
        EXPECT_EQ(BestandLesen(kartei), vorher);
    }
    TKartei k = geoeffnet();
    k.Vervollstaendigen();
    EXPECT_FALSE(DateiExistiert(kartei.idx() + ".neu"));
    EXPECT_EQ(BestandLesen(kartei), vorher);
}

// The store's operations call each other while they hold the lock, also under another name of
// the same card file (a relative one): no operation waits for its own program.
TEST_P(Sperre, IstImSelbenProgrammWiedereintrittsfaehig) {
    SperrwartezeitSetzen(std::chrono::milliseconds(0));
    const Kartensperre aussen(kartei.krt());
    EXPECT_TRUE(SperreGehalten(kartei.krt()));
    TKartei k;
    k.DateienSetzen(NamenAusDatendatei("KARTEI.KRT"));
    NeueKarteFuellen(k.Karte);
    EXPECT_NO_THROW(k.KarteHinzufuegen());
    EXPECT_NO_THROW(MarkierteKartenLoeschen(k));
    EXPECT_TRUE(SperreGehalten(kartei.krt()));
    EXPECT_FALSE(SperreGehalten("KARTEI.KRT"));  // served by the lock held under the full name
}

// A program that dies holding the lock releases it with its end.
TEST_P(Sperre, AbgestuerzterHalterGibtDieSperreFrei) {
    const Kindende ende = ImKindAusfuehren([&] {
        new Kartensperre(kartei.krt());
        ::raise(SIGKILL);
        return 0;
    });
    ASSERT_TRUE(ende.getoetet);
    EXPECT_TRUE(DateiExistiert(verzeichnis.Datei("KARTEI.LCK")));
    SperrwartezeitSetzen(std::chrono::milliseconds(0));
    TKartei k = geoeffnet();
    NeueKarteFuellen(k.Karte);
    EXPECT_NO_THROW(k.KarteHinzufuegen());
}

// Two programs that add cards and invert marks at the same time: every card of both arrives,
// and the card file stays sound.
TEST_P(Sperre, ZweiSchreiberVerschraenkenSichNicht) {
    SperrwartezeitSetzen(std::chrono::milliseconds(10000));
    constexpr int proProgramm = 150;
    const auto schreiben = [&](const std::string& praefix) {
        TKartei k = geoeffnet();
        for (int i = 0; i < proProgramm; ++i) {
            NeueKarteFuellen(k.Karte);
            k.Karte.TextSetzen(Feld::MatchCode, praefix + std::to_string(i));
            k.KarteHinzufuegen();
            if (i % 10 == 0) {
                AlleMarkierungenAendern(k, Massenmarkierung::AlleInvertieren);
            }
        }
    };
    NebenlaeufigesKind anderes([&] {
        schreiben("B");
        return 0;
    });
    schreiben("A");
    EXPECT_EQ(anderes.Warten().code, 0);
    const Pruefergebnis e = KarteiPruefen(namen(kartei));
    EXPECT_TRUE(e.Ok()) << (e.probleme.empty() ? "" : e.probleme.front());
    EXPECT_EQ(e.karten, 3 + 2 * proProgramm);
}

// Runs `arbeit` in a child as the user "nobody" (when the tests run as root) in the card file's
// folder with the folder mode `ordnermodus`; 77 when that cannot be arranged here.
Kindende AlsAndererBenutzer(const std::string& ordner, mode_t ordnermodus,
                            const std::function<int()>& arbeit) {
    const Kindende ende = ImKindAusfuehren([&] {
        ::chmod(ordner.c_str(), ordnermodus);
        if (::geteuid() != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) {
            return 77;
        }
        return arbeit();
    });
    ::chmod(ordner.c_str(), 0700);
    return ende;
}

// Another user's card file in a folder that everyone may write: a rename would replace its
// files regardless of their protection, so every writer refuses it before anything changes.
TEST_P(Sperre, FremdeGeschuetzteKarteiWirdNichtVeraendert) {
    const Kartenbestand vorher = BestandLesen(kartei);
    const Kindende ende = AlsAndererBenutzer(verzeichnis.Pfad(), 0777, [&] {
        SperrwartezeitSetzen(std::chrono::milliseconds(0));
        int abgelehnt = 0;
        for (const auto& schreiben : std::vector<std::function<void(TKartei&)>>{
                 [](TKartei& k) { KarteiKompaktieren(k.Dateien()); },
                 [](TKartei& k) { AktuelleKarteLoeschen(k); },
                 [](TKartei& k) { MarkierteKartenLoeschen(k); },
                 [](TKartei& k) { MatchCodeAendern(k, "Aaa"); }}) {
            TKartei k = geoeffnet();
            try {
                schreiben(k);
            } catch (const DateiFehler& f) {
                abgelehnt += f.Code() == Fehlercode::ZugriffVerweigert ? 1 : 0;
            }
        }
        return abgelehnt == 4 && !DateiExistiert("WIEDERH.DDD") ? 0 : 1;
    });
    if (ende.code == 77) {
        GTEST_SKIP() << "Kein anderer Benutzer verfügbar.";
    }
    EXPECT_FALSE(ende.getoetet);
    EXPECT_EQ(ende.code, 0);
    EXPECT_EQ(BestandLesen(kartei), vorher);
}

// A reader in a folder it may not write, beside the remains of an interrupted replacement, can
// neither complete it nor trust the files: it refuses with a clear message.
TEST_P(Sperre, LeserImGeschuetztenOrdnerLehntUnterbrocheneErsetzungAb) {
    DateiSchreiben(kartei.idx() + ".neu", Indexsatz("halb", 0));
    const Kindende ende = AlsAndererBenutzer(verzeichnis.Pfad(), 0755, [&] {
        SperrwartezeitSetzen(std::chrono::milliseconds(0));
        try {
            const Lesesperre sperre(namen(kartei));
            return 1;
        } catch (const DateiFehler& f) {
            return f.Code() == Fehlercode::KarteiBeschaedigt &&
                           f.Meldung().find("nicht beschrieben werden darf") != std::string::npos
                       ? 0
                       : 2;
        }
    });
    if (ende.code == 77) {
        GTEST_SKIP() << "Kein anderer Benutzer verfügbar.";
    }
    EXPECT_EQ(ende.code, 0);
    EXPECT_TRUE(DateiExistiert(kartei.idx() + ".neu"));
}

// In a folder where no lock file can be created (write-protected), reading works as before and
// writing fails with the access error of the file it concerns, without waiting for a lock.
TEST_P(Sperre, SchreibgeschuetzterOrdnerHaeltLesenNichtAuf) {
    const Kindende ende = ImKindAusfuehren([&] {
        if (::geteuid() == 0) {
            // Root may write anywhere; as "nobody" the folder is closed to it.
            ::chmod(verzeichnis.Pfad().c_str(), 0755);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                return 77;
            }
        } else {
            ::chmod(verzeichnis.Pfad().c_str(), 0555);
        }
        if (::access(verzeichnis.Pfad().c_str(), W_OK) == 0) {
            return 77;
        }
        SperrwartezeitSetzen(std::chrono::milliseconds(0));
        TKartei k = geoeffnet();
        k.Vervollstaendigen();
        k.TagLesen();
        k.KarteLesen(2);
        if (AlleTreffer(k, Suchwort(Suchfeld::Autor, Suchbegriff)).size() != 1 ||
            ListeLesen(namen(kartei), 1).size() != 3 || !KarteiPruefen(namen(kartei)).Ok()) {
            return 1;
        }
        try {
            AlleMarkierungenAendern(k, Massenmarkierung::AlleMarkieren);
            return 2;
        } catch (const DateiFehler& f) {
            if (f.Code() != Fehlercode::ZugriffVerweigert) {
                return 3;
            }
        }
        return DateiExistiert(verzeichnis.Datei("KARTEI.LCK")) ? 4 : 0;
    });
    ::chmod(verzeichnis.Pfad().c_str(), 0700);
    if (ende.code == 77) {
        GTEST_SKIP() << "Der Ordner lässt sich hier nicht schreibschützen.";
    }
    EXPECT_FALSE(ende.getoetet);
    EXPECT_EQ(ende.code, 0);
}

// Erasing a card file takes its lock file with it; an export that fails or is refused leaves no
// lock file beside nothing.
TEST_P(Sperre, SperrdateiVerschwindetMitDerKartei) {
    TKartei k = geoeffnet();
    AlleMarkierungenAendern(k, Massenmarkierung::AlleMarkieren);
    ASSERT_TRUE(DateiExistiert(verzeichnis.Datei("KARTEI.LCK")));
    KarteiLoeschen(namen(kartei));
    EXPECT_FALSE(DateiExistiert(kartei.krt()));
    EXPECT_FALSE(DateiExistiert(verzeichnis.Datei("KARTEI.LCK")));

    AusgangskarteiSchreiben(AusgangskarteiBauen(3), kartei);
    const Kartendatei ziel{verzeichnis.Datei("ZIEL")};
    Stoerung voll;
    voll.art = Dateioperation::Schreiben;
    voll.nummer = 1;
    voll.fehler = ENOSPC;
    Dateisystem::StoerungSetzen(voll);
    EXPECT_THROW(MarkierteKartenExportieren(k, namen(ziel)), DateiFehler);
    Dateisystem::StoerungAufheben();
    EXPECT_FALSE(DateiExistiert(ziel.krt()));
    EXPECT_FALSE(DateiExistiert(verzeichnis.Datei("ZIEL.LCK")));
}

INSTANTIATE_TEST_SUITE_P(, Sperre, AlleSperrverfahren(), SperrverfahrenName);

}  // namespace
}  // namespace folian::test
