// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup in the card window: F9 and Enter in the ISBN field, the dialog that shows what comes
// from where, only empty fields filled; the barcode from a picture file; the cancel of an online
// request; the settings dialog.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include "einstellungen/Einstellungen.h"
#include "nachschlagen/Nachschlageeinstellungen.h"
#include "nachschlagen/gui/Nachschlagedialog.h"
#include "nachschlagen/gui/Nachschlageeinstellungsdialog.h"
#include "nachschlagen/gui/Nachschlagefortschritt.h"
#include "nachschlagen/gui/Strichcodedialog.h"
#include "tests/nachschlagen/Testserver.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

// CTest runs the tests of this program side by side, each in a process of its own, and they
// write the settings file: each process gets a settings folder of its own in the program's
// test folder, set before anything reads the settings, and removed at its end.
struct EigeneEinstellungen {
    EigeneEinstellungen() {
        const char* heim = std::getenv("FOLIAN_TESTHEIM");
        if (!heim) {
            return;
        }
        ordner = QStringLiteral("%1/config-%2").arg(QString::fromLocal8Bit(heim)).arg(getpid());
        QDir().mkpath(ordner);
        ::setenv("XDG_CONFIG_HOME", QFile::encodeName(ordner).constData(), 1);
    }
    ~EigeneEinstellungen() {
        if (!ordner.isEmpty()) {
            QDir(ordner).removeRecursively();
        }
    }
    QString ordner;
};
const EigeneEinstellungen eigeneEinstellungen;

// A picture of an EAN-13 as ZXing's writer draws it, saved as PNG.
QString strichcodebild(const QString& pfad, const std::string& ziffern) {
    const ZXing::BitMatrix m = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::EAN13)
                                   .setMargin(20)
                                   .encode(ziffern, 400, 150);
    QImage bild(m.width(), m.height(), QImage::Format_RGB32);
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            bild.setPixel(x, y, m.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    EXPECT_TRUE(bild.save(pfad));
    return pfad;
}

class NachschlagenFenster : public Fenstertest {
  protected:
    void SetUp() override {
        // The other card file that knows the book, by its ISBN-10.
        KarteiSchreiben(ort.Datei("ANDERE"),
                        {Kartensatz(0, {{"MatchCode", "Effi"},
                                        {"Titel", "Effi Briest"},
                                        {"Autor", "Fontane, Theodor"},
                                        {"Verlag", "Reclam"},
                                        {"ISBN", "3-16-148410-X"},
                                        {"Standort", "Regal 9"}})},
                        {{"Effi", 0}}, 0);
        Nachschlageeinstellungen e;
        e.karteien = {Pfad("ANDERE.KRT")};
        e.katalogBenutzen = false;
        NachschlageeinstellungenSchreiben(e);
        Oeffnen(FuenfKarten());
        Waehlen("Neueinfgen1");
    }
};

TEST_F(NachschlagenFenster, FuelltNurLeereFelderNachDemDialog) {
    Edit(4).setText(QStringLiteral("Fontane"));  // typed: stays
    Edit(9).setText(QStringLiteral("978-3-16-148410-0"));
    ui.ErwarteDialog(QStringLiteral("Nachschlagedialog"), [](QDialog& d) {
        auto& dialog = dynamic_cast<Nachschlagedialog&>(d);
        EXPECT_TRUE(dialog.Quelle->text().startsWith(QStringLiteral("Gefunden in: Kartei (")));
        EXPECT_TRUE(dialog.Quelle->text().contains(QStringLiteral("ANDERE.KRT, Karte 1")));
        ASSERT_EQ(dialog.Felder->rowCount(), 2);
        EXPECT_EQ(dialog.Felder->item(0, 0)->text(), QStringLiteral("Titel"));
        EXPECT_EQ(dialog.Felder->item(0, 1)->text(), QStringLiteral("Effi Briest"));
        EXPECT_EQ(dialog.Felder->item(1, 0)->text(), QStringLiteral("Verlag"));
        EXPECT_TRUE(dialog.Weiteres->text().contains(QStringLiteral("Autor(en), ISBN")));
        dialog.OKBtn->click();
    });
    Waehlen("Nachschlagen1");
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Effi Briest"));
    EXPECT_EQ(Edit(4).text(), QStringLiteral("Fontane"));
    EXPECT_EQ(Edit(5).text(), QStringLiteral("Reclam"));
    EXPECT_EQ(Edit(9).text(), QStringLiteral("978-3-16-148410-0"));
    EXPECT_EQ(Edit(13).text(), QString());  // the other copy's location is its own
    EXPECT_TRUE(Form().NeuerDatensatz());
    EXPECT_TRUE(Form().SicherungFreigegeben());
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Aus Kartei: Titel, Verlag"));

    // Abbrechen leaves the form as it is.
    Edit(2).clear();
    ui.ErwarteDialog(QStringLiteral("Nachschlagedialog"),
                     [](QDialog& d) { dynamic_cast<Nachschlagedialog&>(d).CancelBtn->click(); });
    Waehlen("Nachschlagen1");
    EXPECT_EQ(Edit(2).text(), QString());
}

