// SPDX-License-Identifier: GPL-3.0-or-later
// The user-interface service and what the windows share: the Qt text edge, the message boxes,
// the file dialogs, the error wrapper, the dialog base, the hourglass and the help file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dienst/Dateidialoge.h"
#include "dienst/Dialogbasis.h"
#include "dienst/Fehlerfang.h"
#include "dienst/Hilfedatei.h"
#include "dienst/Hilfefenster.h"
#include "dienst/QtOberflaeche.h"
#include "dienst/Qttext.h"
#include "store/DateiFehler.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/gui/SkriptOberflaeche.h"

namespace folian::test {
namespace {

TEST(Qttext, AlleBytesKommenUnveraendertZurueck) {
    std::string alle;
    for (int b = 0; b < 256; ++b) {
        alle.push_back(static_cast<char>(b));
    }
    const auto zurueck = AusQString(ZuQString(alle));
    ASSERT_TRUE(zurueck.has_value());
    EXPECT_EQ(*zurueck, alle);
    EXPECT_EQ(ZuQString("\xC4\x80\xDF"), QStringLiteral("Ä€ß"));
}

TEST(Qttext, ZeichenAusserhalbVonWindows1252GebenKeinErgebnis) {
    EXPECT_FALSE(AusQString(QStringLiteral("Łódź")).has_value());
    EXPECT_FALSE(AusQString(QStringLiteral("a😀")).has_value());
    EXPECT_EQ(AusQString(QStringLiteral("Œuvre")), std::optional<std::string>("\x8C"
                                                                              "uvre"));
}

TEST(Qttext, PrueferLaesstNurWindows1252Durch) {
    Cp1252Pruefer pruefer;
    int pos = 0;
    const std::pair<QString, QValidator::State> faelle[] = {
        {QStringLiteral(""), QValidator::Acceptable},
        {QStringLiteral("Müller & Söhne – „Verlag“ €5"), QValidator::Acceptable},
        {QStringLiteral("Ω"), QValidator::Invalid},
        {QStringLiteral("abc√"), QValidator::Invalid},
        {QStringLiteral("😀"), QValidator::Invalid},
    };
    for (auto [text, erwartet] : faelle) {
        EXPECT_EQ(pruefer.validate(text, pos), erwartet) << text.toStdString();
    }
}

TEST(Qttext, DateinamenGehenAlsBytesDesSystemsHinUndZurueck) {
    const QString pfad = QStringLiteral("/tmp/Bücher/ROMANE.KRT");
    EXPECT_EQ(AlsDateiname(pfad), std::string("/tmp/B\xC3\xBC"
                                              "cher/ROMANE.KRT"));
    EXPECT_EQ(AusDateiname(AlsDateiname(pfad)), pfad);
}

TEST(Meldungsfenster, ZeilenumbruecheAusWagenruecklaeufen) {
    EXPECT_EQ(Anzeigetext(QStringLiteral("Achtung!\r\rText")), QStringLiteral("Achtung!\n\nText"));
    EXPECT_EQ(Anzeigetext(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
}

TEST(Meldungsfenster, TitelSymbolUndKnoepfeJeArt) {
    auto hinweis = Meldungsfenster(Meldungsart::Hinweis, QStringLiteral("A\rB"), nullptr);
    EXPECT_EQ(hinweis->windowTitle(), QStringLiteral("Hinweis!"));
    EXPECT_EQ(hinweis->icon(), QMessageBox::Information);
    EXPECT_EQ(hinweis->text(), QStringLiteral("A\nB"));
    EXPECT_EQ(hinweis->textFormat(), Qt::PlainText);
    ASSERT_EQ(hinweis->buttons().size(), 1);
    EXPECT_EQ(hinweis->buttons().front()->text(), QStringLiteral("OK"));

    auto frage = Meldungsfenster(Meldungsart::Frage, QStringLiteral("Weiter?"), nullptr);
    EXPECT_EQ(frage->windowTitle(), QStringLiteral("Frage?"));
    EXPECT_EQ(frage->icon(), QMessageBox::Question);
    ASSERT_EQ(frage->buttons().size(), 2);
    EXPECT_EQ(frage->defaultButton()->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(frage->escapeButton()->text(), QStringLiteral("&Nein"));

    auto fehler =
        Meldungsfenster(Meldungsart::Fehler, QStringLiteral("Datei nicht gefunden"), nullptr);
    EXPECT_EQ(fehler->windowTitle(), QStringLiteral("Fehler!"));
    EXPECT_EQ(fehler->icon(), QMessageBox::Critical);
}

TEST(Meldungsfenster, SichernFrageMitDreiAntworten) {
    auto box =
        Meldungsfenster(Meldungsart::Sichern, QStringLiteral("Geändert.\rSichern?"), nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Frage?"));
    EXPECT_EQ(box->text(), QStringLiteral("Geändert.\nSichern?"));
    QStringList knoepfe;
    for (const QAbstractButton* k : box->buttons()) {
        knoepfe << k->text();
    }
    knoepfe.sort();
    EXPECT_EQ(knoepfe, QStringList({"&Abbrechen", "&Sichern", "&Verwerfen"}));
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&Sichern"));
    EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("&Abbrechen"));
}

// The dialogs start in the folder of the card file in memory, else in the documents folder,
// never in the program's (hidden) working folder.
TEST(Dateidialoge, StartordnerIstDerOrdnerDerKarteiSonstDokumente) {
    const Arbeitsverzeichnis ort;
    std::filesystem::create_directories(ort.Datei("Sammlung"));
    const QString kartei = QString::fromStdString(ort.Datei("Sammlung/ROMANE.KRT"));
    EXPECT_EQ(Startordner(kartei), QString::fromStdString(ort.Datei("Sammlung")));
    // The test's own home has no documents folder at first: then the home folder.
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(QFileInfo::exists(dokumente));
    EXPECT_EQ(Startordner(QString()), QDir::homePath());
    ASSERT_TRUE(QDir().mkpath(dokumente));
    EXPECT_EQ(Dokumentenordner(), dokumente);
    EXPECT_EQ(Startordner(QString()), dokumente);
    EXPECT_EQ(Startordner(QString::fromStdString(ort.Datei("fehlt/ROMANE.KRT"))), dokumente);
    EXPECT_NE(Startordner(QString()), QDir::currentPath());
    QDir(dokumente).removeRecursively();

    SkriptOberflaeche ui;
    auto dlg = DateidialogBauen(Dateidialog::OpenDialog1, nullptr, ui, Startordner(kartei));
    EXPECT_EQ(dlg->directory().absolutePath(), QString::fromStdString(ort.Datei("Sammlung")));
}

TEST(Dateidialoge, FilterAlsQtNamensfilter) {
    EXPECT_EQ(QtNamensfilter("Bücherdatenbanken|*.KRT"),
              QStringLiteral("Bücherdatenbanken (*.KRT)"));
    EXPECT_EQ(QtNamensfilter("Alle Dateien (*.*)|*.*"), QStringLiteral("Alle Dateien (*.*) (*)"));
    EXPECT_EQ(QtNamensfilter("A|*.A|B|*.B;*.C"), QStringLiteral("A (*.A);;B (*.B *.C)"));
}

TEST(Dateidialoge, JederDialogMitFilterArtUndHilfeknopf) {
    SkriptOberflaeche ui;
    struct Fall {
        Dateidialog dialog;
        const char* filter;
        QFileDialog::AcceptMode art;
        QFileDialog::FileMode modus;
        bool hilfe;
    };
    const Fall faelle[] = {
        {Dateidialog::OpenDialog1, "Bücherdatenbanken (*.KRT)", QFileDialog::AcceptOpen,
         QFileDialog::ExistingFile, true},
        {Dateidialog::SaveDialog1, "Bücherdatenbank (*.KRT)", QFileDialog::AcceptSave,
         QFileDialog::AnyFile, true},
        {Dateidialog::OpenDialog2, "Alle Dateien (*.*) (*)", QFileDialog::AcceptOpen,
         QFileDialog::AnyFile, false},
        {Dateidialog::SaveDialog2, "ASCII-Datei (*.ASC)", QFileDialog::AcceptSave,
         QFileDialog::AnyFile, false},
    };
    for (const Fall& f : faelle) {
        auto dlg = DateidialogBauen(f.dialog, nullptr, ui, QDir::currentPath());
        SCOPED_TRACE(dlg->objectName().toStdString());
        EXPECT_EQ(dlg->nameFilters(), QStringList{QString::fromUtf8(f.filter)});
        EXPECT_EQ(dlg->acceptMode(), f.art);
        EXPECT_EQ(dlg->fileMode(), f.modus);
        EXPECT_TRUE(dlg->testOption(QFileDialog::DontConfirmOverwrite));
        auto* hilfe = dlg->findChild<QPushButton*>(QStringLiteral("HelpBtn"));
        EXPECT_EQ(hilfe != nullptr, f.hilfe);
        if (hilfe) {
            ui.ErwarteHilfe(Angaben(f.dialog).hilfekontext);
            hilfe->click();
        }
    }
    EXPECT_EQ(Angaben(Dateidialog::OpenDialog1).hilfekontext, 5);
    EXPECT_EQ(Angaben(Dateidialog::SaveDialog1).hilfekontext, 0);
    EXPECT_TRUE(Angaben(Dateidialog::SaveDialog2).arbeitsverzeichnisWechseln);
    EXPECT_FALSE(Angaben(Dateidialog::OpenDialog1).arbeitsverzeichnisWechseln);
}

// Card files and exports brought over from Windows in lower or mixed case are offered by the real
// dialogs as well, while the filter text stays as it is.
TEST(Dateidialoge, ZeigenDateienInJederSchreibweise) {
    SkriptOberflaeche ui;
    const Arbeitsverzeichnis ort;
    for (const char* name : {"ROMANE.KRT", "romane.krt", "Krimis.Krt", "liste.asc", "LISTE2.ASC",
                             "Liste3.Asc", "romane.idx", "notiz.txt"}) {
        std::ofstream(ort.Datei(name)) << "x";
    }
    const struct {
        Dateidialog dialog;
        QStringList erwartet;
    } faelle[] = {
        {Dateidialog::OpenDialog1, {"Krimis.Krt", "ROMANE.KRT", "romane.krt"}},
        {Dateidialog::SaveDialog1, {"Krimis.Krt", "ROMANE.KRT", "romane.krt"}},
        {Dateidialog::SaveDialog2, {"LISTE2.ASC", "Liste3.Asc", "liste.asc"}},
    };
    for (const auto& f : faelle) {
        auto dlg = DateidialogBauen(f.dialog, nullptr, ui, QDir::currentPath());
        SCOPED_TRACE(dlg->objectName().toStdString());
        dlg->show();
        auto* liste = dlg->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(liste, nullptr);
        const auto angezeigt = [&] {
            QStringList namen;
            const QModelIndex wurzel = liste->rootIndex();
            for (int i = 0; i < liste->model()->rowCount(wurzel); ++i) {
                namen << liste->model()->index(i, 0, wurzel).data().toString();
            }
            namen.sort(Qt::CaseSensitive);
            return namen;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return angezeigt() == f.erwartet; }, 5000))
            << angezeigt().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(dlg->nameFilters().size(), 1);
        dlg->hide();
    }
}

// ----- The error wrapper and the hourglass -----

TEST(Befehl, DateiFehlerWirdGemeldetUndDieSanduhrEndet) {
    SkriptOberflaeche ui;
    bool weiter = false;
    ui.ErwarteFehlermeldung(QStringLiteral("Datei nicht gefunden\n\nDatei: /x/ROMANE.TAG"));
    BefehlAusfuehren(ui, [&] {
        Sanduhr aussen(ui);
        ui.SanduhrEin();  // an hourglass without its guard, as a command may leave behind
        throw DateiFehler(Fehlercode::DateiNichtGefunden, "/x/ROMANE.TAG");
        weiter = true;
    });
    EXPECT_FALSE(weiter);
    EXPECT_FALSE(ui.SanduhrAktiv());
}

TEST(Befehl, AndereAusnahmenEntkommenEbensoWenig) {
    SkriptOberflaeche ui;
    ui.ErwarteFehlermeldung(QStringLiteral("Interner Fehler: kaputt"));
    BefehlAusfuehren(ui, [] { throw std::runtime_error("kaputt"); });
    ui.ErwarteFehlermeldung(QStringLiteral("Unbekannter interner Fehler."));
    BefehlAusfuehren(ui, [] { throw 42; });
}

TEST(Sanduhr, VerschachteltBisZumLetztenWaechter) {
    SkriptOberflaeche ui;
    {
        Sanduhr eins(ui);
        {
            Sanduhr zwei(ui);
            EXPECT_TRUE(ui.SanduhrAktiv());
        }
        EXPECT_TRUE(ui.SanduhrAktiv());
    }
    EXPECT_FALSE(ui.SanduhrAktiv());
    ui.SanduhrAus();  // one too many does no harm
    EXPECT_FALSE(ui.SanduhrAktiv());
}

// ----- The dialog base -----

class Probedialog : public Dialogbasis {
  public:
    Probedialog(Oberflaeche& ui, bool mitEscape) : Dialogbasis(ui) {
        setObjectName(QStringLiteral("Probedialog"));
        Clientgroesse(200, 100);
        abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
        Verbinden(abbruch, [this] {
            ++abbruchKlicks;
            reject();
        });
        fehler = new QPushButton(QStringLiteral("Fehler"), this);
        Verbinden(fehler, [] { throw DateiFehler(Fehlercode::ZugriffVerweigert, "d"); });
        if (mitEscape) {
            EscapeKnopf(abbruch);
        }
    }
    QPushButton* abbruch;
    QPushButton* fehler;
    int abbruchKlicks = 0;
};

TEST(Dialogbasis, EscapeKlicktDenEscapeKnopfDasSchliessfeldNicht) {
    SkriptOberflaeche ui;
    Probedialog d(ui, true);
    EXPECT_EQ(d.size(), QSize(200, 100));
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.abbruchKlicks, 1);
    EXPECT_FALSE(d.isVisible());
    d.show();
    d.close();
    EXPECT_EQ(d.abbruchKlicks, 1);
    EXPECT_FALSE(d.isVisible());
}

TEST(Dialogbasis, OhneEscapeKnopfBleibtEscapeWirkungslos) {
    SkriptOberflaeche ui;
    Probedialog d(ui, false);
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.abbruchKlicks, 0);
    d.hide();
}

TEST(Dialogbasis, KnopfhandlerLaufenImFehlerumschlag) {
    SkriptOberflaeche ui;
    Probedialog d(ui, true);
    ui.ErwarteFehlermeldungMitAnfang(QStringLiteral("Dateizugriff verweigert"));
    d.fehler->click();
}

// ----- Help -----

std::string Lesen(const std::string& datei) {
    std::ifstream ein(datei);
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

TEST(Hilfedatei, HatEinThemaFuerJedeKontextnummerUndDieTextbausteinDateien) {
    const std::string hilfe = Lesen(FOLIAN_HILFEQUELLE);
    ASSERT_FALSE(hilfe.empty());
    for (int kontext : {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 30, 31, 32}) {
        EXPECT_NE(hilfe.find("<a name=\"" + Hilfeanker(kontext).toStdString() + "\">"),
                  std::string::npos)
            << kontext;
    }
    const auto thema = hilfe.find("BEDIENUNG/TEXTBAUSTEINE</h2>");
    ASSERT_NE(thema, std::string::npos);
    const auto naechstes = hilfe.find("<h2>", thema + 1);
    const std::string text = hilfe.substr(thema, naechstes - thema);
    // How a list is written (encodings, line ends), where it is looked for, the sample lists.
    for (const char* wort :
         {"verlag.txt", "autoren.txt", "sachgeb.txt", "51", "Zeile", "UTF-8", "Windows-1252",
          "(LF)", "(CR LF)", "~/.local/share/folian", "XDG_DATA_HOME", "--arbeitsordner",
          "share/folian/beispiele", "Terminal"}) {
        EXPECT_NE(text.find(wort), std::string::npos) << wort;
    }
    EXPECT_EQ(text.find("beliebigen"), std::string::npos);  // not "any text editor" alone
}

TEST(Hilfedatei, ArbeitsverzeichnisVorDemDatenverzeichnis) {
    Arbeitsverzeichnis ort;
    const QString installiert = HilfedateiFinden();
    EXPECT_NE(installiert, QDir::current().filePath(QStringLiteral("folian.hlp")));
    std::filesystem::copy_file(FOLIAN_HILFEQUELLE, ort.Datei("folian.hlp"));
    EXPECT_EQ(HilfedateiFinden(), QString::fromStdString(ort.Datei("folian.hlp")));
}

TEST(Hilfe, QtOberflaecheZeigtDasThemaDesKontexts) {
    Arbeitsverzeichnis ort;
    std::filesystem::copy_file(FOLIAN_HILFEQUELLE, ort.Datei("folian.hlp"));
    QWidget haupt;
    QtOberflaeche ui(&haupt);
    ui.Hilfe(16);
    auto* fenster = haupt.findChild<Hilfefenster*>(QStringLiteral("Hilfefenster"));
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->Browser()->source().fragment(), QStringLiteral("kontext16"));
    EXPECT_TRUE(fenster->Browser()->toPlainText().contains(QStringLiteral("Der MatchCode")));
    ui.Hilfe(14);
    EXPECT_EQ(haupt.findChildren<Hilfefenster*>().size(), 1);
    EXPECT_EQ(fenster->Browser()->source().fragment(), QStringLiteral("kontext14"));

    // What the card window puts into the text is shown, and shown afresh at the next call.
    QString einsatz = QStringLiteral("ERSTER EINSATZ");
    ui.HilfeAufbereitungSetzen([&einsatz](const QString& html) {
        return QString(html).replace(QStringLiteral("Der MatchCode"), einsatz);
    });
    ui.Hilfe(16);
    EXPECT_TRUE(fenster->Browser()->toPlainText().contains(QStringLiteral("ERSTER EINSATZ")));
    einsatz = QStringLiteral("ZWEITER EINSATZ");
    ui.Hilfe(16);
    EXPECT_TRUE(fenster->Browser()->toPlainText().contains(QStringLiteral("ZWEITER EINSATZ")));
    fenster->close();
}

}  // namespace
}  // namespace folian::test
