// SPDX-License-Identifier: GPL-3.0-or-later
// Labels, the shelf list and the inventory printed as a user prints them (Ausdrucken), into PDF
// files without a printer, checked page by page with pdftotext: every label's MatchCode lies in
// its label on the sheet's geometry within half a millimetre, from the start position on over as
// many sheets as needed, the Standort below it, the QR code beside it; the choices remembered.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <map>

#include "output/gui/Druckerwahl.h"
#include "sammlung/Etiketten.h"
#include "sammlung/gui/Etikettendialog.h"
#include "tests/testhilfe/Pdftext.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

constexpr double PunkteJeMm = 72.0 / 25.4;
constexpr double Toleranz = 0.5;  // mm

class EtikettendruckTest : public Fenstertest {
  protected:
    EtikettendruckTest() {
        Form().Fenster().Druckerwahl.NurPdfSetzen(true);
        Form().Fenster().Druckerwahl.PdfVerzeichnisSetzen(QString::fromStdString(ort.Pfad()));
    }
    // 30 cards K01 ... K30; every third is marked, each has an ISBN and a place.
    Kartendatei Dreissig() {
        std::vector<Bytes> saetze;
        std::vector<std::pair<std::string, std::int32_t>> index;
        for (int i = 1; i <= 30; ++i) {
            char mc[8];
            std::snprintf(mc, sizeof mc, "K%02d", i);
            saetze.push_back(Kartensatz(i % 3 == 0 ? 1 : 0,
                                        {{"MatchCode", mc},
                                         {"Standort", "Fach" + std::to_string(i)},
                                         {"ISBN", "978-3-15-0000" + std::to_string(10 + i)}}));
            index.emplace_back(mc, i - 1);
        }
        return KarteiSchreiben(ort.Datei("ETIKETTEN"), saetze, index, 29);
    }
    // Prints labels through the dialog with these choices; returns the PDF file.
    QString EtikettenDrucken(int bogen, int anfang, bool alle, bool qr) {
        const QString pdf = Form().Fenster().Druckerwahl.NeuerPdfName();
        ui.ErwarteDialog(QStringLiteral("Etikettendialog"), [=](QDialog& d) {
            auto& f = dynamic_cast<Etikettendialog&>(d);
            f.Bogen->setCurrentIndex(bogen);
            f.Anfang->setValue(anfang);
            (alle ? f.Alle : f.NurMarkierte)->setChecked(true);
            f.QrCode->setChecked(qr);
            f.Drucken->click();
        });
        ui.ErwarteHinweis(QStringLiteral("Es ist kein Drucker eingerichtet. Der Ausdruck wurde "
                                         "als PDF-Datei gespeichert:\r\r") +
                          pdf);
        Waehlen("Etiketten1");
        return pdf;
    }
};

TEST_F(EtikettendruckTest, JedesEtikettLiegtAufSeinemPlatzDesBogens) {
    if (!PdftotextDa()) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    Oeffnen(Dreissig());
    struct Fall {
        int bogen;
        int anfang;
        bool qr;
    };
    for (const Fall& fall : std::vector<Fall>{{0, 5, false}, {1, 1, false}, {2, 40, true}}) {
        const Etikettenbogen& b = Etikettenboegen()[static_cast<std::size_t>(fall.bogen)];
        SCOPED_TRACE(std::string(b.name));
        const QString pdf = EtikettenDrucken(fall.bogen, fall.anfang, true, fall.qr);
        std::map<std::string, PdfWort> woerter;
        for (const PdfWort& w : PdfWoerter(pdf.toStdString())) {
            woerter[w.text] = w;
        }
        int letzteSeite = 0;
        for (int i = 0; i < 30; ++i) {
            char mc[8];
            std::snprintf(mc, sizeof mc, "K%02d", i + 1);
            ASSERT_TRUE(woerter.count(mc)) << mc;
            const PdfWort& w = woerter[mc];
            const Etikettlage l = EtikettLage(b, fall.anfang, i);
            EXPECT_EQ(w.seite, l.bogen + 1) << mc;
            letzteSeite = std::max(letzteSeite, w.seite);
            const double links = w.links / PunkteJeMm;
            const double oben = w.oben / PunkteJeMm;
            // Inside the label, two millimetres from its left and top edge (beside the QR code).
            if (fall.qr) {
                EXPECT_GT(links, l.x + Etikettenrand + 5.0) << mc;
            } else {
                EXPECT_NEAR(links, l.x + Etikettenrand, Toleranz) << mc;
            }
            EXPECT_NEAR(oben, l.y + Etikettenrand, Toleranz) << mc;
            EXPECT_LE(w.rechts / PunkteJeMm, l.x + b.breite - Etikettenrand + Toleranz) << mc;
            // The Standort below it, in the same label.
            const PdfWort& s = woerter["Fach" + std::to_string(i + 1)];
            EXPECT_EQ(s.seite, w.seite);
            EXPECT_GT(s.oben, w.unten - 0.1);
            EXPECT_LE(s.unten / PunkteJeMm, l.y + b.hoehe - Etikettenrand + Toleranz) << mc;
            EXPECT_NEAR(s.links / PunkteJeMm, links, Toleranz) << mc;
        }
        EXPECT_EQ(letzteSeite, EtikettLage(b, fall.anfang, 29).bogen + 1);
    }
}