TEST_F(NachschlagenFenster, HandscannerTipptZiffernUndEingabetaste) {
    Edit(9).setFocus();
    Tippen(Edit(9), QStringLiteral("9783161484100"));
    ui.ErwarteDialog(QStringLiteral("Nachschlagedialog"),
                     [](QDialog& d) { dynamic_cast<Nachschlagedialog&>(d).OKBtn->click(); });
    Taste(Edit(9), Qt::Key_Return);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Effi Briest"));
    // Enter after a part of an ISBN looks nothing up.
    Edit(9).setText(QStringLiteral("978316"));
    Taste(Edit(9), Qt::Key_Return);
}

TEST_F(NachschlagenFenster, UngueltigeUndUnbekannteIsbnWerdenGemeldet) {
    ui.ErwarteHinweis(
        QStringLiteral("Zum Nachschlagen geben Sie bitte zuerst die ISBN des Buches "
                       "in das Feld ISBN ein, oder lesen Sie ihren Strichcode "
                       "(Umschalt+F9)."));
    Waehlen("Nachschlagen1");
    Edit(9).setText(QStringLiteral("3-16-148410-0"));
    ui.ErwarteHinweis(
        QStringLiteral("Die ISBN \"3-16-148410-0\" lässt sich nicht nachschlagen: "
                       "Die Prüfziffer ist falsch, richtig wäre X."));
    Waehlen("Nachschlagen1");
    Edit(9).setText(QStringLiteral("0-306-40615-2"));
    ui.ErwarteHinweis(QStringLiteral(
        "Zur ISBN 0-306-40615-2 wurde nichts gefunden (gefragt: andere "
        "Karteien).\r\rOnline-Dienste "
        "werden nicht gefragt; einschalten lassen sie sich unter Einstellungen – Nachschlagen."));
    Waehlen("Nachschlagen1");
}

TEST_F(NachschlagenFenster, AbbruchBeendetDieOnlineAnfrage) {
    Testserver server;
    server.Antwort(QStringLiteral("/isbn/"), Spaet("{}", 10000));
    Nachschlageeinstellungen e;
    e.kartenBenutzen = false;
    e.katalogBenutzen = false;
    e.online = true;
    e.dnbBenutzen = false;
    e.openLibraryAdresse = server.Adresse();
    e.zeitlimitSekunden = 30;
    NachschlageeinstellungenSchreiben(e);
    Edit(9).setText(QStringLiteral("9783161484100"));
    // The cancel button of the window that is open while the request waits.
    QTimer::singleShot(200, &Form(), [this] {
        auto* fortschritt = Form().findChild<Nachschlagefortschritt*>();
        ASSERT_NE(fortschritt, nullptr);
        EXPECT_TRUE(fortschritt->isVisible());
        EXPECT_EQ(fortschritt->Stand->text(), QStringLiteral("Frage Open Library …"));
        fortschritt->CancelBtn->click();
    });
    QElapsedTimer uhr;
    uhr.start();
    Waehlen("Nachschlagen1");
    EXPECT_LT(uhr.elapsed(), 5000);
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Nachschlagen abgebrochen."));
    EXPECT_EQ(Edit(2).text(), QString());
}

