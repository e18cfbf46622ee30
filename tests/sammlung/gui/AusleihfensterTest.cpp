// SPDX-License-Identifier: GPL-3.0-or-later
// The lending overview as a user works with it: both lists with the books overdue and long away
// marked, sorting, grouping by person, the chosen card shown, the reminder as a printout (a PDF
// file without a printer), the mail draft with German subject and text, the calendar file, the
// weeks remembered, and the quiet note of overdue books once a day when a card file is opened.

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QUrlQuery>
#include <QtTest/QTest>

#include "output/gui/Druckerwahl.h"
#include "sammlung/gui/Ausleihfenster.h"
#include "search/Ausleihe.h"
#include "tests/testhilfe/Pdftext.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

std::string datum(int tageVonHeute) {
    return DatumAlsText(TageSpaeter(HeutigesDatum(), tageVonHeute));
}

class AusleihfensterTest : public Fenstertest {
  protected:
    AusleihfensterTest() {
        Form().Fenster().Druckerwahl.NurPdfSetzen(true);
        Form().Fenster().Druckerwahl.PdfVerzeichnisSetzen(QString::fromStdString(ort.Pfad()));
    }
    // Index order A ... E; record numbers as positions.
    Kartendatei Leihkartei() {
        const std::vector<std::map<std::string, std::string>> karten{
            {{"MatchCode", "A"},
             {"Titel", "Anna Karenina"},
             {"Autor", "Tolstoi"},
             {"Verlan", "Otto"},
             {"Verlam", datum(-100)}},
            {{"MatchCode", "B"},
             {"Titel", "Buddenbrooks"},
             {"Autor", "Mann"},
             {"Gelvon", "Ida"},
             {"Rueck", datum(-3)}},
            {{"MatchCode", "C"}, {"Titel", "Candide"}, {"Verlan", "otto "}, {"Verlam", datum(-10)}},
            {{"MatchCode", "D"}, {"Titel", "Dracula"}, {"Gelvon", "Eva"}, {"Rueck", datum(20)}},
            {{"MatchCode", "E"},
             {"Titel", "Emil"},
             {"Verlan", "Bert <b@example.org>"},
             {"Verlam", datum(-1)}},
        };
        std::vector<Bytes> saetze;
        std::vector<std::pair<std::string, std::int32_t>> index;
        for (std::size_t i = 0; i < karten.size(); ++i) {
            saetze.push_back(Kartensatz(0, karten[i]));
            index.emplace_back(karten[i].at("MatchCode"), static_cast<std::int32_t>(i));
        }
        return KarteiSchreiben(ort.Datei("LEIH"), saetze, index, 4);
    }
    void FensterErwarten(std::function<void(Ausleihfenster&)> schritt) {
        ui.ErwarteDialog(QStringLiteral("Ausleihfenster"), [schritt](QDialog& d) {
            auto* f = dynamic_cast<Ausleihfenster*>(&d);
            ASSERT_NE(f, nullptr);
            schritt(*f);
        });
    }
    static QString Zelle(QAbstractItemView& g, int zeile, int spalte) {
        return g.model()->index(zeile, spalte).data().toString();
    }
    static QStringList Spalte(QAbstractItemView& g, int spalte) {
        QStringList t;
        for (int z = 0; z < g.model()->rowCount(); ++z) {
            t << Zelle(g, z, spalte);
        }
        return t;
    }
    static void ZeileWaehlen(QAbstractItemView& g, int zeile) {
        g.setCurrentIndex(g.model()->index(zeile, 0));
    }
};

