// SPDX-License-Identifier: GPL-3.0-or-later
// Naming a new card file, the caption, the directory viewer, ending the program, the help
// entries and the column set of the list.
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>
#include <filesystem>

#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

const QString Titelanfang = QString::fromUtf8(Meldung::TitelAnfang);

class DateiBefehleTest : public Fenstertest {};

TEST_F(DateiBefehleTest, NeuerNameGibtDreiNamenUndDieTitelzeileOhneEineDateiAnzulegen) {
    NeuBenennen("romane");
    EXPECT_EQ(kartei.Datendatei, ort.Datei("romane.KRT"));
    EXPECT_EQ(kartei.Indexdatei, ort.Datei("romane.IDX"));
    EXPECT_EQ(kartei.Tagdatei, ort.Datei("romane.TAG"));
    EXPECT_EQ(Form().windowTitle(), Titelanfang + Pfad("romane").toUpper() + QLatin1Char(']'));
    EXPECT_TRUE(std::filesystem::is_empty(ort.Pfad()));
    // The empty form of the first card, ready for typing.
    EXPECT_EQ(Status(), QStringLiteral("Neuer Datensatz"));
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Neue Kartei – noch keine Karte"));
}

TEST_F(DateiBefehleTest, TitelzeileSchreibtJedenBuchstabenGross) {
    // Umlauts and the accented letters of Windows-1252 too; ß and ÿ have no capital there.
    NeuBenennen("bücher_äöü_éàçñšœž_ß_ÿ_µ_1");
    EXPECT_EQ(Form().windowTitle(),
              Titelanfang + Pfad("").toUpper() + QStringLiteral("BÜCHER_ÄÖÜ_ÉÀÇÑŠŒŽ_ß_ÿ_µ_1]"));
}

TEST_F(DateiBefehleTest, NameMitPunktWirdOhneMeldungAbgelehnt) {
    for (const QString& pfad : {Pfad("ROMANE.KRT"), Pfad("ein.ordner/ROMANE.KRT")}) {
        ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, pfad);
        Waehlen("NeueDateianlegen1");
        EXPECT_TRUE(kartei.Datendatei.empty()) << pfad.toStdString();
        EXPECT_EQ(Form().windowTitle(), QStringLiteral("Folian 2.0 - [Unbenannt]"));
    }
}

TEST_F(DateiBefehleTest, MitDateiImSpeicherFragtDerNeueNameVorher) {
    Oeffnen(FuenfKarten());
    const QString titel = Form().windowTitle();
    // The question says that nothing of the open card file is deleted.
    const QString frage = QString::fromUtf8(Meldung::NeueKarteiStatt).arg("BUECHER.KRT");
    EXPECT_TRUE(frage.contains(QStringLiteral("nichts gelöscht")));
    ui.ErwarteFrage(frage, false);
    Klicken(1);
    EXPECT_EQ(kartei.Datendatei, ort.Datei("BUECHER.KRT"));
    EXPECT_EQ(Form().windowTitle(), titel);

    ui.ErwarteFrage(frage, true);
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, std::nullopt);
    Klicken(1);
    EXPECT_EQ(kartei.Datendatei, ort.Datei("BUECHER.KRT"));
    EXPECT_EQ(Status(), QStringLiteral("1/5"));

    ui.ErwarteFrage(frage, true);
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("ROMANE"));
    Klicken(1);
    EXPECT_EQ(kartei.Datendatei, ort.Datei("ROMANE.KRT"));
    EXPECT_EQ(kartei.Position, 0);
    // The cards of BUECHER are all still there.
    EXPECT_EQ(DateiLesen(ort.Datei("BUECHER.TAG")), Tagsatz(4));
}

TEST_F(DateiBefehleTest, NeuerNameEinerVorhandenenKarteiFuegtDerenKartenHinzu) {
    const Kartendatei datei = FuenfKarten();
    NeuBenennen("BUECHER");
    Waehlen("Neueinfgen1");
    Edit(2).setText(QStringLiteral("Z"));
    MatchCodeBestaetigen(QStringLiteral("Z"), QStringLiteral("Z"));
    Klicken(3);
    EXPECT_EQ(DateiLesen(datei.tag()), Tagsatz(5));
    EXPECT_EQ(Status(), QStringLiteral("6/6"));
}

TEST_F(DateiBefehleTest, VerzeichnisZeigtOpenDialog2UndIgnoriertDieWahl) {
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog2, Pfad("irgendwas.txt"));
    Waehlen("Verzeichnis1");
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog2, std::nullopt);
    Waehlen("Verzeichnis1");
    EXPECT_TRUE(kartei.Datendatei.empty());
}

TEST_F(DateiBefehleTest, BeendenFragtUndSchliesstNurBeiJa) {
    ui.ErwarteFrage(QStringLiteral("Wollen Sie das Programm beenden?"), false);
    Waehlen("Beenden1");
    EXPECT_TRUE(Form().isVisible());
    ui.ErwarteFrage(QStringLiteral("Wollen Sie das Programm beenden?"), true);
    Waehlen("Beenden1");
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(DateiBefehleTest, InhaltOeffnetDieHilfeBeiNullHilfeVerwendenTutNichts) {
    ui.ErwarteHilfe(0);
    Waehlen("Inhalt1");
    ui.ErwarteHilfe(0);
    Taste(Edit(2), Qt::Key_F1);
    Waehlen("Hilfeverwenden1");
}

TEST_F(DateiBefehleTest, F1ImOffenenMenueZeigtDieHilfeDesMenuepunkts) {
    auto* menue = Form().menuBar()->findChild<QMenu*>(QStringLiteral("Datei1"));
    ASSERT_NE(menue, nullptr);
    menue->popup(QPoint(10, 10));
    menue->setActiveAction(&Menue("NeueDateianlegen1"));
    ui.ErwarteHilfe(8);
    QTest::keyClick(menue, Qt::Key_F1);
    EXPECT_FALSE(menue->isVisible());
}

TEST_F(DateiBefehleTest, SpaltensatzHatImmerGenauEinHaekchen) {
    EXPECT_EQ(Form().Spaltensatz(), 1);
    EXPECT_TRUE(Menue("MatchCodeTitelUntertitel1").isChecked());
    const char* const saetze[] = {"MatchCodeTitelUntertitel1", "TitelUntertitelAutor1",
                                  "TitelAutorSachgebiet1", "TitelVerlagSachgebiet1",
                                  "TitelAutorVerlag1"};
    for (int satz : {5, 3, 3, 2, 4, 1}) {
        Waehlen(saetze[satz - 1]);
        EXPECT_EQ(Form().Spaltensatz(), satz);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(Menue(saetze[i - 1]).isChecked(), i == satz) << saetze[i - 1];
        }
    }
}

}  // namespace
}  // namespace folian::test
