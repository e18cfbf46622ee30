// SPDX-License-Identifier: GPL-3.0-or-later
// The compaction of a card file: exactly the bytes the builder predicts (records in index order,
// entries with their MatchCode bytes and new numbers, the tag file untouched), a compact card file
// left alone, an emptied index, damaged card files and a held lock refused without change; and
// the repair on the next use for every state of scratch files and commit mark that the
// replacement of data file and index can leave behind.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "store/Dateisystem.h"
#include "store/Entfernen.h"
#include "store/Indexersetzung.h"
#include "store/Kartenpruefung.h"
#include "store/Kartensperre.h"
#include "store/Kompaktierung.h"
#include "store/Saetze.h"
#include "store/Stoerung.h"
#include "tests/store/Storehilfe.h"
#include "tests/testhilfe/Fremdprogramm.h"

namespace folian {
namespace {

using test::Bytes;
using test::Indexsatz;
using test::Karteistand;
using test::Kartensatz;
using test::Tagsatz;
using test::Verketten;

// A removed card's record: it must not survive the compaction.
Bytes entfernt(int i) {
    return Kartensatz(1, {{"MatchCode", "Entfernt " + std::to_string(i)}, {"Titel", "weg"}}, 0x66);
}

struct Probekarte {
    std::string matchCode;
    std::int32_t nummer;  // its record number before the compaction
    Bytes satz;
};

// Five cards whose records lie shuffled in a data file of eight, with removed cards' records in
// front of, between and behind them; every text is followed by remnants of longer texts, the
// index entries too, two cards share their MatchCode, two are marked, one has a remark.
std::vector<Probekarte> karten() {
    auto satz = [](const std::string& mc, std::uint16_t markiert, std::uint8_t fuell) {
        Bytes s = Kartensatz(markiert,
                             {{"MatchCode", mc},
                              {"Titel", "Titel von " + mc + " mit einem langen Rest"},
                              {"Autor", "Gr\xF6\xDF\x65, Hans"}},
                             fuell);
        test::TextEinsetzen(s, "Titel", mc);  // the long title's tail stays behind the short one
        return s;
    };
    std::vector<Probekarte> k{
        {"Apfel", 4, satz("Apfel", 0, 0x11)},         {"Birne", 0, satz("Birne", 1, 0x22)},
        {"Birne", 6, satz("Birne", 0, 0x33)},         {"Quitte", 2, satz("Quitte", 0, 0x44)},
        {"Zwetschge", 5, satz("Zwetschge", 1, 0x55)},
    };
    test::TextEinsetzen(k[3].satz, "Bemerkung", "zwei\r\nZeilen \x80");
    return k;
}

Karteistand quellstand(const std::vector<Probekarte>& k, std::int32_t datensaetze) {
    std::vector<Bytes> daten;
    for (std::int32_t d = 0; d < datensaetze; ++d) {
        daten.push_back(entfernt(d));
    }
    Bytes idx;
    for (const Probekarte& c : k) {
        daten[static_cast<std::size_t>(c.nummer)] = c.satz;
        const Bytes e = Indexsatz(c.matchCode, c.nummer, 0x77);
        idx.insert(idx.end(), e.begin(), e.end());
    }
    return test::Stand(Verketten(daten), idx, Tagsatz(static_cast<std::int32_t>(k.size()) - 1));
}

// What the compaction must write: record p is the card at position p, the entries keep their
// bytes (remnants behind the MatchCode too) with p as record number, the tag as it was.
Karteistand erwartet(const std::vector<Probekarte>& k) {
    std::vector<Bytes> daten;
    Bytes idx;
    for (std::size_t p = 0; p < k.size(); ++p) {
        daten.push_back(k[p].satz);
        const Bytes e = Indexsatz(k[p].matchCode, static_cast<std::int32_t>(p), 0x77);
        idx.insert(idx.end(), e.begin(), e.end());
    }
    return test::Stand(Verketten(daten), idx, Tagsatz(static_cast<std::int32_t>(k.size()) - 1));
}

class Kompaktierung : public test::StoreTest {
  protected:
    test::Kartendatei k{Pfad("KARTEI")};

