// SPDX-License-Identifier: GPL-3.0-or-later
// The search commands in the card window: the order of the hits, the question after each, the
// end of a run, what cancelling or closing the dialog does, each command's caption and fields,
// and the no-file guard of every search and marking command.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "tests/search/gui/Suchfenster.h"

namespace folian::test {
namespace {

const QString Titelsuche = QStringLiteral("Suche nach Titel/Untertitel...");

TEST_F(Suchfenster, TrefferKommenAbDerErstenPositionNichtAbDerAktuellen) {
    // "zauberberg" is in the title of position 2 and the subtitle of position 9.
    KarteiOeffnen({}, 7);
    SuchwortEingeben(Titelsuche, QStringLiteral("zauberberg"));
    Treffer(false);
    Waehlen("nachTitelsuchen1");
    EXPECT_EQ(kartei.Position, 2);
    EXPECT_EQ(Status(), QStringLiteral("3/11"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Der Zauberberg"));

    kartei.Position = 7;
    Form().KarteAnzeigen();
    SuchwortEingeben(Titelsuche, QStringLiteral("zauberberg"));
    Treffer(true);
    Treffer(false);
    Waehlen("nachTitelsuchen1");
    EXPECT_EQ(Status(), QStringLiteral("10/11"));
    EXPECT_EQ(Edit(3).text(), QStringLiteral("Zauberberg, zweiter Teil"));
}

TEST_F(Suchfenster, JaNachDemLetztenTrefferMeldetDasEndeUndDerTrefferBleibt) {
    KarteiOeffnen();
    SuchwortEingeben(Titelsuche, QStringLiteral("ZAUBERBERG"));
    Treffer(true);
    Treffer(true);
    KeineWeitereKarte();
    Waehlen("nachTitelsuchen1");
    EXPECT_EQ(kartei.Position, 9);
    EXPECT_EQ(Status(), QStringLiteral("10/11"));
    EXPECT_EQ(Edit(5).text(), QStringLiteral("Fischer Verlag"));
}

TEST_F(Suchfenster, OhneTrefferBleibtDasFensterMitSeinenEingaben) {
    KarteiOeffnen({}, 4);
    Edit(2).selectAll();
    Tippen(Edit(2), QStringLiteral("Ungesichert"));
    SuchwortEingeben(Titelsuche, QStringLiteral("nirgends"));
    // A hit would replace the typing: asked before the search; without a hit the typing stays,
    // still to be saved.
    ui.ErwarteSichernFrage(QStringLiteral("Die Karte \"Karte04\" wurde geändert.\rMöchten Sie die "
                                          "Änderungen sichern?"),
                           Sicherungsantwort::Verwerfen);
    KeineWeitereKarte();
    Waehlen("nachTitelsuchen1");
    EXPECT_EQ(kartei.Position, 4);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Ungesichert"));
    EXPECT_EQ(Status(), QStringLiteral("5/11"));
    EXPECT_TRUE(Form().SicherungFreigegeben());
}

TEST_F(Suchfenster, SucheOhneSanduhr) {
    KarteiOeffnen();
    Suchwortdialog(Titelsuche, [this](TBtnBottomDlg1& d) {
        EXPECT_FALSE(ui.SanduhrAktiv());
        Tippen(*d.Edit1, QStringLiteral("zauberberg"));
        d.OKBtn->click();
    });
    Treffer(false);
    Waehlen("nachTitelsuchen1");
    EXPECT_FALSE(ui.SanduhrAktiv());
}

struct Abbrechen {
    const char* name;
    std::function<void(TBtnBottomDlg1&)> tun;
};

void PrintTo(const Abbrechen& a, std::ostream* aus) {
    *aus << a.name;
}

class SucheAbbrechen : public Suchfenster, public ::testing::WithParamInterface<Abbrechen> {};

TEST_P(SucheAbbrechen, StartetKeineSucheUndZeigtNichts) {
    KarteiOeffnen({}, 4);
    Edit(2).selectAll();
    Tippen(Edit(2), QStringLiteral("Ungesichert"));
    const qsizetype vorher = ui.Protokoll().size();
    Suchwortdialog(QStringLiteral("Suche nach Autor..."), GetParam().tun);
    Waehlen("nachAutorsuchen1");
    // Only the dialog; no question, no message. The window keeps its typing.
    EXPECT_EQ(ui.Protokoll().size(), vorher + 1) << ui.Protokoll().join('\n').toStdString();
    EXPECT_EQ(kartei.Position, 4);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Ungesichert"));
}

INSTANTIATE_TEST_SUITE_P(
    Alle, SucheAbbrechen,
    ::testing::Values(Abbrechen{"Abbruch",
                                [](TBtnBottomDlg1& d) {
                                    Tippen(*d.Edit1, QStringLiteral("goethe"));
                                    d.CancelBtn->click();
                                }},
                      Abbrechen{"Escape",
                                [](TBtnBottomDlg1& d) {
                                    Tippen(*d.Edit1, QStringLiteral("goethe"));
                                    QTest::keyClick(d.Edit1, Qt::Key_Escape);
                                }},
                      Abbrechen{"LeeresFeldMitOK", [](TBtnBottomDlg1& d) { d.OKBtn->click(); }},
                      Abbrechen{"LeeresFeldSchliessfeld", [](TBtnBottomDlg1& d) { d.close(); }}));

TEST_F(Suchfenster, SchliessfeldSuchtMitDemGetipptenWortOhneUebergabedatei) {
    KarteiOeffnen();
    Suchwortdialog(QStringLiteral("Suche nach Autor..."), [](TBtnBottomDlg1& d) {
        Tippen(*d.Edit1, QStringLiteral("Goethe"));
        d.close();
    });
    Treffer(true);
    Treffer(false);
    Waehlen("nachAutorsuchen1");
    EXPECT_EQ(kartei.Position, 6);
    EXPECT_FALSE(UebergabeVorhanden());
}

TEST_F(Suchfenster, OKHinterlaesstDasSuchwortInDerUebergabedatei) {
    KarteiOeffnen();
    SuchwortEingeben(QStringLiteral("Suche nach Autor..."), QStringLiteral("Äsop"));
    Treffer(false);
    Waehlen("nachAutorsuchen1");
    EXPECT_EQ(kartei.Position, 7);
    EXPECT_EQ(Uebergabe(), AlsBytes("\xC4sop\r\n"));
}

TEST_F(Suchfenster, SucheInEinerBenanntenKarteiOhneKarteSagtEsInDerStatuszeile) {
    NeuBenennen("NEU");
    Waehlen("ingesamterKartesuchen1");
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Die Kartei enthält noch keine Karte."));
}

// One search command: how it is started, its dialog caption, a word and the positions it finds.
struct Suchfall {
    const char* name;
    const char* menuepunkt;  // nullptr: the tool button BitBtn4
    const char* titel;
    const char* wort;
    std::vector<int> treffer;
};

void PrintTo(const Suchfall& f, std::ostream* aus) {
    *aus << f.name;
}

class Suchbefehl : public Suchfenster, public ::testing::WithParamInterface<Suchfall> {
  protected:
    void starten() {
        if (GetParam().menuepunkt) {
            Waehlen(GetParam().menuepunkt);
        } else {
            Klicken(4);
        }
    }
};

TEST_P(Suchbefehl, FindetGenauSeineTrefferInIndexfolge) {
    const Suchfall& f = GetParam();
    KarteiOeffnen();
    // Every hit is offered once; the run ends on the last one.
    SuchwortEingeben(QString::fromUtf8(f.titel), QString::fromUtf8(f.wort));
    for (std::size_t i = 0; i < f.treffer.size(); ++i) {
        Treffer(true);
    }
    KeineWeitereKarte();
    starten();
    EXPECT_EQ(kartei.Position, f.treffer.empty() ? 0 : f.treffer.back());
    if (f.treffer.size() > 1) {
        // The first hit comes first.
        SuchwortEingeben(QString::fromUtf8(f.titel), QString::fromUtf8(f.wort));
        Treffer(false);
        starten();
        EXPECT_EQ(kartei.Position, f.treffer.front());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alle, Suchbefehl,
    ::testing::Values(
        Suchfall{"ExakterMatchCode",
                 "nachexaktemMatchCode1",
                 "Suche nach exaktem MatchCode...",
                 "Karte05",
                 {5}},
        Suchfall{"ExakterMatchCodeUnterscheidetGrossKlein",
                 "nachexaktemMatchCode1",
                 "Suche nach exaktem MatchCode...",
                 "karte05",
                 {}},
        Suchfall{"ExakterMatchCodeNurGanz",
                 "nachexaktemMatchCode1",
                 "Suche nach exaktem MatchCode...",
                 "Karte0",
                 {}},
        Suchfall{"InhaltImMatchCode",
                 "nachInhaltimMatchCode1",
                 "Suche nach Inhalt im MatchCode...",
                 "KARTE1",
                 {10}},
        Suchfall{"TitelOderUntertitel",
                 "nachTitelsuchen1",
                 "Suche nach Titel/Untertitel...",
                 "zauberberg",
                 {2, 9}},
        Suchfall{"TitelUndUntertitelEinmal",
                 "nachTitelsuchen1",
                 "Suche nach Titel/Untertitel...",
                 "faust",
                 {5}},
        Suchfall{"Autor", "nachAutorsuchen1", "Suche nach Autor...", "Goethe", {3, 6}},
        Suchfall{"AutorUmlautBehaeltGrossschreibung",
                 "nachAutorsuchen1",
                 "Suche nach Autor...",
                 "äsop",
                 {}},
        Suchfall{"Sachgebiet", "nachSachgebiet1", "Suche nach Sachgebiet...", "ROMAN", {6}},
        Suchfall{"Band", "nachBandsuchen1", "Suche nach Band...", "iii", {7}},
        Suchfall{"Verlag", "nachVerlagsuchen1", "Suche nach Verlag...", "fischer", {9}},
        Suchfall{"Bemerkung", "nachBemerkungsuchen1", "Suche nach Bemerkung...", "randnotiz", {4}},
        Suchfall{"GesamteKarteOhneBemerkung",
                 "ingesamterKartesuchen1",
                 "Suche in gesamter Karte...",
                 "randnotiz",
                 {}},
        Suchfall{"GesamteKarteReihe",
                 "ingesamterKartesuchen1",
                 "Suche in gesamter Karte...",
                 "klassiker",
                 {3}},
        Suchfall{"IsbnZehnGleichDreizehn",
                 "nachISBNsuchen1",
                 "Suche nach ISBN...",
                 "9783161484100",
                 {1, 10}},
        Suchfall{
            "WerkzeugknopfWieGesamteKarte", nullptr, "Suche in gesamter Karte...", "1.1.99", {9}}));

// Every command of this group on an empty program shows the no-file guard and nothing else.
class OhneDatei : public Suchfenster, public ::testing::WithParamInterface<const char*> {};

TEST_P(OhneDatei, ZeigtDenDateiwaechter) {
    ui.ErwarteHinweis(
        QStringLiteral("Achtung!\r\rEs befindet sich noch keine Datei im Speicher. "
                       "Bitte neu anlegen oder eine vorhandene Datei öffnen."));
    if (std::string(GetParam()) == "BitBtn4") {
        Klicken(4);
    } else {
        Waehlen(GetParam());
    }
    EXPECT_EQ(ui.Protokoll().size(), 1);
    EXPECT_FALSE(Form().CheckBox1->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Alle, OhneDatei,
    ::testing::Values("nachexaktemMatchCode1", "nachInhaltimMatchCode1", "nachTitelsuchen1",
                      "nachAutorsuchen1", "nachSachgebiet1", "nachBandsuchen1", "nachVerlagsuchen1",
                      "nachBemerkungsuchen1", "ingesamterKartesuchen1", "nachISBNsuchen1",
                      "BitBtn4", "Nchstemarkierte1", "Vorherigemarkierte1", "MarkiereKarte1",
                      "Kartenichtmarkieren1", "nachMatchCodemarkieren1", "nach1",
                      "nachAutormarkieren1", "nachSachgebietmarkieren1", "nachBandmarkierten1",
                      "nachBemerkungmarkieren1", "Alle1", "AlleKarten1",
                      "Markierungeninvertieren1"));

}  // namespace
}  // namespace folian::test
