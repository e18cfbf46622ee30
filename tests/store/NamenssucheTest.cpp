// SPDX-License-Identifier: GPL-3.0-or-later
// Card files, undo files and lists brought over from Windows in another case: names compared as
// Windows compares them, the one matching file found, two candidates refused, and a lower- or
// mixed-case card file run through every operation that reads or rewrites it, giving the same
// bytes as an upper-case one and no file of another case beside it.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "store/Dateisystem.h"
#include "store/Entfernen.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Kompaktierung.h"
#include "store/Kopieren.h"
#include "store/Namenssuche.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;
using test::Kartensatz;

// ----- Comparing names -----

struct Namensfall {
    const char* name;
    std::string a;
    std::string b;
    bool gleich;
};

void PrintTo(const Namensfall& f, std::ostream* os) {
    *os << f.name;
}

class NamenVergleichen : public ::testing::TestWithParam<Namensfall> {};

TEST_P(NamenVergleichen, WieWindowsSieVergleicht) {
    const auto& f = GetParam();
    EXPECT_EQ(NamenGleichOhneGrossschreibung(f.a, f.b), f.gleich);
    EXPECT_EQ(NamenGleichOhneGrossschreibung(f.b, f.a), f.gleich);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, NamenVergleichen,
    ::testing::Values(
        Namensfall{"Gleich", "ROMANE.KRT", "ROMANE.KRT", true},
        Namensfall{"KleinGegenGross", "romane.krt", "ROMANE.KRT", true},
        Namensfall{"GemischtGegenGross", "Romane.Krt", "ROMANE.KRT", true},
        Namensfall{"AndereEndung", "romane.krt", "ROMANE.IDX", false},
        Namensfall{"Laenger", "romane.krt", "ROMANE.KRT.neu", false},
        Namensfall{"UmlauteUtf8",
                   "b\xC3\xBC"
                   "cher.krt",
                   "B\xC3\x9C"
                   "CHER.KRT",
                   true},
        Namensfall{"AlleUmlauteUtf8", "\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\x84\xC3\x96\xC3\x9C", true},
        Namensfall{"UmlauteWindows1252",
                   "b\xFC"
                   "cher.krt",
                   "B\xDC"
                   "CHER.KRT",
                   true},
        Namensfall{"Utf8GegenWindows1252",
                   "b\xC3\xBC"
                   "cher.krt",
                   "B\xDC"
                   "CHER.KRT",
                   true},
        Namensfall{"UmlautGegenVokal",
                   "b\xC3\xBC"
                   "cher.krt",
                   "BUCHER.KRT", false},
        Namensfall{"SzBleibtSz",
                   "stra\xC3\x9F"
                   "e",
                   "STRASSE", false},
        Namensfall{"AkzenteNichtGefaltet", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", false},
        Namensfall{"ZiffernUndZeichen", "a-1_b.krt", "A-1_B.KRT", true},
        Namensfall{"KeineFaltungUeberAsciiHinaus", "[", "{", false}),
    [](const auto& info) { return info.param.name; });

// ----- Finding a name in a folder -----

class Namenssuche : public test::StoreTest {
  protected:
    void anlegen(const std::string& name) { test::DateiSchreiben(Pfad(name), Bytes{1}); }
    // The names in the working directory, sorted.
    std::vector<std::string> inhalt() const {
        auto namen = Dateisystem::Verzeichnisinhalt(verzeichnis.Pfad());
        EXPECT_TRUE(namen.has_value());
        std::sort(namen->begin(), namen->end());
        return *namen;
    }
};

TEST_F(Namenssuche, GenauerNameZuerstSonstDerEineInAndererSchreibung) {
    anlegen("ROMANE.KRT");
    anlegen("romane.idx");
    EXPECT_EQ(VorhandenerName(Pfad("ROMANE.KRT")), Pfad("ROMANE.KRT"));
    EXPECT_EQ(VorhandenerName(Pfad("romane.krt")), Pfad("ROMANE.KRT"));
    EXPECT_EQ(VorhandenerName(Pfad("ROMANE.IDX")), Pfad("romane.idx"));
    EXPECT_EQ(VorhandenerName(Pfad("ROMANE.TAG")), Pfad("ROMANE.TAG"));  // none: as given
    // Relative names stay relative.
    EXPECT_EQ(VorhandenerName("ROMANE.IDX"), "romane.idx");
    EXPECT_EQ(VorhandenerName("./Romane.Idx"), "./romane.idx");
    // A folder that cannot be read leaves the name as it is.
    EXPECT_EQ(VorhandenerName(Pfad("fehlt/ROMANE.KRT")), Pfad("fehlt/ROMANE.KRT"));
}

TEST_F(Namenssuche, GenauerNameGehtVorWeitereSchreibweisen) {
    anlegen("ROMANE.IDX");
    anlegen("romane.idx");
    anlegen("Romane.Idx");
    EXPECT_EQ(VorhandenerName(Pfad("ROMANE.IDX")), Pfad("ROMANE.IDX"));
    EXPECT_EQ(VorhandenerName(Pfad("romane.idx")), Pfad("romane.idx"));
    EXPECT_EQ(
        Namensvettern(Pfad("ROMANE.IDX")),
        (std::vector<std::string>{Pfad("ROMANE.IDX"), Pfad("Romane.Idx"), Pfad("romane.idx")}));
}

TEST_F(Namenssuche, ZweiKandidatenWerdenMitIhrenNamenAbgelehnt) {
    anlegen("romane.idx");
    anlegen("Romane.Idx");
    const DateiFehler f = test::FehlerVon([&] { VorhandenerName(Pfad("ROMANE.IDX")); });
    EXPECT_EQ(f.Code(), Fehlercode::UngueltigerDateiname);
    EXPECT_EQ(f.Datei(), Pfad("ROMANE.IDX"));
    EXPECT_NE(f.Erlaeuterung().find(Pfad("Romane.Idx") + " und " + Pfad("romane.idx")),
              std::string::npos)
        << f.Erlaeuterung();
    EXPECT_NE(f.Erlaeuterung().find("Groß- und Kleinschreibung"), std::string::npos);
    EXPECT_EQ(VorhandenerNameOderGegeben(Pfad("ROMANE.IDX")), Pfad("ROMANE.IDX"));
}

TEST_F(Namenssuche, UmlauteInBeidenKodierungenUndNamenOhneUtf8ImText) {
    anlegen(
        "B\xDC"
        "CHER.KRT");  // Windows-1252, as an old archive gives it
    EXPECT_EQ(VorhandenerName(Pfad("b\xC3\xBC"
                                   "cher.krt")),
              Pfad("B\xDC"
                   "CHER.KRT"));
    anlegen(
        "b\xC3\xBC"
        "cher.krt");
    const DateiFehler f = test::FehlerVon([&] {
        VorhandenerName(
            Pfad("B\xC3\x9C"
                 "CHER.KRT"));
    });
    // The Windows-1252 name is shown readably, as UTF-8.
    EXPECT_NE(f.Erlaeuterung().find("B\xC3\x9C"
                                    "CHER.KRT"),
              std::string::npos)
        << f.Erlaeuterung();
}

TEST_F(Namenssuche, KarteiAusDatendateiUndAusNeuemNamen) {
    anlegen("romane.krt");
    anlegen("romane.idx");
    anlegen("Romane.Tag");
    const Kartendateien erwartet{Pfad("romane.krt"), Pfad("romane.idx"), Pfad("Romane.Tag")};
    for (const char* gefragt : {"romane.krt", "ROMANE.KRT", "Romane.krt"}) {
        const Kartendateien d = NamenAusDatendatei(Pfad(gefragt));
        EXPECT_EQ(d.Datendatei, erwartet.Datendatei) << gefragt;
        EXPECT_EQ(d.Indexdatei, erwartet.Indexdatei) << gefragt;
        EXPECT_EQ(d.Tagdatei, erwartet.Tagdatei) << gefragt;
    }
    const Kartendateien neu = NamenAusNeuemNamen(Pfad("ROMANE"));
    EXPECT_EQ(neu.Datendatei, erwartet.Datendatei);
    EXPECT_EQ(neu.Indexdatei, erwartet.Indexdatei);
    EXPECT_EQ(neu.Tagdatei, erwartet.Tagdatei);

    // Names of files that are not there are formed as before.
    const Kartendateien leer = NamenAusNeuemNamen(Pfad("krimis"));
    EXPECT_EQ(leer.Datendatei, Pfad("krimis.KRT"));
    EXPECT_EQ(leer.Indexdatei, Pfad("krimis.IDX"));
    anlegen("krimis.krt");
    EXPECT_EQ(NamenAusDatendatei(Pfad("krimis.krt")).Indexdatei, Pfad("krimis.IDX"));
}

TEST_F(Namenssuche, ZweiIndexdateienEinerKarteiWerdenAbgelehntOderStehengelassen) {
    anlegen("romane.krt");
    anlegen("romane.idx");
    anlegen("ROMANE.IDX");
    anlegen("romane.tag");
    EXPECT_EQ(test::Fehlercode([&] { NamenAusDatendatei(Pfad("romane.krt")); }),
              Fehlercode::UngueltigerDateiname);
    const Kartendateien d = NamenAusDatendatei(Pfad("romane.krt"), Mehrdeutig::Stehenlassen);
    EXPECT_EQ(d.Indexdatei, Pfad("romane.IDX"));
    EXPECT_EQ(d.Tagdatei, Pfad("romane.tag"));
    const Namenspruefung p = DoppelteNamenPruefen(d);
    ASSERT_EQ(p.probleme.size(), 1u);
    EXPECT_EQ(p.probleme[0].rfind("Die Indexdatei gibt es mehrfach: Die Dateien " +
                                      Pfad("ROMANE.IDX") + " und " + Pfad("romane.idx"),
                                  0),
              0u)
        << p.probleme[0];
    EXPECT_TRUE(p.ungeklaert);

    // The card file asked for in upper case has its index exactly: usable, but still reported.
    anlegen("ROMANE.KRT");
    const Kartendateien gross = NamenAusDatendatei(Pfad("ROMANE.KRT"));
    EXPECT_EQ(gross.Indexdatei, Pfad("ROMANE.IDX"));
    const Namenspruefung q = DoppelteNamenPruefen(gross);
    EXPECT_EQ(q.probleme.size(), 2u);  // the data file and the index
    EXPECT_FALSE(q.ungeklaert);
    EXPECT_TRUE(DoppelteNamenPruefen(NamenAusNeuemNamen(Pfad("anders"))).probleme.empty());
}

// ----- A card file in lower or mixed case through every operation -----

Bytes satz(const std::string& mc, std::uint16_t markiert) {
    return Kartensatz(markiert, {{"MatchCode", mc}, {"Titel", "T-" + mc}}, 0x2A);
}

struct Schreibweise {
    const char* name;
    const char* krt;
    const char* idx;
    const char* tag;
    const char* gefragt;  // the data file as the user names it
};

void PrintTo(const Schreibweise& s, std::ostream* os) {
    *os << s.name;
}

// What the operations leave: the three files' bytes and the names in the folder.
struct Ergebnis {
    Bytes krt;
    Bytes idx;
    Bytes tag;
    std::vector<std::string> namen;
};

// Writes the card file under the names of `s`, with lower-case undo files from an earlier
// deletion, and runs open, paging, a new card, deletion, restore, deletion of marked cards,
// compaction, a copy into a new card file and the check over it.
Ergebnis ablauf(const test::Arbeitsverzeichnis& v, const Schreibweise& s) {
    const auto k = test::KarteiSchreiben(v.Datei("X"),
                                         {satz("b", 0), satz("a", 1), satz("weg", 0), satz("c", 0)},
                                         {{"a", 1}, {"b", 0}, {"c", 3}}, 2);
    std::filesystem::rename(k.krt(), v.Datei(s.krt));
    std::filesystem::rename(k.idx(), v.Datei(s.idx));
    std::filesystem::rename(k.tag(), v.Datei(s.tag));
    test::DateiSchreiben("wiederh.dft", test::Indexsatz("alt", 7));
    test::DateiSchreiben("wiederh.ddd", satz("alt", 0));

    TKartei kartei;
    kartei.DateienSetzen(NamenAusDatendatei(v.Datei(s.gefragt)));
    kartei.Vervollstaendigen();
    kartei.TagLesen();
    for (std::int32_t p = 0; p <= kartei.TagWert; ++p) {
        kartei.KarteLesen(p);
    }
    kartei.Karte = TKarte{};
    kartei.Karte.TextSetzen(Feld::MatchCode, "neu");
    kartei.KarteHinzufuegen();
    kartei.KarteSchreiben();
    EXPECT_TRUE(KarteWiederherstellen(kartei));  // the lower-case undo files from before
    kartei.Position = 0;
    EXPECT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    EXPECT_TRUE(KarteWiederherstellen(kartei));
    EXPECT_EQ(MarkierteKartenLoeschen(kartei), 1);
    const Kompaktierungsergebnis c = KarteiKompaktieren(kartei.Dateien());
    EXPECT_TRUE(c.umgeschrieben);
    // A new card file named like the open one in another case is the open one: refused.
    kartei.KarteLesen(0);
    EXPECT_EQ(AktuelleKarteExportieren(kartei, NamenAusNeuemNamen(v.Datei("ROMANE"))),
              Exportergebnis::ZielVorhanden);
    EXPECT_TRUE(KarteiPruefen(kartei.Dateien()).Ok());
    EXPECT_TRUE(DoppelteNamenPruefen(kartei.Dateien()).probleme.empty());

    Ergebnis e{test::DateiLesen(v.Datei(s.krt)), test::DateiLesen(v.Datei(s.idx)),
               test::DateiLesen(v.Datei(s.tag)), *Dateisystem::Verzeichnisinhalt(v.Pfad())};
    std::sort(e.namen.begin(), e.namen.end());
    return e;
}

class Schreibweisen : public ::testing::TestWithParam<Schreibweise> {};

TEST_P(Schreibweisen, KarteiWirdWieInGrossschreibungGeaendertUndBehaeltIhreNamen) {
    const Schreibweise gross{"Gross", "ROMANE.KRT", "ROMANE.IDX", "ROMANE.TAG", "ROMANE.KRT"};
    Ergebnis vorbild;
    {
        test::Arbeitsverzeichnis v;
        vorbild = ablauf(v, gross);
    }
    const Schreibweise& s = GetParam();
    test::Arbeitsverzeichnis v;
    const Ergebnis e = ablauf(v, s);
    EXPECT_EQ(e.krt, vorbild.krt);
    EXPECT_EQ(e.idx, vorbild.idx);
    EXPECT_EQ(e.tag, vorbild.tag);

    // The folder holds the card file under its own names, the lock beside it, the index list,
    // and nothing under a name that differs from another only in case.
    const std::string basis = std::string(s.krt).substr(0, 6);
    const std::set<std::string> erwartet{s.krt, s.idx, s.tag, basis + ".LCK", "vemo.idx"};
    EXPECT_EQ(std::set<std::string>(e.namen.begin(), e.namen.end()), erwartet);
    for (std::size_t i = 0; i < e.namen.size(); ++i) {
        for (std::size_t j = i + 1; j < e.namen.size(); ++j) {
            EXPECT_FALSE(NamenGleichOhneGrossschreibung(e.namen[i], e.namen[j]))
                << e.namen[i] << " / " << e.namen[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Schreibweisen,
                         ::testing::Values(Schreibweise{"Klein", "romane.krt", "romane.idx",
                                                        "romane.tag", "romane.krt"},
                                           Schreibweise{"KleinAlsGrossGenannt", "romane.krt",
                                                        "romane.idx", "romane.tag", "ROMANE.KRT"},
                                           Schreibweise{"Gemischt", "Romane.Krt", "Romane.Idx",
                                                        "Romane.Tag", "Romane.Krt"},
                                           Schreibweise{"JedeDateiAnders", "romane.KRT",
                                                        "ROMANE.idx", "Romane.Tag", "romane.krt"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Namenssuche, UndodateienInKleinschreibungWerdenNeuBeschriebenStattVerdoppelt) {
    const auto k =
        test::KarteiSchreiben(Pfad("X"), {satz("a", 0), satz("b", 0)}, {{"a", 0}, {"b", 1}}, 1);
    test::DateiSchreiben("wiederh.dft", test::Indexsatz("alt", 7));
    test::DateiSchreiben("Wiederh.Ddd", satz("alt", 0));
    EXPECT_TRUE(WiederherstellungVorhanden());
    Oeffnen(k);
    kartei.Position = 1;
    EXPECT_EQ(AktuelleKarteLoeschen(kartei), Loeschergebnis::Geloescht);
    EXPECT_EQ(test::DateiLesen("wiederh.dft"), test::Indexsatz("b", 1));
    EXPECT_EQ(test::DateiLesen("Wiederh.Ddd"), satz("b", 0));
    EXPECT_FALSE(test::DateiExistiert("WIEDERH.DFT"));
    EXPECT_FALSE(test::DateiExistiert("WIEDERH.DDD"));

    // A second undo file of one name in another case: which one holds the card is unclear.
    test::DateiSchreiben("wiederh.ddd", satz("anders", 0));
    const auto vorher = test::StandLesen(k);
    EXPECT_EQ(test::Fehlercode([&] { KarteWiederherstellen(kartei); }),
              Fehlercode::UngueltigerDateiname);
    EXPECT_EQ(test::StandLesen(k), vorher);
    kartei.Position = 0;
    EXPECT_EQ(test::Fehlercode([&] { AktuelleKarteLoeschen(kartei); }),
              Fehlercode::UngueltigerDateiname);
    EXPECT_EQ(test::StandLesen(k), vorher);
    EXPECT_EQ(test::DateiLesen("wiederh.dft"), test::Indexsatz("b", 1));
}

TEST_F(Namenssuche, KarteiInKleinschreibungWirdGanzGeloescht) {
    const auto k = test::EinfacheKartei(Pfad("X"), {"a"});
    std::filesystem::rename(k.krt(), Pfad("krimis.krt"));
    std::filesystem::rename(k.idx(), Pfad("krimis.idx"));
    std::filesystem::rename(k.tag(), Pfad("krimis.tag"));
    KarteiLoeschen(NamenAusDatendatei(Pfad("krimis.krt")));
    EXPECT_EQ(inhalt(), std::vector<std::string>{});
}

TEST(Sperrdateiname, FolgtDerGefundenenDatendatei) {
    test::Arbeitsverzeichnis v;
    test::DateiSchreiben(v.Datei("romane.krt"), Bytes{});
    EXPECT_EQ(Sperrdateiname(NamenAusDatendatei(v.Datei("ROMANE.KRT")).Datendatei),
              v.Datei("romane.LCK"));
}

// A card file whose index is written in another case than its data file: the repair of an
// interrupted replacement takes the data file's lock, the one every writer holds, and so leaves
// another program's work in progress alone.
TEST_F(Namenssuche, ReparaturNimmtDieSperreDerDatendateiAuchWennDerIndexAndersHeisst) {
    const auto k = test::EinfacheKartei(Pfad("X"), {"a", "b"});
    std::filesystem::rename(k.krt(), Pfad("romane.krt"));
    std::filesystem::rename(k.idx(), Pfad("ROMANE.IDX"));
    std::filesystem::rename(k.tag(), Pfad("Romane.Tag"));
    const Kartendateien d = NamenAusDatendatei(Pfad("romane.krt"));
    ASSERT_EQ(d.Indexdatei, Pfad("ROMANE.IDX"));
    const Bytes neu = test::Indexbytes({{"a", 0}});
    test::DateiSchreiben(Ersatzname(d.Indexdatei), neu);
    SperrwartezeitSetzen(std::chrono::milliseconds(0));
    {
        // Another program writing the card file holds the lock of its data file.
        const int fd =
            ::open(Sperrdateiname(d.Datendatei).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        EXPECT_FALSE(ErsetzungVervollstaendigen(d));
        EXPECT_EQ(test::DateiLesen(Ersatzname(d.Indexdatei)), neu);
        ::close(fd);
    }
    SperrwartezeitSetzen(std::chrono::milliseconds(2000));
    EXPECT_TRUE(ErsetzungVervollstaendigen(d));
    EXPECT_FALSE(test::DateiExistiert(Ersatzname(d.Indexdatei)));
}

// The compaction of a card file whose three names differ in case, killed before each of its
// file operations: the repair on the next use leaves the old or the new card file under the
// names it had, and nothing beside it (no data file in the case of the index, no scratch file).
TEST_F(Namenssuche, KompaktierungAbgebrochenHinterlaesstAlteOderNeueKarteiUnterIhrenNamen) {
    const auto k = test::KarteiSchreiben(Pfad("X"), {satz("weg", 0), satz("b", 0), satz("a", 1)},
                                         {{"a", 2}, {"b", 1}}, 1);
    const test::Karteistand alt = test::StandLesen(k);
    const auto herstellen = [&] {
        const auto vorher = Dateisystem::Verzeichnisinhalt(verzeichnis.Pfad());
        for (const auto& n : vorher.value()) {
            std::filesystem::remove(Pfad(n));
        }
        test::DateiSchreiben(Pfad("romane.krt"), alt.krt);
        test::DateiSchreiben(Pfad("ROMANE.idx"), alt.idx);
        test::DateiSchreiben(Pfad("Romane.Tag"), alt.tag);
    };
    const auto stand = [&] {
        return test::Stand(test::DateiLesen(Pfad("romane.krt")),
                           test::DateiLesen(Pfad("ROMANE.idx")),
                           test::DateiLesen(Pfad("Romane.Tag")));
    };
    herstellen();
    KarteiKompaktieren(NamenAusDatendatei(Pfad("ROMANE.KRT")));
    const test::Karteistand neu = stand();
    ASSERT_NE(neu.krt, alt.krt);
    const std::set<std::string> namen{"romane.krt", "ROMANE.idx", "Romane.Tag", "romane.LCK"};

    for (long n = 1;; ++n) {
        herstellen();
        const bool fertig = test::AbbruchVor(
            n, [&] { KarteiKompaktieren(NamenAusDatendatei(Pfad("ROMANE.KRT"))); });
        const Kartendateien d = NamenAusDatendatei(Pfad("romane.krt"));
        ErsetzungVervollstaendigen(d);
        const test::Karteistand s = stand();
        EXPECT_TRUE(s == test::Stand(alt.krt, alt.idx, alt.tag) || s == neu)
            << "Abbruch vor Operation " << n;
        const auto inhalt = Dateisystem::Verzeichnisinhalt(verzeichnis.Pfad());
        std::set<std::string> da(inhalt->begin(), inhalt->end());
        da.insert("romane.LCK");  // taken by the repair when the compaction died before
        EXPECT_EQ(da, namen) << "Abbruch vor Operation " << n;
        if (fertig || HasFailure()) {
            break;
        }
    }
}

}  // namespace
}  // namespace folian
