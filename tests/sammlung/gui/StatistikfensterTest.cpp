// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics window: the counts and the value, the groups of each field with their chart,
// sorting, prices without a currency counted as DM when chosen (and remembered), the unreadable
// prices with their card shown, and a screen reader's view of the chart.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "sammlung/gui/Balkenbild.h"
#include "sammlung/gui/Statistikfenster.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

class StatistikfensterTest : public Fenstertest {
  protected:
    Kartendatei Sammlung() {
        const std::vector<std::map<std::string, std::string>> karten{
            {{"MatchCode", "A"}, {"Preis", "DM 9,00"}, {"Sachgebiet", "Roman"}, {"Jahr", "1989"}},
            {{"MatchCode", "B"},
             {"Preis", "19,90 \x80"},
             {"Sachgebiet", "Lyrik"},
             {"Jahr", "2001"}},
            {{"MatchCode", "C"}, {"Preis", "5,-"}, {"Sachgebiet", "roman"}, {"Jahr", "1985"}},
            {{"MatchCode", "D"}, {"Preis", "ca. 20"}, {"Sachgebiet", "\xC4sthetik"}},
        };
        std::vector<Bytes> saetze;
        std::vector<std::pair<std::string, std::int32_t>> index;
        for (std::size_t i = 0; i < karten.size(); ++i) {
            saetze.push_back(Kartensatz(i == 0 ? 1 : 0, karten[i]));
            index.emplace_back(karten[i].at("MatchCode"), static_cast<std::int32_t>(i));
        }
        return KarteiSchreiben(ort.Datei("WERT"), saetze, index, 3);
    }
    void FensterErwarten(std::function<void(Statistikfenster&)> schritt) {
        ui.ErwarteDialog(QStringLiteral("Statistikfenster"), [schritt](QDialog& d) {
            auto* f = dynamic_cast<Statistikfenster*>(&d);
            ASSERT_NE(f, nullptr);
            schritt(*f);
        });
    }
    static QStringList Spalte(QAbstractItemView& g, int spalte) {
        QStringList t;
        for (int z = 0; z < g.model()->rowCount(); ++z) {
            t << g.model()->index(z, spalte).data().toString();
        }
        return t;
    }
};

TEST_F(StatistikfensterTest, ZahlenWertGruppenUndBalken) {
    Oeffnen(Sammlung());
    FensterErwarten([](Statistikfenster& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Statistik und Wert"));
        // 4,60 € + 19,90 € + 5,00 €.
        EXPECT_TRUE(f.Zahlen->text().contains(QStringLiteral("Karten: 4    Markiert: 1")));
        EXPECT_TRUE(
            f.Zahlen->text().contains(QStringLiteral("Wert: 29,50 € aus 3 Preisen; 1 in "
                                                     "DM, zu 1,95583 DM je Euro "
                                                     "umgerechnet; 1 ohne Währung, als "
                                                     "Euro gezählt")));
        EXPECT_TRUE(f.Zahlen->text().contains(QStringLiteral("Unlesbare Preise: 1")));
        EXPECT_EQ(f.Gruppierung->currentText(), QStringLiteral("Sachgebiet"));
        QAbstractItemView& g = *f.Gruppengitter;
        EXPECT_EQ(Spalte(g, 0), (QStringList{"Roman", "Ästhetik", "Lyrik"}));
        EXPECT_EQ(Spalte(g, 1), (QStringList{"2", "1", "1"}));
        EXPECT_EQ(Spalte(g, 2), (QStringList{"9,60 €", "0,00 €", "19,90 €"}));
        ASSERT_EQ(f.Bild->Balken().size(), 3u);
        EXPECT_EQ(f.Bild->accessibleDescription(),
                  QStringLiteral("Roman: 2; Ästhetik: 1; Lyrik: 1"));
        // Sorted by value, the largest first.
        f.Gruppengitter->sortByColumn(2, Qt::DescendingOrder);
        EXPECT_EQ(Spalte(g, 0), (QStringList{"Lyrik", "Roman", "Ästhetik"}));
        f.Gruppierung->setCurrentText(QStringLiteral("Jahrzehnt"));
        f.Gruppengitter->sortByColumn(0, Qt::AscendingOrder);
        EXPECT_EQ(Spalte(g, 0), (QStringList{"1980er", "2000er", "(ohne Angabe)"}));
        EXPECT_EQ(f.Gruppengitter->model()->headerData(0, Qt::Horizontal).toString(),
                  QStringLiteral("Jahrzehnt"));
        f.Schliessen->click();
    });
    Waehlen("Statistik1");
}

TEST_F(StatistikfensterTest, PreiseOhneWaehrungAlsDmUndUnlesbarePreiseMitIhrerKarte) {
    Oeffnen(Sammlung());
    FensterErwarten([](Statistikfenster& f) {
        f.OhneWaehrung->setCurrentIndex(1);
        // 5 DM are 2,56 €.
        EXPECT_TRUE(f.Zahlen->text().contains(QStringLiteral("Wert: 27,06 €")));
        f.Reiter->setCurrentIndex(1);
        EXPECT_EQ(f.Reiter->tabText(1), QStringLiteral("&Unlesbare Preise (1)"));
        EXPECT_EQ(Spalte(*f.Unlesbargitter, 2), (QStringList{"ca. 20"}));
        EXPECT_TRUE(f.KarteZeigen->isEnabled());
        f.KarteZeigen->click();
    });
    Waehlen("Statistik1");
    EXPECT_EQ(Status(), QStringLiteral("4/4"));
    // The choice of DM is remembered.
    FensterErwarten([](Statistikfenster& f) {
        EXPECT_EQ(f.OhneWaehrung->currentText(), QStringLiteral("DM"));
        f.Schliessen->click();
    });
    Waehlen("Statistik1");
}

}  // namespace
}  // namespace folian::test
