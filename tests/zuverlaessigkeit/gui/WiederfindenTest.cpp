// SPDX-License-Identifier: GPL-3.0-or-later
// The card window writes the form only into the card it shows, whatever another program has done
// to the card file since the window read that card: added a card in front of it, removed cards,
// removed the card itself, compacted the card file, or changed the card. The card file holds two
// cards of the MatchCode "B", so the MatchCode alone cannot tell them apart. Each change is made
// by a second process; then the window's save (F2), "Markiere Karte" (Strg+M) or "Karte nicht
// markieren" (Strg+K) must change that card and nothing else, with the status naming its place
// now, or refuse with a message and change nothing.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "store/Entfernen.h"
#include "store/Kompaktierung.h"
#include "store/TKartei.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "tests/zuverlaessigkeit/Kindprozess.h"

namespace folian::test {
namespace {

enum class Befehl { Sichern, Markieren, NichtMarkieren };

struct Zweitaenderung {
    const char* name;
    int angezeigt;  // the place the window shows (1 … 3): 3 "zweite B", 2 "erste B"
    std::function<void(TKartei&)> aendern;
    bool wiederzufinden;  // false: the card is gone, the command refuses
    const char* status;   // Label21 afterwards
};

void PrintTo(const Zweitaenderung& fall, std::ostream* os) {
    *os << fall.name;
}

void hinzufuegen(TKartei& k, const std::string& matchCode, const std::string& titel) {
    k.Karte = TKarte{};
    k.Karte.TextSetzen(Feld::MatchCode, matchCode);
    k.Karte.TextSetzen(Feld::Titel, titel);
    k.KarteHinzufuegen();
}

void loeschen(TKartei& k, std::int32_t position) {
    k.Position = position;
    AktuelleKarteLoeschen(k);
}

const std::vector<Zweitaenderung>& Faelle() {
    static const std::vector<Zweitaenderung> faelle{
        {"AAdavor", 3, [](TKartei& k) { hinzufuegen(k, "AA", "aa"); }, true, "4/4"},
        {"ZweiDavor", 3,
         [](TKartei& k) {
             hinzufuegen(k, "AA", "aa");
             hinzufuegen(k, "B", "dritte B");  // behind both B: at place 5
             hinzufuegen(k, "0", "null");
         },
         true, "5/6"},
        {"DavorGeloescht", 3, [](TKartei& k) { loeschen(k, 0); }, true, "2/2"},
        {"SelbstGeloescht", 3, [](TKartei& k) { loeschen(k, 2); }, false, ""},
        {"KompaktiertZweite", 3,
         [](TKartei& k) {
             loeschen(k, 0);
             KarteiKompaktieren(k.Dateien());
         },
         true, "2/2"},
        {"KompaktiertErste", 2,
         [](TKartei& k) {
             loeschen(k, 0);
             KarteiKompaktieren(k.Dateien());
         },
         true, "1/2"},
        {"KarteGeaendertUndAAdavor", 3,
         [](TKartei& k) {
             k.KarteLesen(2);
             k.Position = 2;
             k.Karte.TextSetzen(Feld::Autor, "Autor neu");
             k.Karte.MarkiertSetzen(1);
             k.KarteSchreiben();
             hinzufuegen(k, "AA", "aa");
         },
         true, "4/4"},
    };
    return faelle;
}

// A card as the test compares it: Titel, Autor and mark.
struct Karteninhalt {
    std::string titel;
    std::string autor;
    int markiert = 0;
    bool operator==(const Karteninhalt&) const = default;
};

void PrintTo(const Karteninhalt& k, std::ostream* os) {
    *os << "{" << k.titel << ", " << k.autor << ", " << k.markiert << "}";
}

class Wiederfinden : public Fenstertest,
                     public ::testing::WithParamInterface<std::tuple<Zweitaenderung, Befehl>> {
  protected:
    // Every card in index order, read by a store of its own.
    std::vector<Karteninhalt> karten() const {
        TKartei k;
        k.DateienSetzen(kartei.Dateien());
        k.TagLesen();
        std::vector<Karteninhalt> ergebnis;
        for (std::int32_t i = 0; i <= k.TagWert; ++i) {
            k.KarteLesen(i);
            ergebnis.push_back({std::string(k.Karte.Text(Feld::Titel)),
                                std::string(k.Karte.Text(Feld::Autor)), k.Karte.Markiert()});
        }
        return ergebnis;
    }
};

TEST_P(Wiederfinden, FensterSchreibtNurInDieAngezeigteKarte) {
    const auto& [fall, befehl] = GetParam();
    const Kartendatei datei =
        KarteiSchreiben("GLEICH",
                        {Kartensatz(0, {{"MatchCode", "A"}, {"Titel", "ta"}}),
                         Kartensatz(1, {{"MatchCode", "B"}, {"Titel", "erste B"}}),
                         Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "zweite B"}})},
                        {{"A", 0}, {"B", 1}, {"B", 2}}, 2);
    Oeffnen(datei);
    for (int i = 1; i < fall.angezeigt; ++i) {
        Klicken(9);
    }
    ASSERT_EQ(Status(), QStringLiteral("%1/3").arg(fall.angezeigt));
    const std::string titel = Edit(2).text().toStdString();
    if (befehl == Befehl::Sichern) {
        Tippen(Edit(2), QStringLiteral(" edit"));
    }
    const QStringList getippt = Formular();
    const bool markiertVorher = Form().CheckBox1->isChecked();

    const Kindende anderesProgramm = ImKindAusfuehren([&] {
        TKartei k;
        k.DateienSetzen(kartei.Dateien());
        fall.aendern(k);
        return 0;
    });
    ASSERT_EQ(anderesProgramm.code, 0);
    const std::vector<Karteninhalt> vorher = karten();

    std::vector<Karteninhalt> erwartet = vorher;
    const char* nichtGeschehen = "";
    switch (befehl) {
        case Befehl::Sichern:
            nichtGeschehen = "Die Karte wird nicht gesichert.";
            break;
        case Befehl::Markieren:
            nichtGeschehen = "Die Karte wird nicht markiert.";
            break;
        case Befehl::NichtMarkieren:
            nichtGeschehen = "Die Markierung bleibt.";
            break;
    }
    if (fall.wiederzufinden) {
        int gefunden = 0;
        for (Karteninhalt& k : erwartet) {
            if (k.titel != titel) {
                continue;
            }
            ++gefunden;
            if (befehl == Befehl::Sichern) {
                k.titel += " edit";
            } else {
                k.markiert = befehl == Befehl::Markieren ? 1 : 0;
            }
        }
        ASSERT_EQ(gefunden, 1);
    } else {
        ui.ErwarteHinweis(QStringLiteral("Achtung!\r\rDie angezeigte Karte \"B\" ist in der "
                                         "Kartei nicht mehr zu finden; ein anderes Programm hat "
                                         "sie gelöscht oder die Kartei umgebaut. ") +
                          QString::fromUtf8(nichtGeschehen) +
                          QStringLiteral(" Ihre Eingaben bleiben im Formular stehen."));
    }

    Edit(2).setFocus();
    switch (befehl) {
        case Befehl::Sichern:
            Taste(Edit(2), Qt::Key_S, Qt::ControlModifier);
            break;
        case Befehl::Markieren:
            Taste(Edit(2), Qt::Key_M, Qt::ControlModifier);
            break;
        case Befehl::NichtMarkieren:
            Taste(Edit(2), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
            break;
    }
    EXPECT_TRUE(ui.AllesErledigt());
    EXPECT_EQ(karten(), erwartet);
    EXPECT_EQ(Formular(), getippt);
    if (fall.wiederzufinden) {
        EXPECT_EQ(Status(), QString::fromUtf8(fall.status));
        EXPECT_EQ(Form().CheckBox1->isChecked(),
                  befehl == Befehl::Sichern ? markiertVorher : befehl == Befehl::Markieren);
        EXPECT_EQ(Form().SicherungFreigegeben(), false);
    } else {
        EXPECT_EQ(Status(), QStringLiteral("%1/3").arg(fall.angezeigt));
        EXPECT_EQ(Form().CheckBox1->isChecked(), markiertVorher);
        EXPECT_EQ(Form().SicherungFreigegeben(), befehl == Befehl::Sichern);
    }
    EXPECT_FALSE(ui.SanduhrAktiv());
}

