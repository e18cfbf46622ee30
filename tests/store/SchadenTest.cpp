// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged card files and failing file access: every operation reports them with its code and a
// clear explanation, never crashes, and never writes into a card file it cannot trust.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "store/Entfernen.h"
#include "store/Kopieren.h"
#include "store/Stoerung.h"
#include "tests/store/Storehilfe.h"

namespace folian {
namespace {

using test::Bytes;
using test::Indexbytes;
using test::Kartensatz;
using test::Tagsatz;

Bytes satz(const std::string& mc, std::uint16_t markiert = 0) {
    return Kartensatz(markiert, {{"MatchCode", mc}});
}

// The operations that write into the open card file, each started the way its command starts
// it (the card at position 0 current, `Karte` holding a card).
struct Schreibvorgang {
    const char* name;
    std::function<void(TKartei&)> ausfuehren;
};

const std::vector<Schreibvorgang>& schreibvorgaenge() {
    static const std::vector<Schreibvorgang> v{
        {"KarteHinzufuegen", [](TKartei& k) { k.KarteHinzufuegen(); }},
        {"IndexEinfuegen", [](TKartei& k) { k.IndexEinfuegen(0, "neu", 2); }},
        {"AktuelleKarteLoeschen", [](TKartei& k) { AktuelleKarteLoeschen(k); }},
        {"MarkierteKartenLoeschen", [](TKartei& k) { MarkierteKartenLoeschen(k); }},
        {"KarteDuplizieren", [](TKartei& k) { KarteDuplizieren(k, "Kopie"); }},
        {"MatchCodeAendern", [](TKartei& k) { MatchCodeAendern(k, "Neu"); }},
        {"KarteWiederherstellen",
         [](TKartei& k) {
             test::DateiSchreiben("WIEDERH.DFT", test::Indexsatz("W", 0));
             test::DateiSchreiben("WIEDERH.DDD", satz("W"));
             KarteWiederherstellen(k);
         }},
    };
    return v;
}

void PrintTo(const Schreibvorgang& v, std::ostream* os) {
    *os << v.name;
}

// A damage to a card file of three cards ("a" 0, "b" 1, "c" 2, "b" marked) and what the
// refusal must say.
struct Schaden {
    const char* name;
    std::function<void(const test::Kartendatei&)> anrichten;
    std::string erlaeuterungEnthaelt;
};

const std::vector<Schaden>& schaeden() {
    static const std::vector<Schaden> v{
        {"TagwertZuKlein",
         [](const test::Kartendatei& k) { test::DateiSchreiben(k.tag(), Tagsatz(1)); },
         "Die Tagdatei nennt 2 Karten"},
        {"TagwertZuGross",
         [](const test::Kartendatei& k) { test::DateiSchreiben(k.tag(), Tagsatz(5)); },
         "Die Tagdatei nennt 6 Karten"},
        {"TagwertUnterMinusEins",
         [](const test::Kartendatei& k) { test::DateiSchreiben(k.tag(), Tagsatz(-7)); },
         "Die Tagdatei nennt den Tagwert -7"},
        {"IndexMitHalbemEintrag",
         [](const test::Kartendatei& k) {
             Bytes idx = test::DateiLesen(k.idx());
             idx.resize(idx.size() - 20);
             test::DateiSchreiben(k.idx(), idx);
         },
         "Bytes groß"},
        {"DatennummerHinterDerDatendatei",
         [](const test::Kartendatei& k) {
             test::DateiSchreiben(k.idx(), Indexbytes({{"a", 0}, {"b", 1}, {"c", 40}}));
         },
         "Datensatz 40"},
        {"NegativeDatennummer",
         [](const test::Kartendatei& k) {
             test::DateiSchreiben(k.idx(), Indexbytes({{"a", 0}, {"b", -3}, {"c", 2}}));
         },
         "-3"},
    };
    return v;
}

void PrintTo(const Schaden& s, std::ostream* os) {
    *os << s.name;
}

class BeschaedigteKartei
    : public test::StoreTest,
      public ::testing::WithParamInterface<std::tuple<Schreibvorgang, Schaden>> {};

TEST_P(BeschaedigteKartei, WirdMitErlaeuterungAbgelehntUndNichtVeraendert) {
    const auto& [vorgang, schaden] = GetParam();
    const auto k = test::KarteiSchreiben(Pfad("KAPUTT"), {satz("a"), satz("b", 1), satz("c")},
                                         {{"a", 0}, {"b", 1}, {"c", 2}}, 2);
    schaden.anrichten(k);
    const auto vorher = test::StandLesen(k);
    Oeffnen(k);
    kartei.Karte.Bytes()[0] = 0;
    kartei.Karte.TextSetzen(Feld::MatchCode, "neu");
    kartei.Position = 0;

    const DateiFehler f = test::FehlerVon([&] { vorgang.ausfuehren(kartei); });
    // A refused write is "Die Kartei ist beschädigt"; a card that cannot be read at all is the
    // read error with the card named.
    EXPECT_TRUE(f.Code() == Fehlercode::KarteiBeschaedigt ||
                f.Code() == Fehlercode::LesenNachDateiende)
        << f.Meldung();
    EXPECT_NE(f.Meldung().find(schaden.erlaeuterungEnthaelt), std::string::npos) << f.Meldung();
    EXPECT_EQ(test::StandLesen(k), vorher);
    EXPECT_FALSE(test::DateiExistiert(k.idx() + ".neu"));
    EXPECT_FALSE(test::DateiExistiert(k.tag() + ".neu"));
}

INSTANTIATE_TEST_SUITE_P(Faelle, BeschaedigteKartei,
                         ::testing::Combine(::testing::ValuesIn(schreibvorgaenge()),
                                            ::testing::ValuesIn(schaeden())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

class Lesefehler : public test::StoreTest {};

TEST_F(Lesefehler, MarkierterExportAusBeschaedigterKarteiSchreibtNichts) {
    const auto k = test::KarteiSchreiben(Pfad("KAPUTT"), {satz("a", 1), satz("b", 1)},
                                         {{"a", 0}, {"b", 7}}, 1);
    Oeffnen(k);
    const test::Kartendatei ziel{Pfad("ZIEL")};
    const auto f = test::FehlerVon([&] { MarkierteKartenExportieren(kartei, Namen(ziel)); });
    EXPECT_EQ(f.Code(), Fehlercode::LesenNachDateiende);
    EXPECT_NE(f.Erlaeuterung().find("Position 2 verweist auf Datensatz 7"), std::string::npos)
        << f.Meldung();
    EXPECT_FALSE(test::DateiExistiert(ziel.krt()));
    EXPECT_FALSE(test::DateiExistiert(ziel.idx()));
    EXPECT_FALSE(test::DateiExistiert(ziel.tag()));
    EXPECT_FALSE(test::DateiExistiert(ziel.idx() + ".neu"));
}

TEST_F(Lesefehler, SatzHinterDemDateiendeIstEofMitDerKarteInDerErlaeuterung) {
    const auto k =
        test::KarteiSchreiben(Pfad("EOF"), {satz("a"), satz("b")}, {{"a", 0}, {"b", 5}}, 1);
    Oeffnen(k);
    const auto f = test::FehlerVon([&] { kartei.KarteLesen(1); });
    EXPECT_EQ(f.Code(), Fehlercode::LesenNachDateiende);
    EXPECT_EQ(f.Meldung().rfind("Lesen nach Dateiende (EOF)", 0), 0u);
    EXPECT_NE(f.Erlaeuterung().find("Position 2 verweist auf Datensatz 5"), std::string::npos);
    EXPECT_EQ(f.Datei(), k.krt());
}

TEST_F(Lesefehler, AbgeschnittenerSatzUndEintragHinterDemIndexendeSindEof) {
    Bytes daten = test::Verketten({satz("a"), satz("b")});
    daten.resize(1500);
    const test::Kartendatei k{Pfad("HALB")};
    test::DateiSchreiben(k.krt(), daten);
    test::DateiSchreiben(k.idx(), Indexbytes({{"a", 0}, {"b", 1}}));
    test::DateiSchreiben(k.tag(), Tagsatz(1));
    Oeffnen(k);
    EXPECT_EQ(test::Fehlercode([&] { kartei.KarteLesen(1); }), Fehlercode::LesenNachDateiende);
    EXPECT_EQ(test::Fehlercode([&] { kartei.KarteLesen(2); }), Fehlercode::LesenNachDateiende);
    EXPECT_EQ(test::Fehlercode([&] { kartei.KarteLesen(-1); }), Fehlercode::LesenNachDateiende);
    test::DateiSchreiben(k.tag(), {1, 0});
    EXPECT_EQ(test::Fehlercode([&] { kartei.TagLesen(); }), Fehlercode::LesenNachDateiende);
}

TEST_F(Lesefehler, HoechsteDatennummerLaeuftNichtUeber) {
    const auto k = test::KarteiSchreiben(Pfad("MAX"), {satz("a")}, {{"a", INT32_MAX}}, 0);
    Oeffnen(k);
    EXPECT_EQ(test::Fehlercode([&] { kartei.NaechsteDatennummer(); }),
              Fehlercode::KarteiBeschaedigt);
    kartei.Karte.TextSetzen(Feld::MatchCode, "b");
    EXPECT_EQ(test::Fehlercode([&] { kartei.KarteHinzufuegen(); }), Fehlercode::KarteiBeschaedigt);
    EXPECT_EQ(test::DateiLesen(k.krt()), satz("a"));
}

// Missing files: the file error "Datei nicht gefunden", and nothing written before it. Before
// the tag file was read first, an add without tag file overwrote record 0.
class FehlendeTagdatei : public test::StoreTest,
                         public ::testing::WithParamInterface<Schreibvorgang> {};

TEST_P(FehlendeTagdatei, IstCode2UndAendertNichts) {
    const auto k = test::EinfacheKartei(Pfad("OHNETAG"), {"a", "b"});
    std::remove(k.tag().c_str());
    const auto vorher = test::StandLesen(k);
    Oeffnen(k);
    kartei.Karte.TextSetzen(Feld::MatchCode, "neu");
    kartei.Position = 0;
    const bool mitSicherung = std::string(GetParam().name) == "KarteWiederherstellen";
    const auto f = test::FehlerVon([&] { GetParam().ausfuehren(kartei); });
    EXPECT_EQ(f.Code(), Fehlercode::DateiNichtGefunden);
    EXPECT_EQ(f.Datei(), k.tag());
    EXPECT_EQ(f.Meldung().rfind("Datei nicht gefunden", 0), 0u);
    EXPECT_EQ(test::StandLesen(k), vorher);
    if (mitSicherung) {
        // The undo files are not used up by a restore that could not add the card.
        EXPECT_TRUE(test::DateiExistiert("WIEDERH.DFT"));
        EXPECT_TRUE(test::DateiExistiert("WIEDERH.DDD"));
    }
}

INSTANTIATE_TEST_SUITE_P(Vorgaenge, FehlendeTagdatei, ::testing::ValuesIn(schreibvorgaenge()),
                         [](const auto& info) { return info.param.name; });

class FehlendeDateien : public test::StoreTest {};

TEST_F(FehlendeDateien, BenannteKarteiOhneDateienMeldetFehlendeDateien) {
    const test::Kartendatei k{Pfad("NUR_NAME")};
    Oeffnen(k);
    EXPECT_FALSE(kartei.TagdateiVorhanden());
    EXPECT_EQ(test::Fehlercode([&] { kartei.TagLesen(); }), Fehlercode::DateiNichtGefunden);
    EXPECT_EQ(test::Fehlercode([&] { kartei.KarteLesen(0); }), Fehlercode::DateiNichtGefunden);
    EXPECT_EQ(test::Fehlercode([&] { AktuelleKarteLoeschen(kartei); }),
              Fehlercode::DateiNichtGefunden);
    EXPECT_FALSE(test::DateiExistiert(k.krt()));
    EXPECT_FALSE(test::DateiExistiert("WIEDERH.DFT"));
}

// Makes a file unwritable even for root (immutable attribute) where the file system allows it;
// elsewhere the file layer refuses the open as a read-only file would.
class Schreibschutz {
  public:
    explicit Schreibschutz(const std::string& name) : name_(name) {
        ::chmod(name.c_str(), 0444);
        if (schreibbar()) {
            setzen(true);
        }
        if (schreibbar()) {
            ersatz_ = true;
            Stoerung s;
            s.art = Dateioperation::Oeffnen;
            s.nummer = 1;
            s.fehler = EACCES;
            s.dauerhaft = true;
            Dateisystem::StoerungSetzen(s);
        }
    }
    ~Schreibschutz() {
        if (ersatz_) {
            Dateisystem::StoerungAufheben();
        }
        setzen(false);
        ::chmod(name_.c_str(), 0644);
    }

  private:
    bool schreibbar() const {
        const int fd = ::open(name_.c_str(), O_WRONLY);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        return false;
    }
    void setzen(bool an) {
        const int fd = ::open(name_.c_str(), O_RDONLY);
        if (fd < 0) {
            return;
        }
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = an ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    std::string name_;
    bool ersatz_ = false;
};

class Schreibfehler : public test::StoreTest {};

TEST_F(Schreibfehler, SchreibgeschuetzteDatendateiIstCode5UndBleibtWieSieWar) {
    const auto k = test::EinfacheKartei(Pfad("NURLESEN"), {"a", "b"});
    const auto vorher = test::StandLesen(k);
    Oeffnen(k);
    kartei.KarteLesen(0);
    kartei.Position = 0;
    {
        Schreibschutz schutz(k.krt());
        EXPECT_EQ(test::Fehlercode([&] { kartei.KarteSchreiben(); }),
                  Fehlercode::ZugriffVerweigert);
        kartei.Karte.TextSetzen(Feld::MatchCode, "c");
        EXPECT_EQ(test::Fehlercode([&] { kartei.KarteHinzufuegen(); }),
                  Fehlercode::ZugriffVerweigert);
    }
    EXPECT_EQ(test::StandLesen(k), vorher);
    EXPECT_FALSE(test::DateiExistiert(k.idx() + ".neu"));
}

TEST_F(Schreibfehler, VolleDatentraegerNimmtKeinenHalbenSatzAuf) {
    // A real limit on the file size: the new record fits only in part. The write fails with
    // "Kapazität des Datenträgers erschöpft" and the data file keeps its old size.
    const auto k = test::EinfacheKartei(Pfad("VOLL"), {"a", "b"});
    const auto vorher = test::StandLesen(k);
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze{};
        grenze.rlim_cur = grenze.rlim_max = vorher.krt.size() + 500;
        ::setrlimit(RLIMIT_FSIZE, &grenze);
        TKartei k2;
        k2.DateienSetzen(test::Namen(k));
        k2.Karte.TextSetzen(Feld::MatchCode, "c");
        int code = 0;
        try {
            k2.KarteHinzufuegen();
        } catch (const DateiFehler& f) {
            code = f.Code();
        }
        ::_exit(code == Fehlercode::DatentraegerVoll ? 0 : 1);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "kein Fehler 101";
    EXPECT_EQ(test::StandLesen(k), vorher);
    EXPECT_EQ(test::Probleme(k), "");
}

}  // namespace
}  // namespace folian
