// SPDX-License-Identifier: GPL-3.0-or-later
// The list command and the list window: the header and fields of every column set, the chosen
// row becoming the current card, what a second showing, no selection, a row of a larger card
// file and the close box hand back, and card files longer than 32767 cards.

#include <QAccessible>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest/QTest>
#include <array>
#include <string>
#include <vector>

#include "output/gui/TBtnBottomDlg5.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

const QString KeineDatei = QString::fromUtf8(Meldung::KeineDatei);

class ListenfensterTest : public Fenstertest {
  protected:
    TBtnBottomDlg5& Liste() { return Form().Fenster().BtnBottomDlg5; }

    // The next showing of the list window; `schritt` gets it and closes it.
    void ListeErwarten(std::function<void(TBtnBottomDlg5&)> schritt) {
        ui.ErwarteDialog(QStringLiteral("BtnBottomDlg5"),
                         [schritt = std::move(schritt)](QDialog& d) {
                             auto* liste = dynamic_cast<TBtnBottomDlg5*>(&d);
                             ASSERT_NE(liste, nullptr);
                             schritt(*liste);
                         });
    }
    // Clicks the cell at grid row `zeile` (row 0 is the header row) and column `spalte`.
    static void ZelleKlicken(TBtnBottomDlg5& liste, int zeile, int spalte) {
        QTableView& gitter = *liste.StringGrid1;
        const QModelIndex zelle = gitter.model()->index(zeile - 1, spalte);
        gitter.scrollTo(zelle);
        QTest::mouseClick(gitter.viewport(), Qt::LeftButton, Qt::NoModifier,
                          gitter.visualRect(zelle).center());
    }
    // Shows the list, clicks the cell and confirms with OK.
    void Waehle(int zeile, int spalte = 0) {
        ListeErwarten([zeile, spalte](TBtnBottomDlg5& liste) {
            ZelleKlicken(liste, zeile, spalte);
            liste.CancelBtn->click();
        });
        Waehlen("ListeallerKarten1");
    }
    // Shows the list and confirms with OK without touching the grid.
    void NurOk() {
        ListeErwarten([](TBtnBottomDlg5& liste) { liste.CancelBtn->click(); });
        Waehlen("ListeallerKarten1");
    }
};