TEST_F(AusleihfensterTest, ListenMitUeberfaelligUndLangeWegSortierbarUndKarteZeigen) {
    Oeffnen(Leihkartei());
    ui.Fertig();
    FensterErwarten([](Ausleihfenster& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ausleihen"));
        EXPECT_EQ(f.Reiter->tabText(0), QStringLiteral("&Verliehen (3)"));
        EXPECT_EQ(f.Reiter->tabText(1), QStringLiteral("&Geliehen (2)"));
        QAbstractItemView& v = *f.VerliehenGitter;
        // By date, the earliest first.
        EXPECT_EQ(Spalte(v, 0), (QStringList{"Anna Karenina", "Candide", "Emil"}));
        EXPECT_EQ(Zelle(v, 0, 4), QStringLiteral("lange weg, seit 14 Wochen"));
        EXPECT_EQ(Zelle(v, 1, 4), QStringLiteral("seit 10 Tage"));
        EXPECT_TRUE(v.model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(v.model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
        EXPECT_FALSE(v.model()->index(0, 4).data(Qt::DecorationRole).isNull());
        QAbstractItemView& g = *f.GeliehenGitter;
        EXPECT_EQ(Zelle(g, 0, 4), QStringLiteral("überfällig seit 3 Tagen"));
        EXPECT_EQ(Zelle(g, 1, 4), QStringLiteral("noch 20 Tage"));
        EXPECT_TRUE(g.model()->index(0, 2).data(Qt::FontRole).value<QFont>().bold());
        // A click on a header sorts by that column: the names in German order.
        f.VerliehenGitter->sortByColumn(2, Qt::AscendingOrder);
        EXPECT_EQ(Spalte(v, 2), (QStringList{"Bert <b@example.org>", "Otto", "otto "}));
        f.Reiter->setCurrentIndex(1);
        ZeileWaehlen(g, 1);
        EXPECT_TRUE(f.KarteZeigen->isEnabled());
        EXPECT_FALSE(f.Mahnbrief->isEnabled());
        QTest::keyClick(f.GeliehenGitter, Qt::Key_Return);
    });
    Waehlen("Ausleihen1");
    // Dracula is the card at index position 3.
    EXPECT_EQ(Status(), QStringLiteral("4/5"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Dracula"));
}

TEST_F(AusleihfensterTest, NachPersonGruppiertUndLangeWegNachDenGewaehltenWochen) {
    Oeffnen(Leihkartei());
    ui.Fertig();
    FensterErwarten([](Ausleihfenster& f) {
        f.NachPerson->setChecked(true);
        QAbstractItemView& v = *f.VerliehenGitter;
        // "Otto" and "otto " are one person, spelt as the first book has it.
        EXPECT_EQ(Spalte(v, 0), (QStringList{"Bert <b@example.org> – 1 Buch", "Emil",
                                             "Otto – 2 Bücher", "Anna Karenina", "Candide"}));
        EXPECT_EQ(f.VerliehenGitter->columnSpan(2, 0), 5);
        ZeileWaehlen(v, 2);
        EXPECT_FALSE(f.KarteZeigen->isEnabled());
        EXPECT_TRUE(f.Mahnbrief->isEnabled());
        EXPECT_EQ(f.AusgewaehltePerson(), std::optional<std::string>("Otto"));
        // Ten days are long away after one week.
        f.Wochen->setValue(1);
        EXPECT_EQ(Zelle(v, 4, 4), QStringLiteral("lange weg, seit 10 Tage"));
        f.Schliessen->click();
    });
    Waehlen("Ausleihen1");
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    // The weeks are remembered.
    FensterErwarten([](Ausleihfenster& f) {
        EXPECT_EQ(f.Wochen->value(), 1);
        f.Wochen->setValue(8);
        QTest::keyClick(f.VerliehenGitter, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    Waehlen("Ausleihen1");
}

TEST_F(AusleihfensterTest, ErinnerungAlsPdfUndEMailEntwurfAnDiePerson) {
    Oeffnen(Leihkartei());
    ui.Fertig();
    Druckerwahl& wahl = Form().Fenster().Druckerwahl;
    const QString pdf = wahl.NeuerPdfName();
    std::vector<QUrl> geoeffnet;
    FensterErwarten([&](Ausleihfenster& f) {
        f.AdresseOeffnen = [&](const QUrl& url) {
            geoeffnet.push_back(url);
            return true;
        };
        ZeileWaehlen(*f.VerliehenGitter, 0);
        f.Mail->click();
        ZeileWaehlen(*f.VerliehenGitter, 2);
        f.Mail->click();
        ZeileWaehlen(*f.VerliehenGitter, 0);
        ui.ErwarteHinweis(QStringLiteral("Es ist kein Drucker eingerichtet. Der Ausdruck wurde "
                                         "als PDF-Datei gespeichert:\r\r") +
                          pdf);
        f.Mahnbrief->click();
        // A mail program that cannot be started is said so.
        f.AdresseOeffnen = [](const QUrl&) { return false; };
        ui.ErwarteHinweis(
            QStringLiteral("Das E-Mail-Programm lie\u00DF sich nicht \u00F6ffnen. "
                           "Ist ein E-Mail-Programm eingerichtet?"));
        f.Mail->click();
        f.Schliessen->click();
    });
    Waehlen("Ausleihen1");
    ASSERT_EQ(geoeffnet.size(), 2u);
    // Both books lent to Otto (spelt "Otto" and "otto "); no address known.
    const QUrl& otto = geoeffnet[0];
    EXPECT_EQ(otto.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(otto.path(), QString());
    const QUrlQuery frage(otto);
    EXPECT_EQ(frage.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Erinnerung: geliehene Bücher"));
    EXPECT_EQ(frage.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Hallo Otto,\r\n\r\nich habe dir diese Bücher geliehen:\r\n\r\n"
                             "- Anna Karenina (Tolstoi), geliehen am %1\r\n"
                             "- Candide, geliehen am %2\r\n\r\n"
                             "Bitte gib sie mir bei Gelegenheit zurück.\r\n\r\nViele Grüße\r\n")
                  .arg(QString::fromStdString(datum(-100)), QString::fromStdString(datum(-10))));
    EXPECT_EQ(geoeffnet[1].path(), QStringLiteral("b@example.org"));
    EXPECT_TRUE(QUrlQuery(geoeffnet[1])
                    .queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded)
                    .startsWith(QStringLiteral("Hallo Bert,\r\n\r\nich habe dir dieses Buch")));
    if (!PdftotextDa()) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    const std::string text = PdfText(pdf.toStdString());
    for (const std::string& zeile :
         {std::string("Erinnerung: geliehene Bücher"), std::string("Hallo Otto,"),
          "- Anna Karenina (Tolstoi), geliehen am " + datum(-100),
          "- Candide, geliehen am " + datum(-10), std::string("Viele Grüße"),
          DatumAlsText(HeutigesDatum())}) {
        EXPECT_NE(text.find(zeile), std::string::npos) << zeile << "\n" << text;
    }
    EXPECT_EQ(text.find("Emil"), std::string::npos);
}

TEST_F(AusleihfensterTest, RueckgabetermineAlsKalenderdatei) {
    Oeffnen(Leihkartei());
    ui.Fertig();
    FensterErwarten([&](Ausleihfenster& f) {
        ui.ErwarteDateiSichern(Dateidialog::Kalenderexport, Pfad("termine"));
        ui.ErwarteHinweis(QStringLiteral("2 Rückgabetermine wurden in der Datei\r\r%1\r\r"
                                         "gespeichert.")
                              .arg(Pfad("termine.ics")));
        f.Kalender->click();
        ui.ErwarteDateiSichern(Dateidialog::Kalenderexport, std::nullopt);
        f.Kalender->click();
        f.Schliessen->click();
    });
    Waehlen("Ausleihen1");
    const std::string kalender = TextLesen(ort.Datei("termine.ics"));
    EXPECT_NE(kalender.find("SUMMARY:Rückgabe: Buddenbrooks an Ida\r\n"), std::string::npos);
    EXPECT_NE(kalender.find("SUMMARY:Rückgabe: Dracula an Eva\r\n"), std::string::npos);
}

TEST_F(AusleihfensterTest, UeberfaelligeBeimOeffnenEinmalAmTagInDerStatuszeile) {
    const Kartendatei datei = Leihkartei();
    Oeffnen(datei);
    const QString hinweis =
        QStringLiteral("1 geliehenes Buch ist überfällig (Suchen > Ausleihübersicht, F7).");
    EXPECT_EQ(Form().Label1->text(), hinweis);
    // The same day again: nothing is said, nothing is read.
    Form().Label1->setText(QStringLiteral("Bereit."));
    Oeffnen(datei);
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Bereit."));
    // Another card file has a day of its own; one without overdue books says nothing.
    Oeffnen(FuenfKarten());
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Bereit."));
}

TEST_F(AusleihfensterTest, OhneDateiNurDieMeldung) {
    ui.ErwarteHinweis(
        QStringLiteral("Achtung!\r\rEs befindet sich noch keine Datei im Speicher. "
                       "Bitte neu anlegen oder eine vorhandene Datei öffnen."));
    Waehlen("Ausleihen1");
}

}  // namespace
}  // namespace folian::test