// A second save and mark after the card has been found again at its new place go into the same
// card, also when the other program keeps shifting the index.
TEST_F(Fenstertest, WiedergefundeneKarteBleibtDieAngezeigte) {
    const Kartendatei datei =
        KarteiSchreiben("GLEICH",
                        {Kartensatz(0, {{"MatchCode", "A"}, {"Titel", "ta"}}),
                         Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "erste B"}}),
                         Kartensatz(0, {{"MatchCode", "B"}, {"Titel", "zweite B"}})},
                        {{"A", 0}, {"B", 1}, {"B", 2}}, 2);
    Oeffnen(datei);
    Klicken(10);
    const auto anderesProgramm = [&](const std::string& matchCode) {
        ASSERT_EQ(ImKindAusfuehren([&] {
                      TKartei k;
                      k.DateienSetzen(kartei.Dateien());
                      hinzufuegen(k, matchCode, matchCode);
                      return 0;
                  }).code,
                  0);
    };
    Tippen(Edit(2), QStringLiteral(" edit"));
    anderesProgramm("AA");
    Klicken(3);
    EXPECT_EQ(Status(), QStringLiteral("4/4"));
    Tippen(Edit(2), QStringLiteral("!"));
    anderesProgramm("AB");
    Waehlen("Editierungsichern1");
    anderesProgramm("AC");
    Waehlen("MarkiereKarte1");
    EXPECT_EQ(Status(), QStringLiteral("6/6"));
    TKartei k;
    k.DateienSetzen(kartei.Dateien());
    k.KarteLesen(4);
    EXPECT_EQ(k.Karte.Text(Feld::Titel), "erste B");
    EXPECT_EQ(k.Karte.Markiert(), 0);
    k.KarteLesen(5);
    EXPECT_EQ(k.Karte.Text(Feld::Titel), "zweite B edit!");
    EXPECT_EQ(k.Karte.Markiert(), 1);
}

std::string fallname(const ::testing::TestParamInfo<std::tuple<Zweitaenderung, Befehl>>& info) {
    static const char* befehle[] = {"Sichern", "Markieren", "NichtMarkieren"};
    return std::string(std::get<0>(info.param).name) + "_" +
           befehle[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(ZweitesProgramm, Wiederfinden,
                         ::testing::Combine(::testing::ValuesIn(Faelle()),
                                            ::testing::Values(Befehl::Sichern, Befehl::Markieren,
                                                              Befehl::NichtMarkieren)),
                         fallname);

}  // namespace
}  // namespace folian::test