TEST_F(EtikettendruckTest, NurMarkierteUndDieWahlBleibt) {
    if (!PdftotextDa()) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    Oeffnen(Dreissig());
    const QString pdf = EtikettenDrucken(0, 1, false, false);
    const std::string text = PdfText(pdf.toStdString());
    EXPECT_NE(text.find("K03"), std::string::npos);
    EXPECT_NE(text.find("K30"), std::string::npos);
    EXPECT_EQ(text.find("K01"), std::string::npos);
    EXPECT_EQ(text.find("K29"), std::string::npos);
    ui.ErwarteDialog(QStringLiteral("Etikettendialog"), [](QDialog& d) {
        auto& f = dynamic_cast<Etikettendialog&>(d);
        EXPECT_TRUE(f.NurMarkierte->isChecked());
        EXPECT_EQ(f.Bogen->currentIndex(), 0);
        f.Abbrechen->click();
    });
    Waehlen("Etiketten1");
}

TEST_F(EtikettendruckTest, OhneMarkierteKeinAuftrag) {
    Oeffnen(EinfacheKartei(ort.Datei("UNMARKIERT"), {"A", "B"}));
    ui.ErwarteDialog(QStringLiteral("Etikettendialog"), [](QDialog& d) {
        auto& f = dynamic_cast<Etikettendialog&>(d);
        f.NurMarkierte->setChecked(true);
        f.Drucken->click();
    });
    ui.ErwarteHinweis(
        QStringLiteral("Es ist keine Karte markiert; es wurde kein Etikett gedruckt."));
    Waehlen("Etiketten1");
}

TEST_F(EtikettendruckTest, RegallisteUndInventarAlsPdf) {
    if (!PdftotextDa()) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    Oeffnen(Dreissig());
    Druckerwahl& wahl = Form().Fenster().Druckerwahl;
    const QString hinweis = QStringLiteral(
        "Es ist kein Drucker eingerichtet. Der Ausdruck wurde als PDF-Datei gespeichert:\r\r");
    const QString regal = wahl.NeuerPdfName();
    ui.ErwarteHinweis(hinweis + regal);
    Waehlen("Regalliste1");
    const std::string r = PdfText(regal.toStdString());
    EXPECT_NE(r.find("Regalliste nach Standort"), std::string::npos);
    // "Fach2" before "Fach10": numbers by their value.
    EXPECT_LT(r.find("Fach2 (1 Karte)"), r.find("Fach10 (1 Karte)"));
    const QString inventar = Form().Fenster().Druckerwahl.NeuerPdfName();
    ui.ErwarteHinweis(hinweis + inventar);
    Waehlen("Versicherungsinventar1");
    const std::string v = PdfText(inventar.toStdString());
    EXPECT_NE(v.find("Versicherungsinventar"), std::string::npos);
    EXPECT_NE(v.find("Gesamtwert der Sammlung: 0,00"), std::string::npos);
    EXPECT_NE(v.find("30 Karten, davon 0 mit lesbarem Preis, 30 ohne Preis"), std::string::npos);
}

}  // namespace
}  // namespace folian::test
