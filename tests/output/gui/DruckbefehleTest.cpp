// SPDX-License-Identifier: GPL-3.0-or-later
// The print commands of the card window, printing into PDF files of a scratch folder: each
// menu entry prints its job, the stored card is printed and not the window's edits, the search
// word comes from the search-word dialog, and what the no-file guard, a card file without files
// and a job that cannot be started do.

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "output/gui/Druckerwahl.h"
#include "search/gui/TBtnBottomDlg1.h"
#include "tests/testhilfe/Pdftext.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

const QString KeineDatei = QString::fromUtf8(Meldung::KeineDatei);

QString PdfText(const QString& pdf) {
    return QString::fromStdString(test::PdfText(pdf.toStdString()));
}

class DruckbefehleTest : public Fenstertest {
  public:
    DruckbefehleTest() {
        wahl = Form().findChild<Druckerwahl*>(QStringLiteral("Druckerwahl"));
        if (!wahl) {
            ADD_FAILURE() << "keine Druckerwahl am Kartenfenster";
            return;
        }
        wahl->NurPdfSetzen(true);
        wahl->PdfVerzeichnisSetzen(Pfad("pdf"));
        QDir().mkpath(wahl->PdfVerzeichnis());
        wahl->UhrSetzen([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0, 0)); });
    }

    // The PDF file of the next job and the information box that names it.
    QString NaechstesPdfErwarten() {
        const QString pdf = wahl->NeuerPdfName();
        ui.ErwarteHinweis(QStringLiteral("Es ist kein Drucker eingerichtet. Der Ausdruck wurde "
                                         "als PDF-Datei gespeichert:\r\r") +
                          pdf);
        return pdf;
    }
    QStringList PdfDateien() const {
        return QDir(wahl->PdfVerzeichnis()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }
    // The search-word dialog: checks its caption, types `wort` and clicks OK.
    void SuchwortEingeben(const QString& wort) {
        ui.ErwarteDialog(QStringLiteral("BtnBottomDlg1"), [wort](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Drucke nach Suchwort..."));
            auto& dialog = dynamic_cast<TBtnBottomDlg1&>(d);
            EXPECT_TRUE(dialog.Edit1->text().isEmpty());
            dialog.Edit1->setText(wort);
            dialog.OKBtn->click();
        });
    }

    Druckerwahl* wahl = nullptr;
};

// A pattern for the lines of the printed text; pdftotext drops the narrow space between a mark
// prefix and the MatchCode, so the patterns allow for it ("^X ?C$").
QRegularExpression Zeilenmuster(const char* muster) {
    return QRegularExpression(QString::fromUtf8(muster), QRegularExpression::MultilineOption);
}

struct Druckfall {
    const char* menuepunkt;
    std::function<void(DruckbefehleTest&)> vorher;  // before the command: column set, dialog
    std::vector<const char*> enthalten;             // line patterns
    std::vector<const char*> nichtEnthalten;
};

void PrintTo(const Druckfall& f, std::ostream* aus) {
    *aus << f.menuepunkt;
}

class JederMenuepunkt : public DruckbefehleTest, public ::testing::WithParamInterface<Druckfall> {};

TEST_P(JederMenuepunkt, DrucktSeinenAuftragInEinePdfDatei) {
    const Druckfall& fall = GetParam();
    Oeffnen(FuenfKarten());
    Klicken(9);  // card B is the current card
    if (fall.vorher) {
        fall.vorher(*this);
    }
    const QString pdf = NaechstesPdfErwarten();
    Waehlen(fall.menuepunkt);
    ASSERT_TRUE(QFileInfo(pdf).isFile());
    EXPECT_EQ(PdfDateien().size(), 1);
    EXPECT_FALSE(ui.SanduhrAktiv());
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    EXPECT_EQ(kartei.Position, 1);
    if (!PdftotextDa()) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    const QString text = PdfText(pdf);
    for (const char* muster : fall.enthalten) {
        EXPECT_TRUE(text.contains(Zeilenmuster(muster))) << muster << "\n" << text.toStdString();
    }
    for (const char* muster : fall.nichtEnthalten) {
        EXPECT_FALSE(text.contains(Zeilenmuster(muster))) << muster << "\n" << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ausdrucken, JederMenuepunkt,
    ::testing::Values(
        Druckfall{"Karteikarte1",
                  nullptr,
                  {"^- ?B$", "^Titel: +Titel B$", "^Verliehen am: +Verlam B$"},
                  {"Titel A", "Titel C", "Bemerkung"}},
        Druckfall{"AlleKartendrucken1",
                  nullptr,
                  {"^- ?A$", "^- ?B$", "^X ?C$", "^X ?D$", "^X ?E$", "^Autor\\(en\\): +Autor E$"},
                  {"Bemerkung"}},
        Druckfall{"alleMarkiertendrucken1",
                  nullptr,
                  {"^X ?C$", "^X ?D$", "^X ?E$", "^Titel: +Titel E$"},
                  {"Titel A", "Titel B"}},
        Druckfall{"ListeallerKarten2",
                  nullptr,
                  {"^MatchCode, Titel, Untertitel$", "^-{103}$", "^A, Titel A,$", "^E, Titel E,$"},
                  {"Titel:"}},
        Druckfall{"Listedermarkierten1",
                  [](DruckbefehleTest& t) { t.Waehlen("TitelAutorVerlag1"); },
                  {"^Titel, Autor, Verlag$", "^Titel C, Autor C,$", "^Titel E, Autor E,$"},
                  {"Titel A", "Titel B", "MatchCode"}},
        Druckfall{"Alleeines1",
                  [](DruckbefehleTest& t) { t.SuchwortEingeben(QStringLiteral("autor d")); },
                  {"^X ?D$", "^Titel: +Titel D$"},
                  {"Titel A", "Titel C", "Titel E"}}));

TEST_F(DruckbefehleTest, KarteikarteDrucktDieGespeicherteFassung) {
    Oeffnen(FuenfKarten());
    Edit(2).setText(QStringLiteral("Ungesichert"));
    const QString pdf = NaechstesPdfErwarten();
    Waehlen("Karteikarte1");
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Ungesichert"));
    if (!PdftotextDa()) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Titel A"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Ungesichert")));
}