TEST_F(ListenfensterTest, FensterAufbau) {
    TBtnBottomDlg5& liste = Liste();
    EXPECT_EQ(liste.windowTitle(), QStringLiteral("Listenausgabe"));
    EXPECT_EQ(liste.size(), QSize(560, 409));
    EXPECT_EQ(liste.minimumSize(), QSize(560, 409));
    EXPECT_TRUE(liste.font().bold());
    EXPECT_EQ(liste.Auswahl, -1);
    EXPECT_EQ(liste.CancelBtn->text(), QStringLiteral("OK"));
    EXPECT_TRUE(liste.CancelBtn->isDefault());
    EXPECT_EQ(liste.HelpBtn->text(), QStringLiteral("&Hilfe"));
    EXPECT_TRUE(liste.Bevel1->geometry().contains(liste.StringGrid1->geometry()));
    QTableView& gitter = *liste.StringGrid1;
    EXPECT_TRUE(gitter.showGrid());
    EXPECT_FALSE(gitter.horizontalHeader()->isHidden());
    EXPECT_TRUE(gitter.verticalHeader()->isHidden());
    EXPECT_EQ(gitter.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(gitter.selectionBehavior(), QAbstractItemView::SelectItems);
}

TEST_F(ListenfensterTest, JederSpaltensatzZeigtSeineKoepfeUndFelderAusDerKarte) {
    // The index entry's MatchCode differs from the record's: the column shows the record's.
    const Kartendatei datei = KarteiSchreiben(ort.Datei("FELDER"),
                                              {Kartensatz(0, {{"MatchCode", "MC aus Karte"},
                                                              {"Titel", "T"},
                                                              {"Untertitel", "U"},
                                                              {"Autor", "A"},
                                                              {"Verlag", "V"},
                                                              {"Sachgebiet", "S"},
                                                              {"Bemerkung", "B"}})},
                                              {{"MC aus Index", 0}}, 0);
    Oeffnen(datei);
    struct Fall {
        const char* menuepunkt;
        std::array<const char*, 3> koepfe;
        std::array<const char*, 3> felder;
    };
    const std::vector<Fall> faelle{
        {"MatchCodeTitelUntertitel1",
         {"MatchCode", "Titel", "Untertitel"},
         {"MC aus Karte", "T", "U"}},
        {"TitelUntertitelAutor1", {"Titel", "Untertitel", "Autor"}, {"T", "U", "A"}},
        {"TitelAutorSachgebiet1", {"Titel", "Autor", "Sachgebiet"}, {"T", "A", "S"}},
        {"TitelVerlagSachgebiet1", {"Titel", "Verlag", "Sachgebiet"}, {"T", "V", "S"}},
        {"TitelAutorVerlag1", {"Titel", "Autor", "Verlag"}, {"T", "A", "V"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.menuepunkt);
        Waehlen(f.menuepunkt);
        ListeErwarten([&f](TBtnBottomDlg5& liste) {
            EXPECT_EQ(liste.Zeilenanzahl(), 2);
            for (int spalte = 0; spalte < 3; ++spalte) {
                const auto i = static_cast<std::size_t>(spalte);
                EXPECT_EQ(liste.Zelle(spalte, 0), QString::fromLatin1(f.koepfe[i]));
                EXPECT_EQ(liste.StringGrid1->model()->headerData(spalte, Qt::Horizontal),
                          QString::fromLatin1(f.koepfe[i]));
                EXPECT_EQ(liste.Zelle(spalte, 1), QString::fromLatin1(f.felder[i]));
            }
            liste.CancelBtn->click();
        });
        Waehlen("ListeallerKarten1");
    }
}

TEST_F(ListenfensterTest, ZeileFuenfMachtPositionVierZurAktuellenKarte) {
    Oeffnen(FuenfKarten());
    Waehle(5, 2);
    EXPECT_EQ(kartei.Position, 4);
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    EXPECT_EQ(Form().Label14->text(), QStringLiteral("E"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel E"));
    EXPECT_FALSE(DateiExistiert("vemo.lis"));
}

TEST_F(ListenfensterTest, ZeilenZeigenDieKartenInIndexfolgeInUmlautenUndVoll) {
    const std::string lang(80, '\xE4');
    const Kartendatei datei = KarteiSchreiben(
        ort.Datei("UMLAUT"),
        {Kartensatz(0, {{"MatchCode", "Zweite"},
                        {"Titel",
                         "Gr\xF6\xDF"
                         "e"}}),
         Kartensatz(0, {{"MatchCode", "Erste"}, {"Titel", lang}, {"Untertitel", ""}})},
        {{"Erste", 1}, {"Zweite", 0}}, 1);
    Oeffnen(datei);
    ListeErwarten([&](TBtnBottomDlg5& liste) {
        ASSERT_EQ(liste.Zeilenanzahl(), 3);
        EXPECT_EQ(liste.Zelle(0, 1), QStringLiteral("Erste"));
        EXPECT_EQ(liste.Zelle(1, 1), QString(80, QChar(0xE4)));
        EXPECT_EQ(liste.Zelle(2, 1), QString());
        EXPECT_EQ(liste.Zelle(0, 2), QStringLiteral("Zweite"));
        EXPECT_EQ(liste.Zelle(1, 2), QStringLiteral("Größe"));
        const QModelIndex zelle = liste.StringGrid1->model()->index(1, 1);
        EXPECT_EQ(zelle.data(), QVariant(QStringLiteral("Größe")));
        EXPECT_FALSE(zelle.flags() & Qt::ItemIsEditable);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
}

TEST_F(ListenfensterTest, ZweitesZeigenOhneKlickGibtDieZeileDesErstenZurueck) {
    Oeffnen(FuenfKarten());
    Waehle(3, 1);
    EXPECT_EQ(Status(), QStringLiteral("3/5"));
    Waehlen("ErsteKarte1");
    ListeErwarten([](TBtnBottomDlg5& liste) {
        // The row chosen last is the grid's current cell again.
        EXPECT_EQ(liste.StringGrid1->currentIndex().row(), 2);
        EXPECT_EQ(liste.Auswahl, 2);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(kartei.Position, 2);
    EXPECT_EQ(Status(), QStringLiteral("3/5"));
    EXPECT_FALSE(DateiExistiert("vemo.lis"));
}

TEST_F(ListenfensterTest, TastaturBewegtDieAuswahl) {
    Oeffnen(FuenfKarten());
    ListeErwarten([](TBtnBottomDlg5& liste) {
        ZelleKlicken(liste, 2, 0);
        QTest::keyClick(liste.StringGrid1, Qt::Key_Down);
        QTest::keyClick(liste.StringGrid1, Qt::Key_Down);
        QTest::keyClick(liste.StringGrid1, Qt::Key_Right);
        EXPECT_EQ(liste.Auswahl, 3);
        // Enter in the grid presses the default button.
        QTest::keyClick(liste.StringGrid1, Qt::Key_Return);
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("4/5"));
}

TEST_F(ListenfensterTest, DoppelklickWaehltUndBestaetigt) {
    Oeffnen(FuenfKarten());
    ListeErwarten([](TBtnBottomDlg5& liste) {
        QTableView& gitter = *liste.StringGrid1;
        const QPoint punkt = gitter.visualRect(gitter.model()->index(1, 2)).center();
        QTest::mouseClick(gitter.viewport(), Qt::LeftButton, Qt::NoModifier, punkt);
        QTest::mouseDClick(gitter.viewport(), Qt::LeftButton, Qt::NoModifier, punkt);
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
}

TEST_F(ListenfensterTest, OkOhneJedeAuswahlBehaeltDieAktuelleKarte) {
    Oeffnen(FuenfKarten());
    Klicken(9);
    Klicken(9);
    Klicken(9);
    Edit(2).setText(QStringLiteral("getippt"));
    ListeErwarten([](TBtnBottomDlg5& liste) {
        EXPECT_EQ(liste.Auswahl, -1);
        EXPECT_FALSE(liste.StringGrid1->currentIndex().isValid());
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(kartei.Position, 3);
    EXPECT_EQ(Status(), QStringLiteral("4/5"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("getippt"));
    EXPECT_FALSE(DateiExistiert("vemo.lis"));
}

TEST_F(ListenfensterTest, ZeileHinterDemEndeEinerKleinerenKarteiBehaeltDieAktuelleKarte) {
    Oeffnen(FuenfKarten());
    Waehle(5);
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    Oeffnen(EinfacheKartei(ort.Datei("KLEIN"), {"X", "Y"}));
    Klicken(9);
    ListeErwarten([](TBtnBottomDlg5& liste) {
        EXPECT_EQ(liste.Zeilenanzahl(), 3);
        EXPECT_EQ(liste.Auswahl, 4);
        EXPECT_FALSE(liste.StringGrid1->currentIndex().isValid());
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(kartei.Position, 1);
    EXPECT_EQ(Status(), QStringLiteral("2/2"));
    EXPECT_FALSE(DateiExistiert("vemo.lis"));
}

TEST_F(ListenfensterTest, SchliessfeldIstKeineWahlUndKeinFehler) {
    Oeffnen(FuenfKarten());
    Klicken(9);
    // A hand-over file left from an earlier run is not taken for a choice.
    DateiSchreiben("vemo.lis", {'4', '\r', '\n'});
    const Bytes karteVorher(kartei.Karte.Bytes().begin(), kartei.Karte.Bytes().end());
    ListeErwarten([](TBtnBottomDlg5& liste) {
        ZelleKlicken(liste, 5, 0);
        liste.close();
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(kartei.Position, 1);
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    EXPECT_FALSE(DateiExistiert("vemo.lis"));
    // The list reads through buffers of its own.
    EXPECT_EQ(Bytes(kartei.Karte.Bytes().begin(), kartei.Karte.Bytes().end()), karteVorher);
}

TEST_F(ListenfensterTest, EscapeSchliesstWieDasSchliessfeldOhneWahl) {
    Oeffnen(FuenfKarten());
    Klicken(9);
    ListeErwarten([](TBtnBottomDlg5& liste) {
        ZelleKlicken(liste, 5, 0);
        QTest::keyClick(liste.StringGrid1, Qt::Key_Escape);
        EXPECT_FALSE(liste.isVisible());
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    EXPECT_FALSE(DateiExistiert("vemo.lis"));
    // Escape in the filter field closes the window too.
    ListeErwarten([](TBtnBottomDlg5& liste) {
        liste.Filterfeld->setFocus();
        QTest::keyClick(liste.Filterfeld, Qt::Key_Escape);
        EXPECT_FALSE(liste.isVisible());
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
}

TEST_F(ListenfensterTest, SpaltenFuellenDasFensterAuchVergroessert) {
    Oeffnen(FuenfKarten());
    ListeErwarten([](TBtnBottomDlg5& liste) {
        QTableView& gitter = *liste.StringGrid1;
        const auto summe = [&] {
            int s = 0;
            for (int i = 0; i < gitter.model()->columnCount(); ++i) {
                s += gitter.columnWidth(i);
            }
            return s;
        };
        ASSERT_EQ(gitter.model()->columnCount(), 3);
        // At the default size the three columns fit the grid: nothing is cut off.
        EXPECT_EQ(summe(), gitter.viewport()->width());
        EXPECT_FALSE(gitter.horizontalScrollBar()->isVisible());
        for (int i = 0; i < 3; ++i) {
            EXPECT_GT(gitter.columnWidth(i), 100) << i;
        }
        liste.resize(1000, 600);
        QCoreApplication::processEvents();
        EXPECT_GT(gitter.viewport()->width(), 800);
        EXPECT_EQ(summe(), gitter.viewport()->width());
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
}

TEST_F(ListenfensterTest, HilfeBeiKontext15UndDasFensterBleibtOffen) {
    Oeffnen(FuenfKarten());
    ListeErwarten([this](TBtnBottomDlg5& liste) {
        ui.ErwarteHilfe(15);
        liste.HelpBtn->click();
        EXPECT_TRUE(liste.isVisible());
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
}

TEST_F(ListenfensterTest, OhneDateiNurDieMeldung) {
    ui.ErwarteHinweis(KeineDatei);
    Waehlen("ListeallerKarten1");
    EXPECT_FALSE(DateiExistiert("vemo.lis"));
}

TEST_F(ListenfensterTest, BenannteKarteiOhneKarteSagtEsInDerStatuszeileOhneFenster) {
    NeuBenennen("NEU");
    Waehlen("ListeallerKarten1");  // no window: the script has none queued
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Die Kartei enthält noch keine Karte."));
    EXPECT_FALSE(ui.SanduhrAktiv());
}

TEST_F(ListenfensterTest, LeereKarteiZeigtNurDieKopfzeile) {
    const Kartendatei datei = KarteiSchreiben(ort.Datei("LEER"), {}, {}, -1);
    kartei.DateienSetzen({datei.krt(), datei.idx(), datei.tag()});
    ListeErwarten([](TBtnBottomDlg5& liste) {
        EXPECT_EQ(liste.Zeilenanzahl(), 1);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_FALSE(DateiExistiert("vemo.lis"));
}

TEST_F(ListenfensterTest, MehrAls32767KartenStehenAlleInDerListe) {
    constexpr int Anzahl = 40000;
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    saetze.reserve(Anzahl);
    for (int i = 0; i < Anzahl; ++i) {
        char mc[16];
        std::snprintf(mc, sizeof mc, "K%06d", i);
        saetze.push_back(Kartensatz(0, {{"MatchCode", mc}, {"Titel", std::string("T") + mc}}));
        index.emplace_back(mc, i);
    }
    Oeffnen(KarteiSchreiben(ort.Datei("GROSS"), saetze, index, Anzahl - 1));
    ListeErwarten([](TBtnBottomDlg5& liste) {
        EXPECT_EQ(liste.Zeilenanzahl(), Anzahl + 1);
        EXPECT_EQ(liste.Zelle(1, Anzahl), QStringLiteral("TK039999"));
        ZelleKlicken(liste, 39000, 0);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("39000/40000"));
    EXPECT_EQ(Form().Label14->text(), QStringLiteral("K038999"));
}

// A card file whose index order (bytes) is not German order: "Öl" behind "Zug".
Kartendatei Sammlung(Arbeitsverzeichnis& ort) {
    const std::vector<std::pair<std::string, std::string>> karten{{"Apfel", "\xC4pfel und Birnen"},
                                                                  {"Baer", "B\xE4r"},
                                                                  {"Mond", "Der Mond"},
                                                                  {"Zug", "Zugreise"},
                                                                  {"\xD6l", "\xD6l und Gas"}};
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (std::size_t i = 0; i < karten.size(); ++i) {
        saetze.push_back(Kartensatz(i == 1 ? 1 : 0, {{"MatchCode", karten[i].first},
                                                     {"Titel", karten[i].second},
                                                     {"Standort", "Regal " + std::to_string(5 - i)},
                                                     {"Gelvon", i == 2 ? "Anna" : ""},
                                                     {"Rueck", i == 2 ? "1.1.2020" : ""}}));
        index.emplace_back(karten[i].first, static_cast<std::int32_t>(i));
    }
    return KarteiSchreiben(ort.Datei("SAMMLUNG"), saetze, index, 4);
}

QStringList Spalte(TBtnBottomDlg5& liste, int spalte) {
    QStringList texte;
    for (int z = 1; z < liste.Zeilenanzahl(); ++z) {
        texte << liste.Zelle(spalte, z);
    }
    return texte;
}

void KopfKlicken(TBtnBottomDlg5& liste, int spalte) {
    QHeaderView* kopf = liste.StringGrid1->horizontalHeader();
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(kopf->sectionViewportPosition(spalte) + 10, kopf->height() / 2));
}

TEST_F(ListenfensterTest, KopfklickSortiertDeutschAbwaertsUndZurueckInDieIndexfolge) {
    Oeffnen(Sammlung(ort));
    ListeErwarten([](TBtnBottomDlg5& liste) {
        const QStringList index{"Apfel", "Baer", "Mond", "Zug", "Öl"};
        EXPECT_EQ(Spalte(liste, 0), index);
        KopfKlicken(liste, 1);
        EXPECT_EQ(Spalte(liste, 1),
                  (QStringList{"Äpfel und Birnen", "Bär", "Der Mond", "Öl und Gas", "Zugreise"}));
        EXPECT_EQ(liste.StringGrid1->horizontalHeader()->sortIndicatorSection(), 1);
        EXPECT_EQ(liste.Sortierwahl->currentText(), QStringLiteral("Titel aufsteigend"));
        KopfKlicken(liste, 1);
        EXPECT_EQ(Spalte(liste, 1),
                  (QStringList{"Zugreise", "Öl und Gas", "Der Mond", "Bär", "Äpfel und Birnen"}));
        EXPECT_EQ(liste.StringGrid1->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        KopfKlicken(liste, 1);
        EXPECT_EQ(Spalte(liste, 0), index);
        EXPECT_EQ(liste.Sortierwahl->currentText(), QStringLiteral("Indexfolge"));
        // By keyboard: the sort choice.
        liste.Sortierwahl->setFocus();
        liste.Sortierwahl->setCurrentIndex(0);
        QTest::keyClick(liste.Sortierwahl, Qt::Key_Down);
        EXPECT_EQ(Spalte(liste, 0), (QStringList{"Apfel", "Baer", "Mond", "Öl", "Zug"}));
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
}

TEST_F(ListenfensterTest, InDerSortiertenListeGewaehltIstDieKarteDerZeile) {
    Oeffnen(Sammlung(ort));
    ListeErwarten([](TBtnBottomDlg5& liste) {
        liste.Sortieren(1, true);
        // Row 2 of the descending titles is "Öl und Gas", the card at index position 4.
        ZelleKlicken(liste, 2, 1);
        EXPECT_EQ(liste.Auswahl, 4);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    // The next showing keeps the sort, and the chosen card is the current row again.
    ListeErwarten([](TBtnBottomDlg5& liste) {
        EXPECT_EQ(liste.StringGrid1->currentIndex().row(), 1);
        EXPECT_EQ(liste.Zelle(1, 2), QStringLiteral("Öl und Gas"));
        EXPECT_TRUE(liste.StringGrid1->hasFocus());
        liste.Sortieren(std::nullopt, false);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
}

TEST_F(ListenfensterTest, FilterBeimTippenUndEnterZeigtDieGefundeneKarte) {
    Oeffnen(Sammlung(ort));
    ListeErwarten([](TBtnBottomDlg5& liste) {
        // No row chosen yet: typing goes into the filter field.
        EXPECT_TRUE(liste.Filterfeld->hasFocus());
        EXPECT_EQ(liste.Zeilenzahl->text(), QStringLiteral("5 Karten"));
        Tippen(*liste.Filterfeld, QStringLiteral("UND"));
        EXPECT_EQ(Spalte(liste, 1), (QStringList{"Äpfel und Birnen", "Öl und Gas"}));
        EXPECT_EQ(liste.Zeilenzahl->text(), QStringLiteral("2 von 5 Karten"));
        Tippen(*liste.Filterfeld, QStringLiteral(" ol"));
        EXPECT_EQ(Spalte(liste, 0), (QStringList{"Öl"}));
        EXPECT_EQ(liste.Auswahl, 4);
        QTest::keyClick(liste.Filterfeld, Qt::Key_Return);
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
}

TEST_F(ListenfensterTest, FilterOhneTrefferWaehltNichtsUndPfeilFuehrtInsGitter) {
    Oeffnen(Sammlung(ort));
    Klicken(9);
    ListeErwarten([](TBtnBottomDlg5& liste) {
        Tippen(*liste.Filterfeld, QStringLiteral("xyz"));
        EXPECT_EQ(liste.Zeilenanzahl(), 1);
        EXPECT_EQ(liste.Zeilenzahl->text(), QStringLiteral("0 von 5 Karten"));
        EXPECT_EQ(liste.Auswahl, -1);
        liste.Filterfeld->clear();
        Tippen(*liste.Filterfeld, QStringLiteral("und"));
        QTest::keyClick(liste.Filterfeld, Qt::Key_Down);
        EXPECT_TRUE(liste.StringGrid1->hasFocus());
        QTest::keyClick(liste.StringGrid1, Qt::Key_Down);
        QTest::keyClick(liste.StringGrid1, Qt::Key_Return);
    });
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    // An OK after a filter that found nothing keeps the current card.
    ListeErwarten([](TBtnBottomDlg5& liste) {
        liste.Filterfeld->setText(QStringLiteral("nichts davon"));
        liste.CancelBtn->click();
    });
    Waehlen("ErsteKarte1");
    Waehlen("ListeallerKarten1");
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
}

TEST_F(ListenfensterTest, GewaehlteSpaltenMitMarkierungUndAusleiheBleibenFuerDenSpaltensatz) {
    Oeffnen(Sammlung(ort));
    const auto spalteUmschalten = [](TBtnBottomDlg5& liste, const char* name) {
        auto* menue = liste.Spaltenknopf->menu();
        emit menue->aboutToShow();
        auto* aktion = menue->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(aktion, nullptr) << name;
        aktion->trigger();
    };
    ListeErwarten([&](TBtnBottomDlg5& liste) {
        spalteUmschalten(liste, "SpalteMarkierung");
        spalteUmschalten(liste, "SpalteAusleihe");
        spalteUmschalten(liste, "SpalteUntertitel");
        spalteUmschalten(liste, "SpalteStandort");
        ASSERT_EQ(liste.StringGrid1->model()->columnCount(), 5);
        EXPECT_EQ(liste.Zelle(2, 0), QStringLiteral("Markierung"));
        EXPECT_EQ(liste.Zelle(4, 0), QStringLiteral("Standort"));
        EXPECT_EQ(Spalte(liste, 2), (QStringList{"", "markiert", "", "", ""}));
        EXPECT_EQ(liste.Zelle(3, 3), QStringLiteral("geliehen von Anna bis 1.1.2020, überfällig"));
        EXPECT_EQ(liste.Zelle(4, 5), QStringLiteral("Regal 1"));
        // Sort by a chosen column; the filter sees it too.
        KopfKlicken(liste, 4);
        EXPECT_EQ(Spalte(liste, 0), (QStringList{"Öl", "Zug", "Mond", "Baer", "Apfel"}));
        Tippen(*liste.Filterfeld, QStringLiteral("überfällig"));
        EXPECT_EQ(Spalte(liste, 0), (QStringList{"Mond"}));
        liste.Filterfeld->clear();
        liste.Sortieren(std::nullopt, false);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    // Remembered for this column set across showings (and starts: the settings file).
    ListeErwarten([&](TBtnBottomDlg5& liste) {
        EXPECT_EQ(liste.StringGrid1->model()->columnCount(), 5);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    // Another column set has its own three columns.
    Waehlen("TitelAutorVerlag1");
    ListeErwarten([&](TBtnBottomDlg5& liste) {
        EXPECT_EQ(liste.StringGrid1->model()->columnCount(), 3);
        EXPECT_EQ(liste.Zelle(2, 0), QStringLiteral("Verlag"));
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    Waehlen("MatchCodeTitelUntertitel1");
    ListeErwarten([&](TBtnBottomDlg5& liste) {
        auto* menue = liste.Spaltenknopf->menu();
        emit menue->aboutToShow();
        menue->findChild<QAction*>(QStringLiteral("SpaltenZuruecksetzen"))->trigger();
        EXPECT_EQ(liste.StringGrid1->model()->columnCount(), 3);
        EXPECT_EQ(liste.Zelle(2, 0), QStringLiteral("Untertitel"));
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
}

// Messages Qt prints while a test runs, kept for a look.
QStringList& Meldungen() {
    static QStringList m;
    return m;
}
void MeldungMerken(QtMsgType, const QMessageLogContext&, const QString& text) {
    Meldungen() << text;
}

TEST_F(ListenfensterTest, BildschirmleserLesenJedeZelleAnIhrerStelleOhneWarnung) {
    Oeffnen(Sammlung(ort));
    Meldungen().clear();
    const QtMessageHandler vorher = qInstallMessageHandler(&MeldungMerken);
    const auto lesen = [](TBtnBottomDlg5& liste) {
        QAccessibleInterface* tabelle = QAccessible::queryAccessibleInterface(liste.StringGrid1);
        ASSERT_NE(tabelle, nullptr);
        ASSERT_NE(tabelle->tableInterface(), nullptr);
        EXPECT_EQ(tabelle->role(), QAccessible::Table);
        const int zeilen = liste.Zeilenanzahl() - 1;
        const int spalten = liste.StringGrid1->model()->columnCount();
        // The cells are the table's only children, row by row: what a screen reader reckons a
        // child's row and column from its number is right.
        ASSERT_EQ(tabelle->childCount(), zeilen * spalten);
        for (int i = 0; i < tabelle->childCount(); ++i) {
            QAccessibleInterface* zelle = tabelle->child(i);
            ASSERT_NE(zelle, nullptr) << i;
            ASSERT_NE(zelle->tableCellInterface(), nullptr);
            EXPECT_EQ(zelle->tableCellInterface()->rowIndex(), i / spalten);
            EXPECT_EQ(zelle->tableCellInterface()->columnIndex(), i % spalten);
            EXPECT_EQ(zelle->text(QAccessible::Name), liste.Zelle(i % spalten, i / spalten + 1));
            EXPECT_EQ(tabelle->indexOfChild(zelle), i);
            EXPECT_EQ(zelle, tabelle->tableInterface()->cellAt(i / spalten, i % spalten));
            const auto koepfe = zelle->tableCellInterface()->columnHeaderCells();
            ASSERT_EQ(koepfe.size(), 1);
            EXPECT_EQ(koepfe[0]->text(QAccessible::Name), liste.Zelle(i % spalten, 0));
        }
        EXPECT_EQ(tabelle->child(zeilen * spalten), nullptr);
        EXPECT_EQ(tabelle->tableInterface()->cellAt(zeilen, 0), nullptr);
        EXPECT_EQ(tabelle->tableInterface()->columnDescription(0), liste.Zelle(0, 0));
        // The current cell is the focused child.
        const int zeile = std::min(2, zeilen);
        ZelleKlicken(liste, zeile, 1);
        ASSERT_NE(tabelle->focusChild(), nullptr);
        EXPECT_EQ(tabelle->focusChild()->text(QAccessible::Name), liste.Zelle(1, zeile));
    };
    ListeErwarten([&](TBtnBottomDlg5& liste) {
        lesen(liste);
        // Filtered and sorted, then as a smaller list: still every cell at its place.
        Tippen(*liste.Filterfeld, QStringLiteral("und"));
        liste.Sortieren(1, true);
        lesen(liste);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    Oeffnen(EinfacheKartei(ort.Datei("KLEIN"), {"X"}));
    ListeErwarten([&](TBtnBottomDlg5& liste) {
        liste.Filterfeld->clear();
        lesen(liste);
        liste.CancelBtn->click();
    });
    Waehlen("ListeallerKarten1");
    qInstallMessageHandler(vorher);
    for (const QString& m : Meldungen()) {
        EXPECT_FALSE(m.contains(QStringLiteral("Accessible"))) << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("nvalid"))) << m.toStdString();
    }
}

}  // namespace
}  // namespace folian::test
