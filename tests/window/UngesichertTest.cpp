// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved typing is never dropped without a question: every command that would replace or end the
// form asks "Sichern", "Verwerfen" or "Abbrechen" first, and nothing is asked when nothing was
// typed.
#include <QApplication>
#include <QRadioButton>
#include <QSessionManager>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>

#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Meldungen.h"

namespace folian::test {
namespace {

const QString GeaendertB =
    QStringLiteral("Die Karte \"B\" wurde geändert.\rMöchten Sie die Änderungen sichern?");
const QString NeueKarte =
    QStringLiteral("Die neue Karte ist noch nicht gesichert.\rMöchten Sie sie sichern?");

class UngesichertTest : public Fenstertest {
  protected:
    // Card B of five on display, with " neu" typed behind its title.
    void KarteBGeaendert() {
        datei_ = FuenfKarten();
        Oeffnen(datei_);
        Klicken(9);
        Edit(2).setFocus();
        Edit(2).end(false);
        Tippen(Edit(2), QStringLiteral(" neu"));
        ASSERT_TRUE(Form().SicherungFreigegeben());
        krt_ = DateiLesen(datei_.krt());
        idx_ = DateiLesen(datei_.idx());
    }

    // Nothing changed: the form, the position and the card file are as KarteBGeaendert left them.
    void ErwarteUnveraendert() {
        EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel B neu"));
        EXPECT_EQ(Status(), QStringLiteral("2/5"));
        EXPECT_EQ(kartei.Datendatei, datei_.krt());
        EXPECT_TRUE(Form().SicherungFreigegeben());
        EXPECT_TRUE(Form().isVisible());
        EXPECT_EQ(DateiLesen(datei_.krt()), krt_);
        EXPECT_EQ(DateiLesen(datei_.idx()), idx_);
    }

    Kartendatei datei_;
    Bytes krt_, idx_;
};

struct Befehl {
    const char* name;
    // What the command asks before the question about the typing (answered so that it goes on).
    std::function<void(UngesichertTest&)> vorher;
    std::function<void(UngesichertTest&)> ausfuehren;
};

void PrintTo(const Befehl& b, std::ostream* aus) {
    *aus << b.name;
}

const auto Menue = [](const char* name) { return [name](UngesichertTest& t) { t.Waehlen(name); }; };
const auto Knopf = [](int nummer) { return [nummer](UngesichertTest& t) { t.Klicken(nummer); }; };
const auto Nichts = [](UngesichertTest&) {};
const auto Suchwort = [](UngesichertTest& t) {
    t.ui.ErwarteDialog(QStringLiteral("BtnBottomDlg1"), [](QDialog& d) {
        Element<QLineEdit>(d, QStringLiteral("Edit1")).setText(QStringLiteral("Titel"));
        Element<QPushButton>(d, QStringLiteral("OKBtn")).click();
    });
};
const auto Ja = [](const char* frage) {
    return [frage](UngesichertTest& t) { t.ui.ErwarteFrage(QString::fromUtf8(frage), true); };
};

class JederBefehl : public UngesichertTest, public ::testing::WithParamInterface<Befehl> {};

// "Abbrechen" leaves the typing, the card on display and the card file as they were.
TEST_P(JederBefehl, FragtVorDemErsetzenUndAbbrechenLaesstAllesWieEsWar) {
    KarteBGeaendert();
    GetParam().vorher(*this);
    ui.ErwarteSichernFrage(GeaendertB, Sicherungsantwort::Abbrechen);
    GetParam().ausfuehren(*this);
    EXPECT_TRUE(ui.AllesErledigt());
    ErwarteUnveraendert();
}

INSTANTIATE_TEST_SUITE_P(
    Alle, JederBefehl,
    ::testing::Values(
        Befehl{"Vorwrtsblttern1", Nichts, Menue("Vorwrtsblttern1")},
        Befehl{"Zurckblttern1", Nichts, Menue("Zurckblttern1")},
        Befehl{"ErsteKarte1", Nichts, Menue("ErsteKarte1")},
        Befehl{"LetzteKarte1", Nichts, Menue("LetzteKarte1")}, Befehl{"BitBtn7", Nichts, Knopf(7)},
        Befehl{"BitBtn8", Nichts, Knopf(8)}, Befehl{"BitBtn9", Nichts, Knopf(9)},
        Befehl{"BitBtn10", Nichts, Knopf(10)},
        Befehl{"Nchstemarkierte1", Nichts, Menue("Nchstemarkierte1")},
        Befehl{"Auswhlen1",
               [](UngesichertTest& t) {
                   t.ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1,
                                            QString::fromStdString(t.ort.Datei("BUECHER.KRT")));
               },
               Knopf(2)},
        Befehl{"NeueDateianlegen1",
               [](UngesichertTest& t) {
                   t.ui.ErwarteFrage(QString::fromUtf8(Meldung::NeueKarteiStatt).arg("BUECHER.KRT"),
                                     true);
                   t.ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, t.Pfad("ROMANE"));
               },
               Knopf(1)},
        Befehl{"ingesamterKartesuchen1", Suchwort, Menue("ingesamterKartesuchen1")},
        Befehl{"BitBtn4", Suchwort, Knopf(4)},
        Befehl{"nachTitelsuchen1", Suchwort, Menue("nachTitelsuchen1")},
        Befehl{"nach1",
               [](UngesichertTest& t) {
                   t.ui.ErwarteDialog(QStringLiteral("BtnBottomDlg8"), [](QDialog& d) {
                       Element<QRadioButton>(d, QStringLiteral("RadioButton1")).click();
                       Element<QPushButton>(d, QStringLiteral("OKBtn")).click();
                   });
                   Suchwort(t);
               },
               Menue("nach1")},
        Befehl{"AlleKarten1", Ja("Wollen Sie wirklich alle Karten markieren?"),
               Menue("AlleKarten1")},
        Befehl{"ListeallerKarten1", Nichts, Menue("ListeallerKarten1")},
        Befehl{"Neueinfgen1", Nichts, Menue("Neueinfgen1")}, Befehl{"BitBtn5", Nichts, Knopf(5)},
        Befehl{"Lschen2", Nichts, Menue("Lschen2")}, Befehl{"BitBtn6", Nichts, Knopf(6)},
        Befehl{"Lsche1", Nichts, Menue("Lsche1")},
        Befehl{"Duplizieren1", Nichts, Menue("Duplizieren1")},
        Befehl{"MatchCodendern1", Nichts, Menue("MatchCodendern1")},
        Befehl{"Exportieren2", Nichts, Menue("Exportieren2")},
        Befehl{"MarkierteKarteninDatei1", Nichts, Menue("MarkierteKarteninDatei1")},
        Befehl{"Beenden1", Nichts, Menue("Beenden1")},
        Befehl{"Schliessfeld", Nichts, [](UngesichertTest& t) { t.Form().close(); }}),
    [](const ::testing::TestParamInfo<Befehl>& info) { return std::string(info.param.name); });

