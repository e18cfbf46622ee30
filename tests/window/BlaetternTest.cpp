// SPDX-License-Identifier: GPL-3.0-or-later
// Paging through the cards, opening card files, and what a missing file does.
#include <QApplication>
#include <QClipboard>
#include <QStatusTipEvent>
#include <QtTest/QTest>
#include <filesystem>

#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

const QString KeineDatei = QString::fromUtf8(Meldung::KeineDatei);

class BlaetternTest : public Fenstertest {};

struct Blaetterbefehl {
    const char* name;
    std::function<void(BlaetternTest&)> ausfuehren;
};

void PrintTo(const Blaetterbefehl& b, std::ostream* aus) {
    *aus << b.name;
}

class OhneDatei : public BlaetternTest, public ::testing::WithParamInterface<Blaetterbefehl> {};

TEST_P(OhneDatei, ZeigtDieMeldungUndAendertNichts) {
    Edit(2).setText(QStringLiteral("bleibt"));
    ui.ErwarteHinweis(KeineDatei);
    GetParam().ausfuehren(*this);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("bleibt"));
    EXPECT_EQ(Status(), QStringLiteral("1/1"));
    EXPECT_EQ(kartei.Position, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Alle, OhneDatei,
    ::testing::Values(
        Blaetterbefehl{"Vorwrtsblttern1", [](BlaetternTest& t) { t.Waehlen("Vorwrtsblttern1"); }},
        Blaetterbefehl{"Zurckblttern1", [](BlaetternTest& t) { t.Waehlen("Zurckblttern1"); }},
        Blaetterbefehl{"ErsteKarte1", [](BlaetternTest& t) { t.Waehlen("ErsteKarte1"); }},
        Blaetterbefehl{"LetzteKarte1", [](BlaetternTest& t) { t.Waehlen("LetzteKarte1"); }},
        Blaetterbefehl{"BitBtn7", [](BlaetternTest& t) { t.Klicken(7); }},
        Blaetterbefehl{"BitBtn8", [](BlaetternTest& t) { t.Klicken(8); }},
        Blaetterbefehl{"BitBtn9", [](BlaetternTest& t) { t.Klicken(9); }},
        Blaetterbefehl{"BitBtn10", [](BlaetternTest& t) { t.Klicken(10); }}));

TEST_F(BlaetternTest, OeffnenZeigtDieErsteKarteMitMarkeMatchCodeUndStand) {
    Oeffnen(FuenfKarten());
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    EXPECT_EQ(Form().Label14->text(), QStringLiteral("A"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
    EXPECT_EQ(Edit(4).text(), QStringLiteral("Autor A"));
    EXPECT_EQ(Edit(17).text(), QStringLiteral("Verlam A"));
    EXPECT_FALSE(Form().CheckBox1->isChecked());
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Folian 2.0 - [") +
                                        QString::fromStdString(ort.Datei("BUECHER.KRT")).toUpper() +
                                        QLatin1Char(']'));
    EXPECT_FALSE(Form().SicherungFreigegeben());
}

TEST_F(BlaetternTest, VorUndZurueckErsteUndLetzteKarte) {
    Oeffnen(FuenfKarten());
    Klicken(9);
    Klicken(9);
    EXPECT_EQ(Status(), QStringLiteral("3/5"));
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    Waehlen("LetzteKarte1");
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel E"));
    Klicken(8);
    EXPECT_EQ(Form().Label14->text(), QStringLiteral("D"));
    Waehlen("ErsteKarte1");
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    Klicken(10);
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    Klicken(7);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
}

TEST_F(BlaetternTest, HinterDerLetztenUndVorDerErstenBleibtAllesStehen) {
    Oeffnen(FuenfKarten());
    Waehlen("Zurckblttern1");
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    EXPECT_EQ(kartei.Position, 0);

    Klicken(10);
    Edit(3).setFocus();
    Tippen(Edit(3), QStringLiteral("nicht gesichert"));
    // Behind the last card there is nothing to show, so nothing is asked either.
    Waehlen("Vorwrtsblttern1");
    Klicken(9);
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    EXPECT_EQ(kartei.Position, 4);
    EXPECT_EQ(Edit(3).text(), QStringLiteral("nicht gesichert"));
}

TEST_F(BlaetternTest, MitTastenWieFolian20BlaetternStrgVUndStrgZImFeldStattEinzufuegen) {
    Oeffnen(FuenfKarten());
    TastenWieFolian20();
    QGuiApplication::clipboard()->setText(QStringLiteral("EINGEFUEGT"));
    Edit(3).setFocus();
    Taste(Edit(3), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    EXPECT_EQ(Edit(3).text(), QString());
    Taste(Edit(3), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("3/5"));
    Taste(Edit(3), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel B"));
    // Paging fills the edits by program: that does not enable the save.
    EXPECT_FALSE(Form().SicherungFreigegeben());
}

TEST_F(BlaetternTest, ErneutesOeffnenZeigtWiederDieErsteKarte) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    Klicken(10);
    Oeffnen(datei);
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
}

TEST_F(BlaetternTest, AbgebrochenesOeffnenLaesstDateiUndKarte) {
    Oeffnen(FuenfKarten());
    Klicken(9);
    const QString titel = Form().windowTitle();
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, std::nullopt);
    Klicken(2);
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    EXPECT_EQ(Form().windowTitle(), titel);
    EXPECT_EQ(kartei.Datendatei, ort.Datei("BUECHER.KRT"));
}

TEST_F(BlaetternTest, FehlendeTagdateiMeldetDateiNichtGefundenUndDasProgrammGehtWeiter) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    Klicken(9);
    std::filesystem::copy_file(datei.krt(), ort.Datei("OHNETAG.KRT"));
    std::filesystem::copy_file(datei.idx(), ort.Datei("OHNETAG.IDX"));

    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, Pfad("OHNETAG.KRT"));
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Datei nicht gefunden"));
    Waehlen("Auswhlen1");
    // Names, caption and position are set; the form shows nothing of the card file before.
    EXPECT_EQ(kartei.Tagdatei, ort.Datei("OHNETAG.TAG"));
    EXPECT_TRUE(Form().windowTitle().endsWith(QStringLiteral("OHNETAG.KRT]")));
    EXPECT_EQ(kartei.Position, 0);
    EXPECT_EQ(Edit(2).text(), QString());
    EXPECT_EQ(Status(), QStringLiteral("0/0"));
    EXPECT_FALSE(ui.SanduhrAktiv());

    // The next command runs as usual.
    Oeffnen(datei);
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
}

