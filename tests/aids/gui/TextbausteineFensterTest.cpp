// SPDX-License-Identifier: GPL-3.0-or-later
// The text-module command in the card window: which list belongs to which field, the missing
// list, the dialog's buttons and close box, and the appending of the chosen module.
#include <QListWidget>
#include <QtTest/QTest>

#include "aids/gui/TBtnBottomDlg4.h"
#include "tests/aids/gui/Hilfsmittelfenster.h"

namespace folian::test {
namespace {

class TextbausteineFensterTest : public Hilfsmitteltest {
  protected:
    void SetUp() override { Oeffnen(FuenfKarten()); }

    // The text-module dialog; `schritt` gets it and closes it.
    void Bausteindialog(std::function<void(TBtnBottomDlg4&)> schritt) {
        ImDialog<TBtnBottomDlg4>("BtnBottomDlg4", std::move(schritt));
    }

    static QStringList Zeilen(const TBtnBottomDlg4& d) {
        QStringList zeilen;
        for (int i = 0; i < d.ListBox1->count(); ++i) {
            zeilen << d.ListBox1->item(i)->text();
        }
        return zeilen;
    }

    static void Waehle(TBtnBottomDlg4& d, int zeile) {
        d.ListBox1->item(zeile)->setSelected(true);
        d.OKBtn->click();
    }
};

struct Bausteinfeld {
    const char* name;
    int edit;
    const char* datei;
    const char* meldungsname;
};

void PrintTo(const Bausteinfeld& f, std::ostream* aus) {
    *aus << f.name;
}

class JedesBausteinfeld : public TextbausteineFensterTest,
                          public ::testing::WithParamInterface<Bausteinfeld> {};

TEST_P(JedesBausteinfeld, MeldetDieFehlendeListeUndOeffnetKeinenDialog) {
    const QStringList vorher = Formular();
    Edit(GetParam().edit).setFocus();
    ui.ErwarteHinweis(QStringLiteral("Achtung!\r\rDie Datei %1 existiert nicht. Lesen Sie in der "
                                     "Hilfe nach, wie Sie diese Datei anlegen k\u00F6nnen "
                                     "(Thema: BEDIENUNG/TEXTBAUSTEINE).")
                          .arg(QString::fromLatin1(GetParam().meldungsname)));
    Waehlen("Textbausteine1");
    EXPECT_EQ(Formular(), vorher);
}

TEST_P(JedesBausteinfeld, HaengtDenGewaehltenBausteinOhneTrennerAnSeinFeldAn) {
    // Each list exists, so that taking the wrong one would show.
    DateiAnlegen("verlag.txt", "Verlag XY\r\nCD\r\n");
    DateiAnlegen("autoren.txt", "Autor XY\r\nCD\r\n");
    DateiAnlegen("sachgeb.txt", "Sachgebiet XY\r\nCD\r\n");
    const int nummer = GetParam().edit;
    Edit(nummer).setText(QStringLiteral("AB"));
    Edit(nummer).setFocus();
    QStringList vorher = Formular();

    Bausteindialog([&](TBtnBottomDlg4& d) {
        const QString erste = QString::fromLatin1(GetParam().datei) == "verlag.txt" ? "Verlag XY"
                              : QString::fromLatin1(GetParam().datei) == "autoren.txt"
                                  ? "Autor XY"
                                  : "Sachgebiet XY";
        EXPECT_EQ(Zeilen(d), (QStringList{erste, QStringLiteral("CD")}));
        // The first entry is chosen and the list has the keys.
        ASSERT_EQ(d.ListBox1->selectedItems().size(), 1);
        EXPECT_EQ(d.ListBox1->selectedItems().front()->text(), erste);
        EXPECT_TRUE(d.ListBox1->hasFocus());
        Waehle(d, 1);
    });
    Waehlen("Textbausteine1");

    vorher[nummer - 1] = QStringLiteral("ABCD");
    EXPECT_EQ(Formular(), vorher);
    EXPECT_EQ(ui.Zwischenablage, QStringLiteral("CD"));
    // The appended module is the user's change of the field: it can be saved at once.
    EXPECT_TRUE(Form().SicherungFreigegeben());
}

INSTANTIATE_TEST_SUITE_P(Alle, JedesBausteinfeld,
                         ::testing::Values(Bausteinfeld{"Verlag", 5, "verlag.txt", "VERLAG.TXT"},
                                           Bausteinfeld{"Autor", 4, "autoren.txt", "AUTOREN.TXT"},
                                           Bausteinfeld{"Sachgebiet", 7, "sachgeb.txt",
                                                        "SACHGEB.TXT"}));

// A list brought over from Windows as "VERLAG.TXT" is the Verlag field's list; two lists that
// differ only in case are reported by name, and the field keeps its text.
TEST_F(TextbausteineFensterTest, VerlagslisteInGrossschreibungWirdGefundenZweiWerdenGemeldet) {
    DateiAnlegen("VERLAG.TXT", "Hanser\r\nPiper\r\n");
    Edit(5).setText(QStringLiteral("AB"));
    Edit(5).setFocus();
    Bausteindialog([&](TBtnBottomDlg4& d) {
        EXPECT_EQ(Zeilen(d), (QStringList{QStringLiteral("Hanser"), QStringLiteral("Piper")}));
        Waehle(d, 1);
    });
    Waehlen("Textbausteine1");
    EXPECT_EQ(Edit(5).text(), QStringLiteral("ABPiper"));

    DateiAnlegen("Verlag.Txt", "Rowohlt\r\n");
    const QStringList vorher = Formular();
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral(
        "Ung\u00FCltiger Dateiname\n\nDie Dateien VERLAG.TXT und Verlag.Txt unterscheiden sich "
        "nur in der Gro\u00DF- und Kleinschreibung; unter Windows w\u00E4ren sie eine Datei."));
    Waehlen("Textbausteine1");
    EXPECT_EQ(Formular(), vorher);
}

TEST_F(TextbausteineFensterTest, TutNichtsWennKeinBausteinfeldDenFokusHat) {
    DateiAnlegen("verlag.txt", "CD\r\n");
    DateiAnlegen("autoren.txt", "CD\r\n");
    DateiAnlegen("sachgeb.txt", "CD\r\n");
    ui.Zwischenablage = QStringLiteral("alt");
    for (const int nummer : {2, 3, 6, 9, 17}) {
        Edit(nummer).setFocus();
        const QStringList vorher = Formular();
        Waehlen("Textbausteine1");  // any prompt would fail the test
        EXPECT_EQ(Formular(), vorher) << "Edit" << nummer;
    }
    EXPECT_EQ(ui.Zwischenablage, QStringLiteral("alt"));
}

// The ways of leaving the dialog without taking a module.
struct Verlassen {
    const char* name;
    void (*tun)(TBtnBottomDlg4&);
};

void PrintTo(const Verlassen& v, std::ostream* aus) {
    *aus << v.name;
}

class OhneUebernahme : public TextbausteineFensterTest,
                       public ::testing::WithParamInterface<Verlassen> {};

TEST_P(OhneUebernahme, HaengtNichtsAnUndLeertDieZwischenablage) {
    DateiAnlegen("verlag.txt", "CD\r\nEF\r\n");
    Edit(5).setText(QStringLiteral("AB"));
    Edit(5).setFocus();
    ui.Zwischenablage = QStringLiteral("alter Text");
    Bausteindialog([](TBtnBottomDlg4& d) {
        d.ListBox1->item(1)->setSelected(true);  // chosen, but not taken over
        GetParam().tun(d);
    });
    Waehlen("Textbausteine1");
    EXPECT_EQ(Edit(5).text(), QStringLiteral("AB"));
    EXPECT_EQ(ui.Zwischenablage, QString());
}

INSTANTIATE_TEST_SUITE_P(
    Alle, OhneUebernahme,
    ::testing::Values(Verlassen{"Abbruch", [](TBtnBottomDlg4& d) { d.CancelBtn->click(); }},
                      Verlassen{"Escape",
                                [](TBtnBottomDlg4& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
                      Verlassen{"Schliessfeld", [](TBtnBottomDlg4& d) { d.close(); }}));

TEST_F(TextbausteineFensterTest, UebernehmenOhneAuswahlFragtNachUndLaesstDenDialogOffen) {
    DateiAnlegen("verlag.txt", "CD\r\n");
    Edit(5).setText(QStringLiteral("AB"));
    Edit(5).setFocus();
    ui.Zwischenablage = QStringLiteral("alter Text");
    Bausteindialog([this](TBtnBottomDlg4& d) {
        d.ListBox1->clearSelection();  // the user took the chosen entry back
        d.OKBtn->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(ui.Zwischenablage, QStringLiteral("alter Text"));
        d.close();
    });
    ui.ErwarteHinweis(
        QStringLiteral("Bitte w\u00E4hlen Sie zuerst einen Textbaustein aus der Liste aus."));
    Waehlen("Textbausteine1");
    EXPECT_EQ(Edit(5).text(), QStringLiteral("AB"));
}

// Keyboard only: the dialog opens on the first entry, Down moves to the next, Enter takes it.
TEST_F(TextbausteineFensterTest, PfeiltasteUndEnterUebernehmenOhneMaus) {
    DateiAnlegen("autoren.txt", "Goethe\r\nSchiller\r\nFontane\r\n");
    Edit(4).clear();
    Edit(4).setFocus();
    Bausteindialog([](TBtnBottomDlg4& d) {
        QTest::keyClick(d.focusWidget(), Qt::Key_Down);
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    Waehlen("Textbausteine1");
    EXPECT_EQ(Edit(4).text(), QStringLiteral("Schiller"));
}

TEST_F(TextbausteineFensterTest, EinDoppelklickUebernimmtDieZeile) {
    DateiAnlegen("autoren.txt", "Goethe\r\nSchiller\r\n");
    Edit(4).setFocus();
    Bausteindialog([](TBtnBottomDlg4& d) {
        QListWidgetItem* zeile = d.ListBox1->item(1);
        const QPoint mitte = d.ListBox1->visualItemRect(zeile).center();
        QTest::mouseClick(d.ListBox1->viewport(), Qt::LeftButton, {}, mitte);
        QTest::mouseDClick(d.ListBox1->viewport(), Qt::LeftButton, {}, mitte);
    });
    Waehlen("Textbausteine1");
    EXPECT_EQ(Edit(4).text(), QStringLiteral("Autor ASchiller"));
}

TEST_F(TextbausteineFensterTest, DieHilfeLaesstDenDialogOffen) {
    DateiAnlegen("sachgeb.txt", "Lyrik\r\n");
    Edit(7).setFocus();
    Bausteindialog([](TBtnBottomDlg4& d) {
        d.HelpBtn->click();
        EXPECT_TRUE(d.isVisible());
        d.CancelBtn->click();
    });
    ui.ErwarteHilfe(14);
    Waehlen("Textbausteine1");
}

TEST_F(TextbausteineFensterTest, ZeigtDieErsten51ZeilenUndLiestDieListeJedesMalNeu) {
    std::string sechzig;
    for (int i = 1; i <= 60; ++i) {
        sechzig += "Verlag " + std::to_string(i) + "\r\n";
    }
    DateiAnlegen("verlag.txt", sechzig);
    Edit(5).setFocus();
    Bausteindialog([](TBtnBottomDlg4& d) {
        ASSERT_EQ(d.ListBox1->count(), 51);
        EXPECT_EQ(d.ListBox1->item(50)->text(), QStringLiteral("Verlag 51"));
        d.CancelBtn->click();
    });
    Waehlen("Textbausteine1");

    DateiAnlegen("verlag.txt", "");
    Bausteindialog([](TBtnBottomDlg4& d) {
        EXPECT_EQ(d.ListBox1->count(), 0);
        d.CancelBtn->click();
    });
    Waehlen("Textbausteine1");
}

TEST_F(TextbausteineFensterTest, NimmtBausteineInUtf8UndWindows1252) {
    DateiAnlegen("verlag.txt", "M\xC3\xBCller & S\xC3\xB6hne\r\n");  // UTF-8
    DateiAnlegen("autoren.txt", "G\xF6the\r\n");                     // Windows-1252
    Edit(5).setFocus();
    Bausteindialog([](TBtnBottomDlg4& d) { Waehle(d, 0); });
    Waehlen("Textbausteine1");
    EXPECT_EQ(Edit(5).text(), QStringLiteral("M\u00FCller & S\u00F6hne"));

    Edit(4).setFocus();
    Bausteindialog([](TBtnBottomDlg4& d) { Waehle(d, 0); });
    Waehlen("Textbausteine1");
    EXPECT_EQ(Edit(4).text(), QStringLiteral("Autor AG\u00F6the"));
}

TEST_F(TextbausteineFensterTest, VerweigertEinenBausteinDenEineKarteNichtHaltenKann) {
    DateiAnlegen("verlag.txt",
                 "\xC5\x81\xC3\xB3"
                 "d\xC5\xBA Verlag\r\n");  // "Łódź Verlag"
    Edit(5).setText(QStringLiteral("AB"));
    Edit(5).setFocus();
    Bausteindialog([](TBtnBottomDlg4& d) { Waehle(d, 0); });
    ui.ErwarteHinweis(
        QStringLiteral("Das Zeichen \u201E\u0141\u201C kann in einer Karte nicht "
                       "gespeichert werden.\rDer Textbaustein wurde nicht "
                       "\u00FCbernommen."));
    Waehlen("Textbausteine1");
    EXPECT_EQ(Edit(5).text(), QStringLiteral("AB"));
}

TEST_F(TextbausteineFensterTest, DasAngehaengteKommtBeimSichernInDieKarte) {
    DateiAnlegen("verlag.txt", "M\xC3\xBCller\r\n");
    Bytes erwartet = Satz(DateiLesen(kartei.Datendatei), 0);
    Edit(5).setText(QStringLiteral("Verlag "));
    Edit(5).setFocus();
    Bausteindialog([](TBtnBottomDlg4& d) { Waehle(d, 0); });
    Waehlen("Textbausteine1");
    Tippen(Edit(5), QStringLiteral("!"));  // typing enables the save
    Waehlen("Editierungsichern1");

    TextEinsetzen(erwartet, "Verlag", "Verlag M\xFCller!");
    EXPECT_EQ(Satz(DateiLesen(kartei.Datendatei), 0), erwartet);
}

}  // namespace
}  // namespace folian::test
