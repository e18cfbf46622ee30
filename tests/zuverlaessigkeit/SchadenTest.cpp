// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged card files through every reading command and the marking: each command either works
// sensibly or ends with a file error whose German message explains what is wrong; none crashes
// or hangs; reading changes no byte; and the marking, a change the user asked for, is refused on
// a damaged card file without writing anything.

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>

#include "cli/KarteiAusfuehren.h"
#include "output/AsciiExport.h"
#include "output/Listenzeilen.h"
#include "search/MarkierteKarte.h"
#include "search/Markierung.h"
#include "search/Suchlauf.h"
#include "store/DateiFehler.h"
#include "store/Kartenpruefung.h"
#include "tests/zuverlaessigkeit/Pruefstand.h"
#include "tests/zuverlaessigkeit/Schadensfaelle.h"
#include "tests/zuverlaessigkeit/Zaehler.h"

namespace folian::test {
namespace {

Kartendateien namen(const Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

// The bytes of the card file and of any scratch files beside it.
struct Dateistand {
    Kartenbestand kartei;
    Bytes indexErsatz;
    Bytes tagErsatz;
    bool ersatzDa = false;
    bool operator==(const Dateistand&) const = default;
};

void PrintTo(const Dateistand& s, std::ostream* os) {
    *os << "Daten " << s.kartei.krt.size() << " Bytes, Index " << s.kartei.idx.size()
        << " Bytes, Tag " << s.kartei.tag.size() << " Bytes" << (s.ersatzDa ? ", Ersatz" : "");
}

Dateistand standLesen(const Kartendatei& k) {
    return {BestandLesen(k), DateiLesen(k.idx() + ".neu"), DateiLesen(k.tag() + ".neu"),
            DateiExistiert(k.idx() + ".neu") || DateiExistiert(k.tag() + ".neu")};
}

class Beschaedigt : public ::testing::TestWithParam<Schadensfall> {
  protected:
    // Runs one command; returns "" when it worked, otherwise its message. Anything but a
    // DateiFehler, or a message that does not explain itself, fails the test.
    std::string befehl(const std::string& name, const std::function<void()>& ausfuehren) {
        ++befehle;
        try {
            ausfuehren();
        } catch (const DateiFehler& f) {
            static const std::set<int> bekannt{
                Fehlercode::DateiNichtGefunden, Fehlercode::LesenNachDateiende,
                Fehlercode::KarteiBeschaedigt, Fehlercode::ZugriffVerweigert};
            EXPECT_TRUE(bekannt.count(f.Code())) << name << ": Code " << f.Code();
            EXPECT_FALSE(f.Meldung().empty()) << name;
            meldungen << "  " << name << ": " << f.Meldung() << "\n";
            return f.Meldung();
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
            return e.what();
        }
        return {};
    }

    void anzeigen(TKartei& k) {
        // As the card window shows the card at `Position`.
        k.TagLesen();
        if (k.TagWert < k.Position) {
            k.Position -= 1;
            return;
        }
        k.KarteLesen(k.Position);
    }

    Arbeitsverzeichnis verzeichnis;
    Kartendatei kartei{verzeichnis.Datei("KAPUTT")};
    std::ostringstream meldungen;
    long befehle = 0;
};

TEST_P(Beschaedigt, JederBefehlMeldetVerstaendlichOderGelingt) {
    const Schadensfall& fall = GetParam();
    fall.schreiben(kartei);
    const Dateistand vorher = standLesen(kartei);
    TKartei k;
    k.DateienSetzen(namen(kartei));

    befehl("Öffnen", [&] {
        k.Position = 0;
        k.Vervollstaendigen();
        anzeigen(k);
    });
    const Dateistand geoeffnet = standLesen(kartei);
    if (fall.unterbrocheneErsetzung) {
        EXPECT_FALSE(geoeffnet.ersatzDa) << "die unterbrochene Ersetzung blieb liegen";
        EXPECT_TRUE(KarteiPruefen(namen(kartei)).Ok());
    } else {
        EXPECT_EQ(geoeffnet, vorher) << "das Öffnen hat die Kartei verändert";
    }

    befehl("Blättern", [&] {
        k.Position = 0;
        anzeigen(k);
        for (int i = 0; i < 4; ++i) {
            k.Position += 1;
            anzeigen(k);
        }
        k.Position = k.TagWert;  // the last card
        anzeigen(k);
        k.Position = k.TagWert - 1;
        anzeigen(k);
    });
    befehl("Nächste markierte", [&] {
        k.Position = 0;
        while (NaechsteMarkierte(k)) {
        }
    });
    befehl("Vorherige markierte", [&] {
        k.TagLesen();
        k.Position = k.TagWert;
        while (VorherigeMarkierte(k)) {
        }
    });
    befehl("Suche in der ganzen Karte",
           [&] { AlleTreffer(k, Suchwort(Suchfeld::GesamteKarte, "fontane")); });
    befehl("Suche nach MatchCode", [&] { AlleTreffer(k, Suchwort(Suchfeld::MatchCode, "i")); });
    befehl("Liste", [&] {
        for (int spalten = 1; spalten <= 5; ++spalten) {
            ListeLesen(namen(kartei), spalten);
        }
    });
    befehl("ASCII-Export",
           [&] { ExportiereAscii(k, verzeichnis.Datei("export.asc"), '\t', false); });

    std::ostringstream aus;
    std::ostringstream fehler;
    const int pruefung = cli::KarteiAusfuehren({"pruefen", kartei.krt()}, aus, fehler);
    ++befehle;
    const bool gesund = pruefung == 0;
    EXPECT_TRUE(pruefung == 0 || pruefung == 1 || pruefung == 3) << pruefung;
    EXPECT_FALSE(aus.str().empty() && fehler.str().empty());
    if (!gesund) {
        meldungen << "  kartei pruefen (" << pruefung << "): " << aus.str() << fehler.str();
    }
    EXPECT_EQ(standLesen(kartei), geoeffnet) << "ein lesender Befehl hat die Kartei verändert";

    // The changes the user asks for: on a damaged card file refused, with nothing written.
    for (const auto& [name, aendern] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"Alle markieren",
              [&] { AlleMarkierungenAendern(k, Massenmarkierung::AlleMarkieren); }},
             {"Nach Suchwort markieren", [&] {
                  NachSuchwortMarkieren(k, Suchwort(Suchfeld::GesamteKarte, "titel"),
                                        Markieraktionen::Invertieren);
              }}}) {
        const Dateistand davor = standLesen(kartei);
        const std::string meldung = befehl(name, aendern);
        if (gesund) {
            EXPECT_EQ(meldung, "") << name << " auf einer gesunden Kartei";
        } else {
            EXPECT_NE(meldung, "") << name << " hat eine beschädigte Kartei geändert";
            EXPECT_EQ(standLesen(kartei), davor)
                << name << " hat in die beschädigte Kartei geschrieben";
        }
    }

    std::cout << fall.name << " (" << fall.beschreibung << ")"
              << (gesund ? ": gesund\n" : ": beschädigt\n") << meldungen.str();
    Zaehlen("beschädigte Karteien", 1);
    Zaehlen("Befehle auf beschädigten Karteien", befehle);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Beschaedigt, ::testing::ValuesIn(Schadensfaelle()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace folian::test