TEST_F(UngesichertTest, WiederherstellenFragtEbenso) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    ui.ErwarteFrage(QStringLiteral("Soll die aktuelle Karte gelöscht werden?"), true);
    ui.ErwarteFrage(QStringLiteral("Wirklich??"), true);
    Waehlen("Lschen2");
    ASSERT_EQ(Status(), QStringLiteral("1/4"));
    Tippen(Edit(3), QStringLiteral("getippt"));
    ui.ErwarteSichernFrage(
        QStringLiteral("Die Karte \"B\" wurde geändert.\rMöchten Sie die Änderungen sichern?"),
        Sicherungsantwort::Abbrechen);
    Waehlen("Wiederherstellen1");
    EXPECT_EQ(Status(), QStringLiteral("1/4"));
    EXPECT_EQ(Edit(3).text(), QStringLiteral("getippt"));
}

TEST_F(UngesichertTest, VerwerfenGehtWeiterUndFragtDanachNichtMehr) {
    KarteBGeaendert();
    ui.ErwarteSichernFrage(GeaendertB, Sicherungsantwort::Verwerfen);
    Taste(Edit(2), Qt::Key_PageDown);
    EXPECT_EQ(Status(), QStringLiteral("3/5"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel C"));
    EXPECT_FALSE(Form().SicherungFreigegeben());
    EXPECT_EQ(DateiLesen(datei_.krt()), krt_);
    // The typing is gone with card B: paging on asks nothing.
    Taste(Edit(2), Qt::Key_PageUp);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel B"));
}

TEST_F(UngesichertTest, SichernSichertWieF2UndGehtDannWeiter) {
    KarteBGeaendert();
    ui.ErwarteSichernFrage(GeaendertB, Sicherungsantwort::Sichern);
    Klicken(9);
    EXPECT_EQ(Status(), QStringLiteral("3/5"));
    EXPECT_FALSE(Form().SicherungFreigegeben());
    Klicken(8);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel B neu"));
    EXPECT_EQ(DateiLesen(datei_.idx()), idx_);
    EXPECT_NE(DateiLesen(datei_.krt()), krt_);
}

// A new card is saved with the MatchCode dialog; when the user refuses the MatchCode there, the
// command does not go on and the typed card stays.
TEST_F(UngesichertTest, NeueKarteSichernFragtDenMatchCodeUndAbgelehntBleibtSie) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    Waehlen("Neueinfgen1");
    Tippen(Edit(2), QStringLiteral("Zauberberg"));

    ui.ErwarteSichernFrage(NeueKarte, Sicherungsantwort::Sichern);
    MatchCodeDialog([](TBtnBottomDlg& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("Zauberberg"));
        d.CancelBtn->click();
    });
    ui.ErwarteHinweis(QString::fromUtf8(Meldung::KeinMatchCode));
    Klicken(10);
    EXPECT_EQ(Status(), QStringLiteral("Neuer Datensatz"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Zauberberg"));
    EXPECT_EQ(DateiLesen(datei.tag()), Tagsatz(4));

    ui.ErwarteSichernFrage(NeueKarte, Sicherungsantwort::Sichern);
    MatchCodeBestaetigen(QStringLiteral("Zauberberg"), QStringLiteral("Zauberberg"));
    Klicken(10);
    EXPECT_EQ(DateiLesen(datei.tag()), Tagsatz(5));
    EXPECT_EQ(Status(), QStringLiteral("6/6"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Zauberberg"));
}

// A failed save (here the index is gone) ends the command with the error report; the typing stays.
TEST_F(UngesichertTest, ScheiterndesSichernHaeltDenBefehlAn) {
    KarteBGeaendert();
    std::filesystem::remove(datei_.idx());
    ui.ErwarteSichernFrage(GeaendertB, Sicherungsantwort::Sichern);
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Datei nicht gefunden"));
    Waehlen("ErsteKarte1");
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel B neu"));
    EXPECT_TRUE(Form().SicherungFreigegeben());

    // Closing the window, the failed save keeps it open.
    ui.ErwarteSichernFrage(GeaendertB, Sicherungsantwort::Sichern);
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Datei nicht gefunden"));
    EXPECT_FALSE(Form().close());
    EXPECT_TRUE(Form().isVisible());
}

TEST_F(UngesichertTest, OhneGetipptesFragtNiemand) {
    const Kartendatei datei = FuenfKarten();
    Oeffnen(datei);
    // Showing cards, copying and selecting in a field, the mark box: nothing typed.
    Klicken(9);
    Edit(2).setFocus();
    Taste(Edit(2), Qt::Key_A, Qt::ControlModifier);
    Taste(Edit(2), Qt::Key_C, Qt::ControlModifier);
    Taste(Edit(2), Qt::Key_Escape);
    Form().CheckBox1->click();
    Taste(Edit(2), Qt::Key_PageDown);
    EXPECT_EQ(Status(), QStringLiteral("3/5"));
    // An empty new card holds nothing either.
    Waehlen("Neueinfgen1");
    Klicken(7);
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    // Typing undone again leaves the card as it was.
    Tippen(Edit(3), QStringLiteral("u"));
    ASSERT_TRUE(Form().SicherungFreigegeben());
    Taste(Edit(3), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit(3).text(), QString());
    Klicken(9);
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    Waehlen("Neueinfgen1");
    Form().close();
    EXPECT_FALSE(Form().isVisible());
}

// "Beenden" with typing asks the one question about it, not also "Wollen Sie das Programm
// beenden?"; without typing it asks that as before.
TEST_F(UngesichertTest, BeendenFragtEinmal) {
    KarteBGeaendert();
    ui.ErwarteSichernFrage(GeaendertB, Sicherungsantwort::Verwerfen);
    Waehlen("Beenden1");
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(DateiLesen(datei_.krt()), krt_);
}

TEST_F(UngesichertTest, SchliessfeldSichertUndSchliesst) {
    KarteBGeaendert();
    ui.ErwarteSichernFrage(GeaendertB, Sicherungsantwort::Sichern);
    EXPECT_TRUE(Form().close());
    EXPECT_FALSE(Form().isVisible());
    EXPECT_NE(DateiLesen(datei_.krt()), krt_);
}

// The end of the desktop session asks like the close box when the session manager lets the
// program ask; the offscreen platform's manager does not, and then no box waits for nobody.
TEST_F(UngesichertTest, SitzungsendeOhneErlaubnisZuFragenZeigtKeinFenster) {
    KarteBGeaendert();
    auto* sitzung = qApp->findChild<QSessionManager*>();
    ASSERT_NE(sitzung, nullptr);
    ASSERT_FALSE(sitzung->allowsInteraction());
    emit qApp->commitDataRequest(*sitzung);
    ErwarteUnveraendert();
}

}  // namespace
}  // namespace folian::test