TEST_F(BlaetternTest, FehlendeIndexdateiLeertDasFormularVorDemFehler) {
    const Kartendatei datei = FuenfKarten();
    std::filesystem::copy_file(datei.krt(), ort.Datei("OHNEIDX.KRT"));
    std::filesystem::copy_file(datei.tag(), ort.Datei("OHNEIDX.TAG"));
    Oeffnen(datei);
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, Pfad("OHNEIDX.KRT"));
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Datei nicht gefunden"));
    Waehlen("Auswhlen1");
    EXPECT_EQ(Edit(2).text(), QString());
    EXPECT_EQ(Form().Label14->text(), QString());
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
}

// After naming a new card file the window shows the empty form of its first card, not the old
// card under the new name, and commands that read cards say quietly that there is none yet.
TEST_F(BlaetternTest, NachNeuBenennenLeeresFormularUndBlaetternMeldetEsLeise) {
    Oeffnen(FuenfKarten());
    Klicken(9);
    ui.ErwarteFrage(QString::fromUtf8(Meldung::NeueKarteiStatt).arg("BUECHER.KRT"), true);
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad("NEU"));
    Klicken(1);
    EXPECT_EQ(Status(), QStringLiteral("Neuer Datensatz"));
    EXPECT_EQ(Formular(), QStringList(17, QString()));
    EXPECT_EQ(Form().Label14->text(), QString());
    EXPECT_EQ(Form().Label1->text(), QString::fromUtf8(Meldung::NeueKartei));
    EXPECT_EQ(kartei.Position, 0);
    // Ready for typing; a hint covers the word only while the mouse is on its control.
    EXPECT_EQ(QApplication::focusWidget(), &Edit(2));
    QStatusTipEvent hinweis(QStringLiteral("Feld für die Reihe des Buches."));
    QApplication::sendEvent(&Form(), &hinweis);
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Feld für die Reihe des Buches."));
    QStatusTipEvent weg{QString()};
    QApplication::sendEvent(&Form(), &weg);
    EXPECT_EQ(Form().Label1->text(), QString::fromUtf8(Meldung::NeueKartei));

    // No error box: the status line says it, once for each command.
    const QString keine = QString::fromUtf8(Meldung::NochKeineKarte);
    for (const char* befehl :
         {"Vorwrtsblttern1", "Zurckblttern1", "ErsteKarte1", "LetzteKarte1", "Nchstemarkierte1",
          "ingesamterKartesuchen1", "nachAutormarkieren1", "Alle1", "ListeallerKarten1",
          "Karteikarte1", "AlleKartendrucken1", "ListeallerKarten2", "Alleeines1"}) {
        Form().Label1->clear();
        Waehlen(befehl);
        EXPECT_EQ(Form().Label1->text(), keine) << befehl;
    }
    for (const int knopf : {4, 7, 8, 9, 10}) {
        Form().Label1->clear();
        Klicken(knopf);
        EXPECT_EQ(Form().Label1->text(), keine) << "BitBtn" << knopf;
    }
    EXPECT_EQ(Status(), QStringLiteral("Neuer Datensatz"));

    // The first card typed into the empty form creates the card file.
    Edit(2).setFocus();
    Tippen(Edit(2), QStringLiteral("Erste"));
    MatchCodeBestaetigen(QStringLiteral("Erste"), QStringLiteral("Erste"));
    Waehlen("Editierungsichern1");
    EXPECT_EQ(Status(), QStringLiteral("1/1"));
    EXPECT_EQ(DateiLesen(ort.Datei("NEU.TAG")), Tagsatz(0));
}

}  // namespace
}  // namespace folian::test
