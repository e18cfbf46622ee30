// SPDX-License-Identifier: GPL-3.0-or-later
// The list command and the list window: the header and fields of every column set, the chosen
// row becoming the current card, what a second showing, no selection, a row of a larger card
// file and the close box hand back, and card files longer than 32767 cards.

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <array>
#include <string>
#include <vector>

#include "output/gui/TBtnBottomDlg5.h"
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
    EXPECT_TRUE(liste.font().bold());
    EXPECT_EQ(liste.Auswahl, -1);
    EXPECT_EQ(liste.CancelBtn->text(), QStringLiteral("OK"));
    EXPECT_TRUE(liste.CancelBtn->isDefault());
    EXPECT_EQ(liste.HelpBtn->text(), QStringLiteral("&Hilfe"));
    EXPECT_TRUE(liste.Bevel1->geometry().contains(liste.StringGrid1->geometry()));
    QTableView& gitter = *liste.StringGrid1;
    EXPECT_EQ(gitter.model()->columnCount(), 3);
    for (int spalte = 0; spalte < 3; ++spalte) {
        EXPECT_EQ(gitter.columnWidth(spalte), 300);
    }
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

TEST_F(ListenfensterTest, EscapeSchliesstNicht) {
    Oeffnen(FuenfKarten());
    ListeErwarten([](TBtnBottomDlg5& liste) {
        QTest::keyClick(&liste, Qt::Key_Escape);
        EXPECT_TRUE(liste.isVisible());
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

}  // namespace
}  // namespace folian::test