TEST_F(NachschlagenFenster, StrichcodeAusBilddateiSchlaegtNachWarencodeWirdAbgelehnt) {
    const QString ware = strichcodebild(Pfad("ware.png"), "4006381333931");
    const QString buch = strichcodebild(Pfad("buch.png"), "9783161484100");
    ui.ErwarteDialog(QStringLiteral("Strichcodedialog"), [this, ware, buch](QDialog& d) {
        auto& dialog = dynamic_cast<Strichcodedialog&>(d);
        dialog.BildWaehlen = [ware] { return std::optional<QString>(ware); };
        ui.ErwarteHinweis(
            QStringLiteral("Der Strichcode 4006381333931 ist keine ISBN: Der "
                           "Strichcode eines Buches hat 13 Ziffern und beginnt mit "
                           "978 oder 979."));
        dialog.DateiBtn->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.BildWaehlen = [buch] { return std::optional<QString>(buch); };
        // The prompts come in order: this one after those of this dialog.
        ui.ErwarteDialog(QStringLiteral("Nachschlagedialog"),
                         [](QDialog& d) { dynamic_cast<Nachschlagedialog&>(d).OKBtn->click(); });
        dialog.DateiBtn->click();
    });
    Waehlen("Strichcodelesen1");
    EXPECT_EQ(Edit(9).text(), QStringLiteral("9783161484100"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Effi Briest"));
}

TEST_F(NachschlagenFenster, StrichcodeAusZwischenablageOhneBildUndOhneKamera) {
    ui.ErwarteDialog(QStringLiteral("Strichcodedialog"), [this](QDialog& d) {
        auto& dialog = dynamic_cast<Strichcodedialog&>(d);
        dialog.Zwischenablagebild = [] { return QImage(); };
        ui.Zwischenablage = QStringLiteral("kein Bild");
        ui.ErwarteHinweis(
            QStringLiteral("Die Zwischenablage enthält weder ein Bild mit einem "
                           "Strichcode noch eine ISBN."));
        dialog.ZwischenablageBtn->click();
        // No camera on the test machine.
        ui.ErwarteHinweis(
            QStringLiteral("Es wurde keine Kamera gefunden. Ein Bild des "
                           "Strichcodes lässt sich auch aus einer Datei oder der "
                           "Zwischenablage lesen."));
        dialog.KameraBtn->click();
        // An ISBN as text, as a phone's scanner app leaves it.
        ui.Zwischenablage = QStringLiteral("316148410X");
        ui.ErwarteDialog(QStringLiteral("Nachschlagedialog"), [](QDialog& d) {
            dynamic_cast<Nachschlagedialog&>(d).CancelBtn->click();
        });
        dialog.ZwischenablageBtn->click();
    });
    Waehlen("Strichcodelesen1");
    EXPECT_EQ(Edit(9).text(), QStringLiteral("9783161484100"));
}

TEST_F(NachschlagenFenster, EinstellungenOnlineNurAufWunsch) {
    EinstellungenOeffnen()->clear();
    EXPECT_FALSE(NachschlageeinstellungenLesen().online);
    ui.ErwarteDialog(QStringLiteral("Nachschlageeinstellungsdialog"), [](QDialog& d) {
        auto& dialog = dynamic_cast<Nachschlageeinstellungsdialog&>(d);
        EXPECT_FALSE(dialog.Online->isChecked());
        EXPECT_FALSE(dialog.DnbAdresse->isEnabled());
        EXPECT_EQ(dialog.DnbAdresse->text(), QStringLiteral("https://services.dnb.de/sru/dnb"));
        EXPECT_EQ(dialog.OpenLibraryAdresse->text(), QStringLiteral("https://openlibrary.org"));
        dialog.Online->setChecked(true);
        EXPECT_TRUE(dialog.DnbAdresse->isEnabled());
        dialog.OpenLibraryBenutzen->setChecked(false);
        dialog.KarteiWaehlen = [] { return std::optional<QString>(QStringLiteral("/a/B.KRT")); };
        dialog.KarteiBtn->click();
        dialog.OKBtn->click();
    });
    Waehlen("Nachschlageeinstellungen1");
    const Nachschlageeinstellungen e = NachschlageeinstellungenLesen();
    EXPECT_TRUE(e.online);
    EXPECT_FALSE(e.openLibraryBenutzen);
    EXPECT_EQ(e.karteien, QStringList{QStringLiteral("/a/B.KRT")});
    // The default catalogue stays unwritten, so that it follows XDG_DATA_HOME.
    EXPECT_EQ(EinstellungenOeffnen()->value(QStringLiteral("Nachschlagen/Katalog")).toString(),
              QString());
    // The one settings file of the program, where the help says it is.
    EXPECT_TRUE(QFile::exists(QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) +
                              QStringLiteral("/folian/folian.conf")));
}

}  // namespace
}  // namespace folian::test
