// SPDX-License-Identifier: GPL-3.0-or-later
// The printer text device, printing into PDF files that pdftotext reads back: the tab columns
// of the card block, wrapping at the right edge, new pages, the font, and what an ended or
// impossible job leaves behind.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "output/Drucken.h"
#include "output/Druckfehler.h"
#include "output/gui/Druckertextgeraet.h"
#include "output/gui/Druckerwahl.h"
#include "store/DateiFehler.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"
#include "tests/testhilfe/Pdftext.h"

namespace folian {
namespace {

QString PdfText(const QString& pdf) {
    return QString::fromStdString(test::PdfText(pdf.toStdString()));
}

Kartendateien Namen(const test::Kartendatei& k) {
    return {k.krt(), k.idx(), k.tag()};
}

class DruckertextgeraetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wahl.NurPdfSetzen(true);
        wahl.PdfVerzeichnisSetzen(QString::fromStdString(verzeichnis.Datei("pdf")));
        QDir().mkpath(wahl.PdfVerzeichnis());
    }
    QStringList PdfDateien() const {
        return QDir(wahl.PdfVerzeichnis()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }
    // The printed PDF's text; skips the test without pdftotext.
    QString GedruckterText() {
        EXPECT_TRUE(geraet.PdfDatei().has_value());
        if (!geraet.PdfDatei()) {
            return {};
        }
        EXPECT_TRUE(QFileInfo(*geraet.PdfDatei()).isFile());
        return PdfText(*geraet.PdfDatei());
    }

    test::Arbeitsverzeichnis verzeichnis;
    Druckerwahl wahl;
    Druckertextgeraet geraet{wahl};
};

TEST_F(DruckertextgeraetTest, KartenblockStehtInTabulatorspalten) {
    if (!test::ProgrammDa("pdftotext")) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    std::map<std::string, std::string> felder;
    for (const auto& lage : test::Feldlagen) {
        felder[lage.name] = std::string("w") + lage.name;
    }
    felder["Jahr"] = "1999";
    felder["MatchCode"] = "Erster";
    const auto k = test::KarteiSchreiben("k", {test::Kartensatz(1, felder)}, {{"Erster", 0}}, 0);
    DruckeKarte(Namen(k), 0, geraet);

    const QString text = GedruckterText();
    const QStringList zeilen = text.split('\n');
    // The column of each value in the line that holds its label.
    std::map<std::string, qsizetype> spalte;
    for (const auto& [beschriftung, wert] :
         std::vector<std::pair<QString, QString>>{{"Titel:", "wTitel"},
                                                  {"Untertitel:", "wUntertitel"},
                                                  {"Autor(en):", "wAutor"},
                                                  {"Verlag:", "wVerlag"},
                                                  {"Sachgebiet:", "wSachgebiet"},
                                                  {"ISBN:", "wISBN"},
                                                  {"Jahr:", "1999"},
                                                  {"Auflage:", "wAuflage"},
                                                  {"Seiten:", "wSeiten"},
                                                  {"Geliehen von:", "wGelvon"},
                                                  {QString::fromUtf8("Rückgabetermin:"), "wRueck"},
                                                  {"Verliehen an:", "wVerlan"},
                                                  {"Verliehen am:", "wVerlam"}}) {
        bool gefunden = false;
        for (const QString& z : zeilen) {
            if (z.trimmed().startsWith(beschriftung + " ")) {
                ASSERT_TRUE(z.contains(wert)) << z.toStdString();
                spalte[beschriftung.toStdString()] = z.indexOf(wert);
                gefunden = true;
                break;
            }
        }
        EXPECT_TRUE(gefunden) << beschriftung.toStdString() << "\n" << text.toStdString();
    }
    ASSERT_FALSE(spalte.empty());
    const qsizetype erste = spalte.begin()->second;
    for (const auto& [beschriftung, s] : spalte) {
        EXPECT_NEAR(static_cast<double>(s), static_cast<double>(erste), 1.0) << beschriftung;
    }
    EXPECT_TRUE(text.contains("X Erster"));
    EXPECT_TRUE(text.contains(QString(103, '-')));
    EXPECT_FALSE(text.contains("wBemerkung"));
    EXPECT_EQ(geraet.Seiten(), 1);
}

TEST_F(DruckertextgeraetTest, ZuLangeZeileGehtInDerNaechstenZeileWeiter) {
    if (!test::ProgrammDa("pdftotext")) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    const std::string t(80, 'q'), u(80, 'x'), a(80, 'y');
    const auto k = test::KarteiSchreiben(
        "l",
        {test::Kartensatz(0, {{"MatchCode", "L"}, {"Titel", t}, {"Untertitel", u}, {"Autor", a}})},
        {{"L", 0}}, 0);
    DruckeListe(Namen(k), 2, false, geraet);

    const QString text = GedruckterText();
    int zeilenMitListe = 0;
    QString zusammen;
    for (const QString& z : text.split('\n')) {
        const QString s = z.trimmed();
        if (!s.isEmpty() && (s[0] == 'q' || s[0] == 'x' || s[0] == 'y' || s[0] == ',')) {
            ++zeilenMitListe;
            zusammen += s;
        }
    }
    EXPECT_GE(zeilenMitListe, 2) << text.toStdString();
    zusammen.remove(' ');
    EXPECT_EQ(zusammen, QString::fromStdString(t + "," + u + "," + a));
}

TEST_F(DruckertextgeraetTest, VolleSeiteBeginntNeueSeite) {
    std::vector<test::Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (int i = 0; i < 12; ++i) {
        const std::string mc = "Karte" + std::to_string(10 + i);
        saetze.push_back(test::Kartensatz(0, {{"MatchCode", mc}}));
        index.emplace_back(mc, i);
    }
    const auto k = test::KarteiSchreiben("v", saetze, index, 11);
    DruckeAlleKarten(Namen(k), geraet);
    EXPECT_GE(geraet.Seiten(), 3);  // 252 lines
    if (!test::ProgrammDa("pdftotext")) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    const QString text = GedruckterText();
    EXPECT_EQ(text.count('\f'), geraet.Seiten());
    qsizetype zuletzt = -1;
    for (int i = 0; i < 12; ++i) {
        const qsizetype stelle = text.indexOf(QString("- Karte%1").arg(10 + i));
        EXPECT_GT(stelle, zuletzt) << i;
        zuletzt = stelle;
    }
}

TEST_F(DruckertextgeraetTest, SchriftIstArialOderIhrMetrischerZwilling) {
    if (!test::ProgrammDa("pdffonts")) {
        GTEST_SKIP() << "pdffonts fehlt (poppler-utils)";
    }
    const auto k =
        test::KarteiSchreiben("s", {test::Kartensatz(0, {{"MatchCode", "S"}})}, {{"S", 0}}, 0);
    DruckeKarte(Namen(k), 0, geraet);
    ASSERT_TRUE(geraet.PdfDatei());
    const std::string fonts =
        test::Befehlsausgabe("pdffonts '" + geraet.PdfDatei()->toStdString() + "'");
    EXPECT_TRUE(fonts.find("LiberationSans") != std::string::npos ||
                fonts.find("Arial") != std::string::npos)
        << fonts;
}

TEST_F(DruckertextgeraetTest, PdfWirdGemeldetUndJederAuftragBekommtEigeneDatei) {
    const auto k = test::KarteiSchreiben("leer", {}, {}, -1);
    DruckeAlleKarten(Namen(k), geraet);  // an empty job still is one page
    ASSERT_TRUE(geraet.PdfDatei());
    const QString erste = *geraet.PdfDatei();
    EXPECT_EQ(geraet.Seiten(), 1);
    EXPECT_EQ(QFileInfo(erste).absolutePath(), QFileInfo(wahl.PdfVerzeichnis()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(erste).fileName().startsWith("Folian-Ausdruck-"));
    ASSERT_TRUE(geraet.Hinweis());
    EXPECT_NE(geraet.Hinweis()->find(erste.toStdString()), std::string::npos);
    EXPECT_NE(geraet.Hinweis()->find("PDF-Datei"), std::string::npos);

    DruckeListe(Namen(k), 1, false, geraet);
    ASSERT_TRUE(geraet.PdfDatei());
    EXPECT_NE(*geraet.PdfDatei(), erste);
    EXPECT_EQ(PdfDateien().size(), 2);
    // The redirection is undone after each job: the printer selection names no file.
    EXPECT_TRUE(wahl.Drucker().outputFileName().isEmpty());
}

// "In PDF-Datei drucken" chosen in the printer setup: the chosen file is written once, every
// later job beside it under a number, and each job says where it went.
TEST_F(DruckertextgeraetTest, GewaehlteDateiWirdVonKeinemSpaeterenAuftragUeberschrieben) {
    const QString gewaehlt = QString::fromStdString(verzeichnis.Datei("pdf/Liste.pdf"));
    wahl.Drucker().setOutputFormat(QPrinter::PdfFormat);
    wahl.Drucker().setOutputFileName(gewaehlt);
    const auto k = test::KarteiSchreiben(
        "g", {test::Kartensatz(0, {{"MatchCode", "Erste"}, {"Titel", "Titel der Karte"}})},
        {{"Erste", 0}}, 0);

    DruckeListe(Namen(k), 1, false, geraet);
    ASSERT_EQ(geraet.PdfDatei(), gewaehlt);
    EXPECT_EQ(geraet.Hinweis(),
              "Der Ausdruck wurde als PDF-Datei gespeichert:\r\r" + gewaehlt.toStdString());
    DruckeKarte(Namen(k), 0, geraet);
    const QString zweite = QString::fromStdString(verzeichnis.Datei("pdf/Liste-2.pdf"));
    ASSERT_EQ(geraet.PdfDatei(), zweite);
    EXPECT_EQ(geraet.Hinweis(),
              "Der Ausdruck wurde als PDF-Datei gespeichert:\r\r" + zweite.toStdString());
    DruckeListe(Namen(k), 1, false, geraet);
    EXPECT_EQ(geraet.PdfDatei(), QString::fromStdString(verzeichnis.Datei("pdf/Liste-3.pdf")));

    EXPECT_EQ(PdfDateien(), (QStringList{"Liste-2.pdf", "Liste-3.pdf", "Liste.pdf"}));
    // The choice of the setup stays for the jobs to come.
    EXPECT_EQ(wahl.Drucker().outputFileName(), gewaehlt);
    EXPECT_EQ(wahl.Drucker().outputFormat(), QPrinter::PdfFormat);
    if (test::ProgrammDa("pdftotext")) {
        EXPECT_TRUE(PdfText(gewaehlt).contains("MatchCode, Titel, Untertitel"));
        EXPECT_TRUE(PdfText(zweite).contains("Titel der Karte"));
        EXPECT_FALSE(PdfText(zweite).contains("MatchCode, Titel, Untertitel"));
    }
}

TEST(Druckerwahl, FreierNameZaehltVorDerEndung) {
    test::Arbeitsverzeichnis ort;
    const auto anlegen = [&](const char* name) { std::ofstream(ort.Datei(name)) << "x"; };
    const auto pfad = [&](const char* name) { return QString::fromStdString(ort.Datei(name)); };
    EXPECT_EQ(Druckerwahl::FreierName(pfad("a.pdf")), pfad("a.pdf"));
    anlegen("a.pdf");
    EXPECT_EQ(Druckerwahl::FreierName(pfad("a.pdf")), pfad("a-2.pdf"));
    anlegen("a-2.pdf");
    EXPECT_EQ(Druckerwahl::FreierName(pfad("a.pdf")), pfad("a-3.pdf"));
    anlegen("ohne");
    EXPECT_EQ(Druckerwahl::FreierName(pfad("ohne")), pfad("ohne-2"));
    anlegen("x.y.pdf");
    EXPECT_EQ(Druckerwahl::FreierName(pfad("x.y.pdf")), pfad("x.y-2.pdf"));
}

// The pages of a printed PDF, as pdftotext gives them (a form feed ends each page).
std::vector<QString> Seitentexte(const QString& pdf) {
    QStringList teile = PdfText(pdf).split(QLatin1Char('\f'));
    if (!teile.isEmpty() && teile.back().trimmed().isEmpty()) {
        teile.removeLast();
    }
    return {teile.begin(), teile.end()};
}

struct Seitenwahl {
    const char* name;
    int kopien;
    bool sortiert;
    bool umgekehrt;
    int von;  // 0: all pages
    int bis;
    std::vector<int> seiten;  // the pages of the plain printout, in the order put out
};

void PrintTo(const Seitenwahl& w, std::ostream* aus) {
    *aus << w.name;
}

class Seitenwahltest : public DruckertextgeraetTest,
                       public ::testing::WithParamInterface<Seitenwahl> {
  protected:
    // A list of cards whose lines are too wide for the page: each card takes two printed
    // lines, so that pages can begin in the middle of a card's line.
    test::Kartendatei Liste(int karten) {
        std::vector<test::Bytes> saetze;
        std::vector<std::pair<std::string, std::int32_t>> index;
        for (int i = 0; i < karten; ++i) {
            const std::string mc = "Karte" + std::to_string(1000 + i);
            saetze.push_back(test::Kartensatz(
                0, {{"MatchCode", mc}, {"Titel", std::string(70, 'w') + std::to_string(i)}}));
            index.emplace_back(mc, i);
        }
        return test::KarteiSchreiben("p", saetze, index, karten - 1);
    }
};

// The printer setup's copies, order and page range, on the pages as the device lays them out.
TEST_P(Seitenwahltest, DruckerEinstellungenGeltenFuerDieGelegtenSeiten) {
    if (!test::ProgrammDa("pdftotext")) {
        GTEST_SKIP() << "pdftotext fehlt (poppler-utils)";
    }
    const auto k = Liste(115);
    DruckeListe(Namen(k), 1, false, geraet);
    ASSERT_TRUE(geraet.PdfDatei());
    const std::vector<QString> vorlage = Seitentexte(*geraet.PdfDatei());
    ASSERT_EQ(static_cast<int>(vorlage.size()), geraet.Seiten());
    ASSERT_EQ(vorlage.size(), 4u);
    // Some page begins with the continuation of a card's line.
    EXPECT_TRUE(std::any_of(vorlage.begin() + 1, vorlage.end(), [](const QString& seite) {
        return !seite.trimmed().startsWith(QStringLiteral("Karte"));
    }));

    const Seitenwahl& w = GetParam();
    QPrinter& d = wahl.Drucker();
    d.setCopyCount(w.kopien);
    d.setCollateCopies(w.sortiert);
    d.setPageOrder(w.umgekehrt ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    if (w.von > 0) {
        d.setPrintRange(QPrinter::PageRange);
        d.setFromTo(w.von, w.bis);
    }
    DruckeListe(Namen(k), 1, false, geraet);
    ASSERT_TRUE(geraet.PdfDatei());
    const std::vector<QString> seiten = Seitentexte(*geraet.PdfDatei());
    std::vector<QString> erwartet;
    for (const int s : w.seiten) {
        erwartet.push_back(vorlage[static_cast<std::size_t>(s - 1)]);
    }
    EXPECT_EQ(seiten, erwartet);
    EXPECT_EQ(geraet.Seiten(), static_cast<int>(w.seiten.size()));
    // The setup's choice holds for the next job as well.
    EXPECT_EQ(d.copyCount(), w.kopien);
    EXPECT_EQ(d.pageOrder(), w.umgekehrt ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    EXPECT_EQ(d.printRange(), w.von > 0 ? QPrinter::PageRange : QPrinter::AllPages);
    EXPECT_EQ(d.fromPage(), w.von);
}

INSTANTIATE_TEST_SUITE_P(
    Alle, Seitenwahltest,
    ::testing::Values(Seitenwahl{"Bereich", 1, true, false, 2, 3, {2, 3}},
                      Seitenwahl{"BereichBisZumEnde", 1, true, false, 3, 99, {3, 4}},
                      Seitenwahl{"Umgekehrt", 1, true, true, 0, 0, {4, 3, 2, 1}},
                      Seitenwahl{"ZweiSortiert", 2, true, false, 0, 0, {1, 2, 3, 4, 1, 2, 3, 4}},
                      Seitenwahl{"ZweiUnsortiert", 2, false, false, 0, 0, {1, 1, 2, 2, 3, 3, 4, 4}},
                      Seitenwahl{
                          "BereichUmgekehrtDreimal", 3, true, true, 2, 3, {3, 2, 3, 2, 3, 2}},
                      Seitenwahl{"EineSeiteZweimalUnsortiert", 2, false, false, 4, 4, {4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DruckertextgeraetTest, BereichHinterDerLetztenSeiteDrucktNichtsUndSagtWarum) {
    wahl.Drucker().setPrintRange(QPrinter::PageRange);
    wahl.Drucker().setFromTo(5, 6);
    const auto k =
        test::KarteiSchreiben("e", {test::Kartensatz(0, {{"MatchCode", "A"}})}, {{"A", 0}}, 0);
    for (const int kopien : {1, 2}) {
        wahl.Drucker().setCopyCount(kopien);
        try {
            DruckeKarte(Namen(k), 0, geraet);
            ADD_FAILURE() << "kein Druckfehler";
        } catch (const Druckfehler& f) {
            EXPECT_NE(std::string(f.what()).find("1 Seite"), std::string::npos) << f.what();
        }
        EXPECT_TRUE(PdfDateien().isEmpty());
        EXPECT_FALSE(geraet.PdfDatei());
        EXPECT_EQ(wahl.Drucker().fromPage(), 5);
    }
}

TEST_F(DruckertextgeraetTest, AbgebrochenerAuftragHinterlaesstKeinePdfDatei) {
    // The tag promises two cards, the index holds one.
    const auto k =
        test::KarteiSchreiben("f", {test::Kartensatz(0, {{"MatchCode", "A"}})}, {{"A", 0}}, 1);
    EXPECT_THROW(DruckeAlleKarten(Namen(k), geraet), DateiFehler);
    EXPECT_TRUE(PdfDateien().isEmpty());
    EXPECT_FALSE(geraet.PdfDatei());
    EXPECT_FALSE(geraet.Hinweis());
    EXPECT_TRUE(wahl.Drucker().outputFileName().isEmpty());
}

TEST_F(DruckertextgeraetTest, NichtStartbarerAuftragMeldetSichVerstaendlich) {
    wahl.PdfVerzeichnisSetzen(QString::fromStdString(verzeichnis.Datei("fehlt/auch")));
    const auto k =
        test::KarteiSchreiben("n", {test::Kartensatz(0, {{"MatchCode", "A"}})}, {{"A", 0}}, 0);
    try {
        DruckeKarte(Namen(k), 0, geraet);
        ADD_FAILURE() << "kein Druckfehler";
    } catch (const Druckfehler& f) {
        const std::string m = f.what();
        EXPECT_NE(m.find("PDF-Datei"), std::string::npos) << m;
        EXPECT_NE(m.find("fehlt/auch"), std::string::npos) << m;
    }
    EXPECT_FALSE(geraet.PdfDatei());
    // The device can take the next job.
    wahl.PdfVerzeichnisSetzen(QString::fromStdString(verzeichnis.Datei("pdf")));
    DruckeKarte(Namen(k), 0, geraet);
    EXPECT_TRUE(geraet.PdfDatei());
}

}  // namespace
}  // namespace folian
