// SPDX-License-Identifier: GPL-3.0-or-later
// How the desktop starts the program: the command line (a card file to open, --help, --version,
// wrong calls), the MIME type of card files that the desktop entry opens, the card file named at
// the start, and the sample card file that a user who starts from the menu finds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QMimeDatabase>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "einstellungen/Einstellungen.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Beispielkartei.h"
#include "window/Startargumente.h"

namespace folian::test {
namespace {

namespace fs = std::filesystem;

TEST(Startargumente, KarteiOptionenUndFalscheAufrufe) {
    struct Fall {
        std::vector<std::string> argumente;
        std::optional<std::string> kartei;
        bool hilfe = false;
        bool version = false;
        bool standard = false;
        bool fehler = false;
    };
    const std::vector<Fall> faelle = {
        {{}, std::nullopt},
        {{"ROMANE.KRT"}, "ROMANE.KRT"},
        {{"--arbeitsordner-standard", "/home/anna/Dokumente/ROMANE.KRT"},
         "/home/anna/Dokumente/ROMANE.KRT",
         false,
         false,
         true},
        {{"--arbeitsordner", "/tmp/a", "R.KRT"}, "R.KRT"},
        {{"--arbeitsordner=/tmp/a", "R.KRT"}, "R.KRT"},
        {{"--arbeitsordner", "R.KRT"}, std::nullopt},  // the folder, not a card file
        {{"--", "-seltsam.KRT"}, "-seltsam.KRT"},
        {{"--help"}, std::nullopt, true},
        {{"R.KRT", "-h"}, "R.KRT", true},
        {{"--version"}, std::nullopt, false, true},
        {{"-v"}, std::nullopt, false, true},
        {{"--farbe"}, std::nullopt, false, false, false, true},
        {{"A.KRT", "B.KRT"}, "A.KRT", false, false, false, true},
    };
    for (const Fall& f : faelle) {
        std::string aufruf;
        for (const std::string& a : f.argumente) {
            aufruf += a + " ";
        }
        SCOPED_TRACE(aufruf);
        const Startangaben angaben = StartargumenteLesen(f.argumente);
        EXPECT_EQ(angaben.kartei, f.kartei);
        EXPECT_EQ(angaben.hilfe, f.hilfe);
        EXPECT_EQ(angaben.version, f.version);
        EXPECT_EQ(angaben.arbeitsordnerStandard, f.standard);
        EXPECT_EQ(angaben.fehler.has_value(), f.fehler);
    }
    EXPECT_NE(StartargumenteLesen({"--farbe"}).fehler->find("--farbe"), std::string::npos);
}

// The desktop's MIME database, built by shared-mime-info's own tool from our package file and
// read by Qt as a file manager reads it: every *.KRT is a card file, whatever its case.
TEST(Mimetyp, KarteienInJederSchreibweiseSindFolianKarteien) {
    Arbeitsverzeichnis ort;
    fs::create_directories(ort.Datei("daten/mime/packages"));
    fs::copy_file(FOLIAN_MIMEDATEI, ort.Datei("daten/mime/packages/de.folian.Folian.xml"));
    ASSERT_EQ(std::system(("update-mime-database " + ort.Datei("daten/mime")).c_str()), 0);
    // Before Qt's database is first asked, in this test's own process.
    ASSERT_EQ(setenv("XDG_DATA_DIRS", ort.Datei("daten").c_str(), 1), 0);
    const QMimeDatabase mime;
    for (const char* name : {"ROMANE.KRT", "romane.krt", "Romane.Krt"}) {
        EXPECT_EQ(
            mime.mimeTypeForFile(QString::fromLatin1(name), QMimeDatabase::MatchExtension).name(),
            QStringLiteral("application/x-folian-kartei"))
            << name;
    }
    EXPECT_NE(
        mime.mimeTypeForFile(QStringLiteral("ROMANE.IDX"), QMimeDatabase::MatchExtension).name(),
        QStringLiteral("application/x-folian-kartei"));
    EXPECT_EQ(
        mime.mimeTypeForName(QStringLiteral("application/x-folian-kartei")).comment().isEmpty(),
        false);
}

void Anlegen(const std::string& datei, const std::string& inhalt = "x") {
    std::ofstream(datei, std::ios::binary) << inhalt;
}

class Beispielkartei : public ::testing::Test {
  protected:
    Beispielkartei() {
        fs::create_directories(ort.Datei("beispiele"));
        for (const char* datei : {"BUECHER.KRT", "BUECHER.IDX", "BUECHER.TAG"}) {
            Anlegen(ort.Datei("beispiele/") + datei, datei);
        }
    }
    Arbeitsverzeichnis ort;
};

TEST_F(Beispielkartei, WirdKopiertUndGehoertDemBenutzer) {
    chmod(ort.Datei("beispiele/BUECHER.KRT").c_str(), 0444);
    const auto kopie =
        BeispielkarteiKopieren(ort.Datei("beispiele"), ort.Datei("Dokumente/Folian"));
    ASSERT_EQ(kopie, ort.Datei("Dokumente/Folian/BUECHER.KRT"));
    for (const char* datei : {"BUECHER.KRT", "BUECHER.IDX", "BUECHER.TAG"}) {
        std::ifstream ein(ort.Datei("Dokumente/Folian/") + datei);
        std::string inhalt;
        ein >> inhalt;
        EXPECT_EQ(inhalt, datei);
    }
    struct stat st {};
    ASSERT_EQ(stat(kopie->c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
}

TEST_F(Beispielkartei, ErsetztNichtsAuchNichtInAndererSchreibweise) {
    fs::create_directories(ort.Datei("ziel"));
    Anlegen(ort.Datei("ziel/buecher.tag"), "eigene");
    EXPECT_EQ(BeispielkarteiKopieren(ort.Datei("beispiele"), ort.Datei("ziel")), std::nullopt);
    EXPECT_FALSE(fs::exists(ort.Datei("ziel/BUECHER.KRT")));
    fs::remove(ort.Datei("beispiele/BUECHER.TAG"));
    EXPECT_EQ(BeispielkarteiKopieren(ort.Datei("beispiele"), ort.Datei("leer")), std::nullopt);
    EXPECT_FALSE(fs::exists(ort.Datei("leer/BUECHER.KRT")));
}

// Offered once: a user who deletes the copy does not get it back at the next start.
TEST_F(Beispielkartei, WirdNurBeimErstenStartInDieDokumenteGelegt) {
    EinstellungenOeffnen()->remove(QStringLiteral("Start"));
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(dokumente.startsWith(QString::fromLocal8Bit(std::getenv("HOME"))));
    const auto kopie = BeispielkarteiAnbieten(ort.Datei("beispiele"));
    ASSERT_EQ(kopie, (dokumente + QStringLiteral("/Folian/BUECHER.KRT")).toStdString());
    ASSERT_TRUE(fs::exists(*kopie));
    fs::remove_all(dokumente.toStdString() + "/Folian");
    EXPECT_EQ(BeispielkarteiAnbieten(ort.Datei("beispiele")), std::nullopt);
    EXPECT_FALSE(fs::exists(*kopie));
    EinstellungenOeffnen()->remove(QStringLiteral("Start"));
}

class KarteiBeimStart : public Fenstertest {};

TEST_F(KarteiBeimStart, OeffnetDieGenannteKarteiAuchInAndererSchreibweise) {
    const Kartendatei datei = FuenfKarten();
    Form().KarteiBeimStartOeffnen(ort.Datei("buecher.krt"));
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    EXPECT_EQ(kartei.Datendatei, datei.krt());
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
    EXPECT_TRUE(Form().windowTitle().endsWith(Pfad("BUECHER.KRT").toUpper() + QLatin1Char(']')));
}

TEST_F(KarteiBeimStart, FehlendeKarteiOderOrdnerWirdGemeldetUndNichtsAendertSich) {
    ui.ErwarteHinweis(QStringLiteral("Die Kartei \u201E") + Pfad("FEHLT.KRT") +
                      QStringLiteral("\u201C gibt es nicht."));
    Form().KarteiBeimStartOeffnen(ort.Datei("FEHLT.KRT"));
    fs::create_directory(ort.Datei("ORDNER.KRT"));
    ui.ErwarteHinweis(QStringLiteral("\u201E") + Pfad("ORDNER.KRT") +
                      QStringLiteral("\u201C ist keine Datei."));
    Form().KarteiBeimStartOeffnen(ort.Datei("ORDNER.KRT"));
    ui.Fertig();
    EXPECT_TRUE(kartei.Datendatei.empty());
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Folian 2.0 - [Unbenannt]"));
}

}  // namespace
}  // namespace folian::test