    // What a compaction killed after its commit mark leaves: the old card file of 8 records
    // beside both scratch files and a complete mark. The new card file it stands for.
    Karteistand FestgeschriebenHinterlassen() {
        const auto c = karten();
        test::StandSchreiben(k, quellstand(c, 8));
        const Karteistand neu = erwartet(c);
        test::DateiSchreiben(Datenersatzname(k.idx()), neu.krt);
        test::DateiSchreiben(Ersatzname(k.idx()), neu.idx);
        const std::string text = "KARTEI.KRT\n";
        test::DateiSchreiben(Ersetzungsmarke(k.idx()), Bytes(text.begin(), text.end()));
        return neu;
    }
};

TEST_F(Kompaktierung, SchreibtDieKartenInIndexfolgeOhneEntfernteDatensaetze) {
    const auto c = karten();
    test::StandSchreiben(k, quellstand(c, 8));
    const Kompaktierungsergebnis e = KarteiKompaktieren(test::Namen(k));
    EXPECT_EQ(e.karten, 5);
    EXPECT_EQ(e.entfernt, 3);
    EXPECT_TRUE(e.umgeschrieben);
    const Karteistand jetzt = test::StandLesen(k);
    const Karteistand soll = erwartet(c);
    EXPECT_EQ(jetzt.krt, soll.krt);
    EXPECT_EQ(jetzt.idx, soll.idx);
    EXPECT_EQ(jetzt.tag, soll.tag);
    EXPECT_EQ(test::Probleme(k), "");
    for (const std::string& rest : {Datenersatzname(k.idx()), Ersatzname(k.idx()),
                                    Ersatzname(k.tag()), Ersetzungsmarke(k.idx())}) {
        EXPECT_FALSE(test::DateiExistiert(rest)) << rest;
    }
}

TEST_F(Kompaktierung, LaesstDieTagdateiUnberuehrt) {
    test::StandSchreiben(k, quellstand(karten(), 8));
    const auto vorher = Dateisystem::Kennung(k.tag());
    ASSERT_TRUE(vorher);
    KarteiKompaktieren(test::Namen(k));
    EXPECT_EQ(Dateisystem::Kennung(k.tag()), vorher);
}

// Every place of the holes: only in front, only behind, only between, and none with the records
// merely out of order.
TEST_F(Kompaktierung, JedeLageDerLueckenUndVertauschteNummern) {
    const struct {
        const char* name;
        std::vector<std::int32_t> nummern;
        std::int32_t datensaetze;
    } faelle[] = {
        {"Lücken vorn", {3, 4, 5, 6, 7}, 8},
        {"Lücken hinten", {0, 1, 2, 3, 4}, 9},
        {"Lücken dazwischen", {0, 2, 4, 6, 8}, 9},
        {"nur vertauscht", {4, 3, 2, 1, 0}, 5},
    };
    for (const auto& f : faelle) {
        auto c = karten();
        for (std::size_t i = 0; i < c.size(); ++i) {
            c[i].nummer = f.nummern[i];
        }
        test::StandSchreiben(k, quellstand(c, f.datensaetze));
        const Kompaktierungsergebnis e = KarteiKompaktieren(test::Namen(k));
        EXPECT_EQ(e.entfernt, f.datensaetze - 5) << f.name;
        EXPECT_TRUE(e.umgeschrieben) << f.name;
        EXPECT_EQ(test::StandLesen(k), erwartet(c)) << f.name;
    }
}

// Compact already: nothing is written, renamed or erased, the files stay the same files.
TEST_F(Kompaktierung, EineKompakteKarteiBleibtUnberuehrt) {
    auto c = karten();
    for (std::size_t i = 0; i < c.size(); ++i) {
        c[i].nummer = static_cast<std::int32_t>(i);
    }
    const Karteistand vorher = quellstand(c, 5);
    test::StandSchreiben(k, vorher);
    const auto krt = Dateisystem::Kennung(k.krt());
    const auto idx = Dateisystem::Kennung(k.idx());
    Dateisystem::ZaehlerZuruecksetzen();
    const Kompaktierungsergebnis e = KarteiKompaktieren(test::Namen(k));
    EXPECT_EQ(Dateisystem::Operationen(Dateioperation::Schreiben), 0);
    EXPECT_EQ(Dateisystem::Operationen(Dateioperation::Umbenennen), 0);
    EXPECT_EQ(Dateisystem::Operationen(Dateioperation::Loeschen), 0);
    EXPECT_FALSE(e.umgeschrieben);
    EXPECT_EQ(e.karten, 5);
    EXPECT_EQ(e.entfernt, 0);
    EXPECT_EQ(test::StandLesen(k), vorher);
    EXPECT_EQ(Dateisystem::Kennung(k.krt()), krt);
    EXPECT_EQ(Dateisystem::Kennung(k.idx()), idx);
}

// A card file whose records are in index order but that holds one record more behind them is
// not compact: the record behind goes.
TEST_F(Kompaktierung, EinSatzHinterDenKartenWirdEntfernt) {
    auto c = karten();
    for (std::size_t i = 0; i < c.size(); ++i) {
        c[i].nummer = static_cast<std::int32_t>(i);
    }
    test::StandSchreiben(k, quellstand(c, 6));
    const Kompaktierungsergebnis e = KarteiKompaktieren(test::Namen(k));
    EXPECT_TRUE(e.umgeschrieben);
    EXPECT_EQ(e.entfernt, 1);
    EXPECT_EQ(test::StandLesen(k), erwartet(c));
}

TEST_F(Kompaktierung, EinLeererIndexGibtEineLeereDatendatei) {
    test::StandSchreiben(k, test::Stand(Verketten({entfernt(0), entfernt(1)}), {}, Tagsatz(-1)));
    const Kompaktierungsergebnis e = KarteiKompaktieren(test::Namen(k));
    EXPECT_EQ(e.karten, 0);
    EXPECT_EQ(e.entfernt, 2);
    EXPECT_EQ(test::StandLesen(k), test::Stand({}, {}, Tagsatz(-1)));
    EXPECT_EQ(test::Probleme(k), "");
    // Empty and without records: compact, left alone.
    EXPECT_FALSE(KarteiKompaktieren(test::Namen(k)).umgeschrieben);
}

TEST_F(Kompaktierung, EineBeschaedigteKarteiWirdAbgelehntUndNichtVeraendert) {
    const auto c = karten();
    const Karteistand gut = quellstand(c, 8);
    auto eintraege = [&](std::vector<std::pair<std::string, std::int32_t>> e) {
        return test::Stand(gut.krt, test::Indexbytes(e), Tagsatz(static_cast<int>(e.size()) - 1));
    };
    const struct {
        const char* name;
        Karteistand stand;
    } faelle[] = {
        {"Tagwert zu groß", test::Stand(gut.krt, gut.idx, Tagsatz(5))},
        {"Tagdatei zu kurz", test::Stand(gut.krt, gut.idx, Bytes{4, 0})},
        {"Index mit halbem Eintrag",
         test::Stand(gut.krt, Verketten({gut.idx, Bytes(7, 0)}), Tagsatz(4))},
        {"Datensatz außerhalb", eintraege({{"Apfel", 4}, {"Birne", 8}})},
        {"Datensatz doppelt", eintraege({{"Apfel", 4}, {"Birne", 4}})},
        {"Reihenfolge verletzt", eintraege({{"Birne", 0}, {"Apfel", 4}})},
        {"MatchCode weicht ab", eintraege({{"Apfel", 0}})},
        {"Datendatei mit halbem Satz",
         test::Stand(Verketten({gut.krt, Bytes(10, 0)}), gut.idx, gut.tag)},
        {"Längenbyte zu groß",
         [&] {
             Karteistand s = gut;
             s.krt[4 * TKarte::Groesse + 53] = 81;  // Titel of the card "Apfel"
             return s;
         }()},
        {"Tagdatei fehlt",
         [&] {
             Karteistand s = gut;
             s.tagDa = false;
             s.tag.clear();
             return s;
         }()},
    };
    for (const auto& f : faelle) {
        test::StandSchreiben(k, f.stand);
        ASSERT_FALSE(KarteiPruefen(test::Namen(k)).Ok()) << f.name;
        const DateiFehler fehler = test::FehlerVon([&] { KarteiKompaktieren(test::Namen(k)); });
        EXPECT_EQ(fehler.Code(), Fehlercode::KarteiBeschaedigt) << f.name;
        EXPECT_NE(fehler.Meldung().find("kartei pruefen"), std::string::npos) << f.name;
        EXPECT_EQ(test::StandLesen(k), f.stand) << f.name;
        EXPECT_FALSE(test::DateiExistiert(Datenersatzname(k.idx()))) << f.name;
        EXPECT_FALSE(test::DateiExistiert(Ersetzungsmarke(k.idx()))) << f.name;
    }
}

TEST_F(Kompaktierung, OhneDateienDateiNichtGefunden) {
    EXPECT_EQ(test::Fehlercode([&] { KarteiKompaktieren(test::Namen(k)); }),
              Fehlercode::DateiNichtGefunden);
    EXPECT_FALSE(test::DateiExistiert(k.krt()));
}

TEST_F(Kompaktierung, WartetAufEinAnderesProgrammUndGibtDannAuf) {
    const Karteistand vorher = quellstand(karten(), 8);
    test::StandSchreiben(k, vorher);
    SperrwartezeitSetzen(std::chrono::milliseconds(50));
    {
        const test::FremdeSperre andere(k.krt(), false, false);
        const DateiFehler f = test::FehlerVon([&] { KarteiKompaktieren(test::Namen(k)); });
        EXPECT_EQ(f.Code(), Fehlercode::KarteiGesperrt) << f.Meldung();
        EXPECT_EQ(test::StandLesen(k), vorher);
    }
    SperrwartezeitSetzen(std::chrono::milliseconds(2000));
    EXPECT_TRUE(KarteiKompaktieren(test::Namen(k)).umgeschrieben);
}

// The data file may carry another extension than ".KRT": the scratch file is still named after
// the index, the commit mark names the data file itself.
TEST_F(Kompaktierung, DatendateiMitAndererEndung) {
    const auto c = karten();
    const Karteistand quelle = quellstand(c, 8);
    const Kartendateien d = NamenAusDatendatei(Pfad("buch.dat"));
    test::DateiSchreiben(d.Datendatei, quelle.krt);
    test::DateiSchreiben(d.Indexdatei, quelle.idx);
    test::DateiSchreiben(d.Tagdatei, quelle.tag);
    EXPECT_EQ(Datenersatzname(d.Indexdatei), Pfad("buch.KRT.neu"));
    EXPECT_EQ(KarteiKompaktieren(d).entfernt, 3);
    const Karteistand soll = erwartet(c);
    EXPECT_EQ(test::DateiLesen(d.Datendatei), soll.krt);
    EXPECT_EQ(test::DateiLesen(d.Indexdatei), soll.idx);
    EXPECT_FALSE(test::DateiExistiert(Pfad("buch.KRT")));
}

// A data file whose name does not give the index's name by the rule cannot be named by the
// commit mark: refused before anything is written.
TEST_F(Kompaktierung, IndexnameNichtAusDemDatennamenGebildet) {
    const Karteistand quelle = quellstand(karten(), 8);
    const Kartendateien d{Pfad("A.KRT"), Pfad("B.IDX"), Pfad("B.TAG")};
    test::DateiSchreiben(d.Datendatei, quelle.krt);
    test::DateiSchreiben(d.Indexdatei, quelle.idx);
    test::DateiSchreiben(d.Tagdatei, quelle.tag);
    EXPECT_EQ(test::Fehlercode([&] { KarteiKompaktieren(d); }), Fehlercode::UngueltigerDateiname);
    EXPECT_EQ(test::DateiLesen(d.Datendatei), quelle.krt);
    EXPECT_EQ(test::DateiLesen(d.Indexdatei), quelle.idx);
    EXPECT_FALSE(test::DateiExistiert(Pfad("B.KRT.neu")));
}

// ---------------------------------------------------------------------------------------------
// The repair on the next use, for each state that a crash during the replacement of data file
// and index can leave, and for those that it cannot leave.

enum class Ergebnis { Alt, Neu, Abgelehnt };

struct Reststand {
    const char* name;
    bool datenNeu;                     // the data file already is the new one (renamed)
    bool indexNeu;                     // the index already is the new one
    bool datenErsatz;                  // "<base>.KRT.neu" lies there (holding the new data file)
    bool indexErsatz;                  // "<index>.neu" lies there (holding the new index)
    std::optional<std::string> marke;  // the commit mark's text; none: no mark
    Ergebnis ergebnis;
};

void PrintTo(const Reststand& r, std::ostream* os) {
    *os << r.name;
}

class Reparatur : public Kompaktierung, public ::testing::WithParamInterface<Reststand> {};

TEST_P(Reparatur, LaesstDieAlteOderDieNeueKarteiOderLehntAb) {
    const Reststand& r = GetParam();
    const auto c = karten();
    const Karteistand alt = quellstand(c, 8);
    const Karteistand neu = erwartet(c);
    test::DateiSchreiben(k.krt(), r.datenNeu ? neu.krt : alt.krt);
    test::DateiSchreiben(k.idx(), r.indexNeu ? neu.idx : alt.idx);
    test::DateiSchreiben(k.tag(), alt.tag);
    const std::string datenErsatz = Pfad("KARTEI.KRT.neu");
    const std::string indexErsatz = Pfad("KARTEI.IDX.neu");
    const std::string marke = Pfad("KARTEI.neu.gilt");
    ASSERT_EQ(Datenersatzname(k.idx()), datenErsatz);
    ASSERT_EQ(Ersetzungsmarke(k.idx()), marke);
    if (r.datenErsatz) {
        test::DateiSchreiben(datenErsatz, neu.krt);
    }
    if (r.indexErsatz) {
        test::DateiSchreiben(indexErsatz, neu.idx);
    }
    if (r.marke) {
        test::DateiSchreiben(marke, Bytes(r.marke->begin(), r.marke->end()));
    }
    const Karteistand vorher = test::StandLesen(k);

    if (r.ergebnis == Ergebnis::Abgelehnt) {
        const DateiFehler f =
            test::FehlerVon([&] { ErsetzungVervollstaendigen(k.idx(), k.tag()); });
        EXPECT_EQ(f.Code(), Fehlercode::KarteiBeschaedigt) << f.Meldung();
        EXPECT_EQ(test::StandLesen(k), vorher);
        EXPECT_EQ(test::DateiExistiert(datenErsatz), r.datenErsatz);
        EXPECT_EQ(test::DateiExistiert(indexErsatz), r.indexErsatz);
        EXPECT_TRUE(test::DateiExistiert(marke));
        return;
    }
    EXPECT_TRUE(ErsetzungVervollstaendigen(k.idx(), k.tag()));
    EXPECT_EQ(test::StandLesen(k), r.ergebnis == Ergebnis::Neu ? neu : alt);
    for (const std::string& rest : {datenErsatz, indexErsatz, marke}) {
        EXPECT_FALSE(test::DateiExistiert(rest)) << rest;
    }
    EXPECT_EQ(test::Probleme(k), "");
    // Nothing left to do the next time.
    EXPECT_FALSE(ErsetzungVervollstaendigen(k.idx(), k.tag()));
}

INSTANTIATE_TEST_SUITE_P(
    Kompaktierung, Reparatur,
    ::testing::Values(
        // Before the point of no return: back to the old card file.
        Reststand{"NurNeueDatendatei", false, false, true, false, std::nullopt, Ergebnis::Alt},
        Reststand{"BeideErsatzdateien", false, false, true, true, std::nullopt, Ergebnis::Alt},
        Reststand{"MarkeLeer", false, false, true, true, "", Ergebnis::Alt},
        Reststand{"MarkeHalb", false, false, true, true, "KART", Ergebnis::Alt},
        Reststand{"MarkeOhneZeilenende", false, false, true, true, "KARTEI.KRT", Ergebnis::Alt},
        Reststand{"MarkeNulBytes", false, false, true, true, std::string(11, '\0'), Ergebnis::Alt},
        // Past it: forward to the new card file, whatever of step 3 was done.
        Reststand{"MarkeUndBeideErsatzdateien", false, false, true, true, "KARTEI.KRT\n",
                  Ergebnis::Neu},
        Reststand{"DatendateiErsetzt", true, false, false, true, "KARTEI.KRT\n", Ergebnis::Neu},
        Reststand{"BeideErsetzt", true, true, false, false, "KARTEI.KRT\n", Ergebnis::Neu},
        // A mark that names another file is no mark of this card file.
        Reststand{"MarkeNenntAndereDatei", false, false, true, true, "ANDERE.KRT\n", Ergebnis::Alt},
        Reststand{"MarkeNenntOrdner", false, false, true, true, "../KARTEI.KRT\n", Ergebnis::Alt},
        // States the protocol never leaves: no guessing, nothing changed.
        Reststand{"GueltigeMarkeOhneNeuenIndex", false, false, true, false, "KARTEI.KRT\n",
                  Ergebnis::Abgelehnt},
        Reststand{"UnvollstaendigeMarkeOhneNeueDatendatei", true, false, false, true, "KART",
                  Ergebnis::Abgelehnt}),
    [](const auto& info) { return std::string(info.param.name); });

// The repair itself killed or failing at each of its file operations: the next repair still
// reaches the same card file.
TEST_P(Reparatur, UnterbrocheneReparaturFuehrtZumSelbenErgebnis) {
    const Reststand& r = GetParam();
    if (r.ergebnis == Ergebnis::Abgelehnt) {
        return;
    }
    const auto c = karten();
    const Karteistand alt = quellstand(c, 8);
    const Karteistand neu = erwartet(c);
    const auto herstellen = [&] {
        test::DateiSchreiben(k.krt(), r.datenNeu ? neu.krt : alt.krt);
        test::DateiSchreiben(k.idx(), r.indexNeu ? neu.idx : alt.idx);
        test::DateiSchreiben(k.tag(), alt.tag);
        for (const std::string& rest :
             {Datenersatzname(k.idx()), Ersatzname(k.idx()), Ersetzungsmarke(k.idx())}) {
            std::remove(rest.c_str());
        }
        if (r.datenErsatz) {
            test::DateiSchreiben(Datenersatzname(k.idx()), neu.krt);
        }
        if (r.indexErsatz) {
            test::DateiSchreiben(Ersatzname(k.idx()), neu.idx);
        }
        if (r.marke) {
            test::DateiSchreiben(Ersetzungsmarke(k.idx()), Bytes(r.marke->begin(), r.marke->end()));
        }
    };
    const Karteistand soll = r.ergebnis == Ergebnis::Neu ? neu : alt;
    for (long n = 1;; ++n) {
        herstellen();
        const bool fertig =
            test::AbbruchVor(n, [&] { ErsetzungVervollstaendigen(k.idx(), k.tag()); });
        ErsetzungVervollstaendigen(k.idx(), k.tag());
        EXPECT_EQ(test::StandLesen(k), soll) << "Abbruch vor Operation " << n;
        EXPECT_FALSE(test::DateiExistiert(Ersetzungsmarke(k.idx()))) << n;

        herstellen();
        Dateisystem::StoerungSetzen(Stoerung{std::nullopt, n, EIO, false, 0});
        const int code = test::Fehlercode([&] { ErsetzungVervollstaendigen(k.idx(), k.tag()); });
        Dateisystem::StoerungAufheben();
        EXPECT_TRUE(code == 0 || code == Fehlercode::Geraetefehler) << n << ": " << code;
        ErsetzungVervollstaendigen(k.idx(), k.tag());
        EXPECT_EQ(test::StandLesen(k), soll) << "Störung bei Operation " << n;
        if (fertig || HasFailure()) {
            break;
        }
    }
}

// A mark that stands alone without anything it could refer to is removed.
TEST_F(Kompaktierung, UnvollstaendigeMarkeAlleinWirdEntfernt) {
    const Karteistand alt = quellstand(karten(), 8);
    test::StandSchreiben(k, alt);
    test::DateiSchreiben(Ersetzungsmarke(k.idx()), Bytes{'K', 'A'});
    EXPECT_TRUE(ErsetzungVervollstaendigen(k.idx(), k.tag()));
    EXPECT_FALSE(test::DateiExistiert(Ersetzungsmarke(k.idx())));
    EXPECT_EQ(test::StandLesen(k), alt);
}

// The replacement of index and tag keeps its own rules beside the new ones.
TEST_F(Kompaktierung, IndexUndTagErsetzungBleibtWieSieWar) {
    const Karteistand alt = quellstand(karten(), 8);
    test::StandSchreiben(k, alt);
    test::DateiSchreiben(Ersatzname(k.idx()), Indexsatz("Apfel", 4));
    test::DateiSchreiben(Ersatzname(k.tag()), Tagsatz(0));
    EXPECT_TRUE(ErsetzungVervollstaendigen(k.idx(), k.tag()));
    EXPECT_EQ(test::StandLesen(k), alt);
    EXPECT_FALSE(test::DateiExistiert(Ersatzname(k.tag())));

    // A tag scratch file that fits the index beside it is put in place; one that does not is
    // removed and the tag file stays.
    const auto eintraege = static_cast<std::int32_t>(alt.idx.size() / 55);
    test::DateiSchreiben(Ersatzname(k.tag()), Tagsatz(eintraege));
    EXPECT_TRUE(ErsetzungVervollstaendigen(k.idx(), k.tag()));
    EXPECT_EQ(test::StandLesen(k), alt);
    EXPECT_FALSE(test::DateiExistiert(Ersatzname(k.tag())));
    test::DateiSchreiben(Ersatzname(k.tag()), Tagsatz(eintraege - 1));
    test::DateiSchreiben(k.tag(), Tagsatz(7));
    EXPECT_TRUE(ErsetzungVervollstaendigen(k.idx(), k.tag()));
    EXPECT_EQ(test::DateiLesen(k.tag()), Tagsatz(eintraege - 1));
}

// While another program holds the lock, its scratch files are its work in progress.
TEST_F(Kompaktierung, ReparaturLaesstDieArbeitEinesAnderenProgrammsLiegen) {
    const auto c = karten();
    test::StandSchreiben(k, quellstand(c, 8));
    const Karteistand neu = erwartet(c);
    test::DateiSchreiben(Datenersatzname(k.idx()), neu.krt);
    test::DateiSchreiben(Ersatzname(k.idx()), neu.idx);
    SperrwartezeitSetzen(std::chrono::milliseconds(0));
    {
        const test::FremdeSperre andere(k.krt(), false, false);
        EXPECT_FALSE(ErsetzungVervollstaendigen(k.idx(), k.tag()));
        EXPECT_TRUE(test::DateiExistiert(Datenersatzname(k.idx())));
        EXPECT_TRUE(test::DateiExistiert(Ersatzname(k.idx())));
    }
    SperrwartezeitSetzen(std::chrono::milliseconds(2000));
}

// Erasing a card file resolves an interrupted compaction first, so that its scratch files and
// mark do not outlive it and later replace a new card file of the same name.
TEST_F(Kompaktierung, LoeschenDerKarteiNimmtDieResteMit) {
    const Karteistand neu = FestgeschriebenHinterlassen();
    KarteiLoeschen(test::Namen(k));
    for (const std::string& rest : {k.krt(), k.idx(), k.tag(), Datenersatzname(k.idx()),
                                    Ersatzname(k.idx()), Ersetzungsmarke(k.idx())}) {
        EXPECT_FALSE(test::DateiExistiert(rest)) << rest;
    }
}

// The change of a card in place after a compaction that a crash interrupted past its point of
// no return: the change lands in the new data file.
TEST_F(Kompaktierung, AenderungNachUnterbrochenerKompaktierungGehtNichtVerloren) {
    const Karteistand neu = FestgeschriebenHinterlassen();
    Oeffnen(k);
    kartei.Position = 3;
    kartei.KarteLesen(3);
    kartei.Karte.TextSetzen(Feld::Standort, "Keller");
    kartei.KarteSchreiben();
    ErsetzungVervollstaendigen(k.idx(), k.tag());
    Bytes soll = neu.krt;
    Bytes karte(soll.begin() + 3 * TKarte::Groesse, soll.begin() + 4 * TKarte::Groesse);
    test::TextEinsetzen(karte, "Standort", "Keller");
    std::copy(karte.begin(), karte.end(), soll.begin() + 3 * TKarte::Groesse);
    EXPECT_EQ(test::DateiLesen(k.krt()), soll);
    EXPECT_EQ(test::DateiLesen(k.idx()), neu.idx);
}

}  // namespace
}  // namespace folian