TEST_F(DruckbefehleTest, JederAuftragBekommtSeineEigeneDatei) {
    Oeffnen(FuenfKarten());
    const QString erste = NaechstesPdfErwarten();
    Waehlen("Karteikarte1");
    const QString zweite = NaechstesPdfErwarten();
    Waehlen("ListeallerKarten2");
    EXPECT_NE(erste, zweite);
    EXPECT_EQ(PdfDateien().size(), 2);
}

TEST_F(DruckbefehleTest, LeeresOderAbgebrochenesSuchwortDrucktNichts) {
    Oeffnen(FuenfKarten());
    SuchwortEingeben(QString());
    Waehlen("Alleeines1");
    ui.ErwarteDialog(QStringLiteral("BtnBottomDlg1"), [](QDialog& d) {
        auto& dialog = dynamic_cast<TBtnBottomDlg1&>(d);
        dialog.Edit1->setText(QStringLiteral("Titel"));
        dialog.CancelBtn->click();
    });
    Waehlen("Alleeines1");
    EXPECT_TRUE(PdfDateien().isEmpty());
}

TEST_F(DruckbefehleTest, OhneDateiNurDieMeldungUndKeinAuftrag) {
    for (const char* punkt : {"Karteikarte1", "AlleKartendrucken1", "alleMarkiertendrucken1",
                              "ListeallerKarten2", "Listedermarkierten1", "Alleeines1"}) {
        SCOPED_TRACE(punkt);
        ui.ErwarteHinweis(KeineDatei);
        Waehlen(punkt);
        ui.Fertig();
    }
    EXPECT_TRUE(PdfDateien().isEmpty());
}

TEST_F(DruckbefehleTest, BenannteKarteiOhneKarteSagtEsInDerStatuszeileOhnePdf) {
    NeuBenennen("NEU");
    for (const char* punkt : {"Karteikarte1", "AlleKartendrucken1", "alleMarkiertendrucken1",
                              "ListeallerKarten2", "Listedermarkierten1", "Alleeines1"}) {
        SCOPED_TRACE(punkt);
        Form().Label1->clear();
        Waehlen(punkt);
        ui.Fertig();
        EXPECT_EQ(Form().Label1->text(), QStringLiteral("Die Kartei enthält noch keine Karte."));
        EXPECT_FALSE(ui.SanduhrAktiv());
    }
    EXPECT_TRUE(PdfDateien().isEmpty());
}

TEST_F(DruckbefehleTest, NichtStartbarerAuftragMeldetDenDruckfehlerAufDeutsch) {
    Oeffnen(FuenfKarten());
    wahl->PdfVerzeichnisSetzen(Pfad("fehlt"));
    const QString pdf = wahl->NeuerPdfName();
    ui.ErwarteFehlermeldung(QStringLiteral("Es ist kein Drucker eingerichtet, und die PDF-Datei "
                                           "„%1“ konnte nicht angelegt werden. Bitte prüfen "
                                           "Sie, ob der Ordner vorhanden und beschreibbar ist.")
                                .arg(pdf));
    Waehlen("AlleKartendrucken1");
    EXPECT_FALSE(ui.SanduhrAktiv());
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// On a machine without a printer the setup proposes "In PDF-Datei drucken" into one file;
// confirming it must not make the card printed next overwrite the list printed before.
TEST_F(DruckbefehleTest, NachDerDruckereinstellungBekommtJederAuftragEigeneDatei) {
    wahl->NurPdfSetzen(false);
    if (Druckerwahl::DruckerVorhanden()) {
        GTEST_SKIP() << "ein Drucker ist eingerichtet";
    }
    Oeffnen(FuenfKarten());
    ui.ErwarteDialog("PrinterSetupDialog1", [&](QDialog& dialog) {
        // The file name field of the dialog, as the user would type into it.
        auto* datei = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(datei, nullptr);
        datei->setText(Pfad("Ausdruck.pdf"));
        dialog.accept();
    });
    Waehlen("Druckereinstellen1");
    ASSERT_EQ(wahl->Drucker().outputFormat(), QPrinter::PdfFormat);
    const QString gewaehlt = wahl->Drucker().outputFileName();
    ASSERT_FALSE(gewaehlt.isEmpty());

    const QString ort = QStringLiteral("Der Ausdruck wurde als PDF-Datei gespeichert:\r\r");
    ui.ErwarteHinweis(ort + gewaehlt);
    Waehlen("ListeallerKarten2");
    const QString zweite = Druckerwahl::FreierName(gewaehlt);
    ASSERT_NE(zweite, gewaehlt);
    ui.ErwarteHinweis(ort + zweite);
    Waehlen("Karteikarte1");
    EXPECT_TRUE(QFileInfo(gewaehlt).isFile());
    EXPECT_TRUE(QFileInfo(zweite).isFile());
    EXPECT_TRUE(PdfDateien().isEmpty());  // nothing went the no-printer way
}

TEST_F(DruckbefehleTest, DruckereinstellungZeigtDenDruckdialogModal) {
    ui.ErwarteDialog("PrinterSetupDialog1", [](QDialog& dialog) { dialog.reject(); });
    Waehlen("Druckereinstellen1");
}

}  // namespace
}  // namespace folian::test
