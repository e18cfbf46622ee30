// SPDX-License-Identifier: GPL-3.0-or-later
// The card window as it is drawn: size and border, the card area, the status line, the tool
// bar, the tab order, the complete main menu, the windows of the start and the MatchCode dialog.
#include <QApplication>
#include <QFrame>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <utility>
#include <vector>

#include "aids/gui/TBtnBottomDlg2.h"
#include "aids/gui/TBtnBottomDlg3.h"
#include "aids/gui/TBtnBottomDlg4.h"
#include "aids/gui/TForm2.h"
#include "aids/gui/TForm3.h"
#include "aids/gui/TForm4.h"
#include "output/gui/Druckerwahl.h"
#include "output/gui/TBtnBottomDlg5.h"
#include "search/gui/TBtnBottomDlg1.h"
#include "search/gui/TBtnBottomDlg8.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Startfenster.h"

namespace folian::test {
namespace {

class AufbauTest : public Fenstertest {};

TEST_F(AufbauTest, GezeichneterClientbereichIstStandardUndKleinsteGroesse) {
    EXPECT_EQ(Form().centralWidget()->size(), QSize(626, 433));
    EXPECT_EQ(Form().height(), 433 + Form().menuBar()->height());
    EXPECT_EQ(Form().minimumSize(), QSize(626, 433 + Form().menuBar()->height()));
    EXPECT_GT(Form().maximumWidth(), 2000);
    EXPECT_GT(Form().maximumHeight(), 2000);
    const Qt::WindowFlags flags = Form().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("Folian 2.0 - [Unbenannt]"));
    EXPECT_EQ(Form().objectName(), QStringLiteral("Form1"));
}

struct Feldangabe {
    int edit;
    int label;
    const char* beschriftung;
    int links, oben, breite, laenge;
    const char* hinweis;
};

TEST_F(AufbauTest, FeldeditsMitBeschriftungLageBreiteLaengeUndHinweis) {
    const Feldangabe felder[] = {
        {2, 2, "Titel:", 88, 88, 513, 80, "Feld für den Titel des Buches."},
        {3, 3, "Untertitel:", 88, 112, 513, 80, "Feld für den Untertitel des Buches."},
        {4, 4, "Autor(en):", 88, 136, 513, 80, "Feld für den/die Namen des/der Autor(s)/(en)."},
        {5, 5, "Verlag:", 88, 160, 329, 50, "Feld für den Namen des Verlages."},
        {6, 6, "Reihe:", 88, 184, 513, 80, "Feld für die Reihe des Buches."},
        {7, 7, "Sachgebiet:", 88, 208, 513, 80, "Feld für das Sachgebiet des Buches."},
        {8, 8, "Band:", 88, 232, 329, 50, "Feld für das Band des Buches."},
        {9, 9, "ISBN:", 88, 272, 193, 20, "Feld für die ISBN-Nummer des Buches."},
        {1, 10, "Jahr:", 88, 296, 65, 4, "Feld für das Erscheinungsjahr des Buches."},
        {10, 11, "Auflage:", 88, 320, 193, 20, "Feld für die Auflage des Buches."},
        {11, 12, "Seiten:", 88, 344, 193, 20, "Feld für die Anzahl der Seiten des Buches."},
        {12, 13, "Preis:", 88, 368, 193, 20, "Feld für den Preis des Buches."},
        {13, 15, "Standort:", 416, 272, 185, 20, "Feld für den Standort des Buches."},
        {14, 16, "Geliehen von:", 416, 296, 185, 20,
         "Feld, in dem Sie festlegen können, von wem Sie das Buch geliehen haben."},
        {15, 17, "Rückgabetermin:", 416, 320, 185, 20, "Feld für den Rückgabetermin des Buches."},
        {16, 18, "Verliehen an:", 416, 344, 185, 20,
         "Feld für den Namen, an wen Sie das Buch verliehen haben."},
        {17, 19, "Verliehen am:", 416, 368, 185, 20,
         "Feld für das Datum, an dem Sie das Buch verliehen haben."},
    };
    for (const Feldangabe& f : felder) {
        SCOPED_TRACE(f.beschriftung);
        QLineEdit& e = Edit(f.edit);
        EXPECT_EQ(e.geometry(), QRect(f.links, f.oben, f.breite, 25));
        EXPECT_EQ(e.maxLength(), f.laenge);
        EXPECT_EQ(e.toolTip(), QString::fromUtf8(f.hinweis));
        EXPECT_EQ(e.statusTip(), QString::fromUtf8(f.hinweis));
        auto& l = Element<QLabel>(*Form().centralWidget(), QStringLiteral("Label%1").arg(f.label));
        EXPECT_EQ(l.text(), QString::fromUtf8(f.beschriftung));
        EXPECT_TRUE(l.alignment().testFlag(Qt::AlignRight));
        EXPECT_LE(l.geometry().right(), f.links);
        EXPECT_EQ(l.font().family(), QStringLiteral("Liberation Sans"));
        // Edit<n> belongs to the card field whose label it carries.
        EXPECT_EQ(l.buddy(), &e);
    }
}

TEST_F(AufbauTest, KartenbereichUndStatuszeile) {
    QWidget& c = *Form().centralWidget();
    EXPECT_EQ(Form().CheckBox1->geometry(), QRect(8, 56, 17, 17));
    EXPECT_TRUE(Form().CheckBox1->text().isEmpty());
    EXPECT_EQ(Form().Label14->pos(), QPoint(32, 56));
    EXPECT_EQ(Form().Label14->toolTip(),
              QStringLiteral("Der MatchCode, Sortierkriterium der Karte."));
    EXPECT_EQ(Element<QFrame>(c, QStringLiteral("Bevel1")).geometry(), QRect(2, 48, 622, 353));
    EXPECT_EQ(Element<QFrame>(c, QStringLiteral("Panel1")).geometry(), QRect(2, 408, 388, 23));
    EXPECT_EQ(Element<QFrame>(c, QStringLiteral("Panel2")).geometry(), QRect(392, 408, 65, 23));
    EXPECT_EQ(Element<QFrame>(c, QStringLiteral("Panel3")).geometry(), QRect(459, 408, 165, 23));
    EXPECT_EQ(Form().Label1->pos(), QPoint(9, 413));
    EXPECT_EQ(Form().Label20->pos(), QPoint(408, 413));
    EXPECT_EQ(Form().Label21->geometry().topLeft(), QPoint(472, 414));
    EXPECT_EQ(Form().Label21->width(), 145);
    EXPECT_TRUE(Form().Label21->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(Form().Label21->text(), QStringLiteral("1/1"));
    EXPECT_EQ(Form().Label20->toolTip(), QStringLiteral("Aktuelle Uhrzeit."));
    EXPECT_EQ(Element<QFrame>(c, QStringLiteral("Panel2")).toolTip(),
              QStringLiteral("Aktuelle Uhrzeit."));
    EXPECT_EQ(Form().Label21->toolTip(),
              QStringLiteral("Aktueller Datensatz/Anzahl aller Datensätze."));
    EXPECT_EQ(Form().Label1->font().pixelSize(), 11);
}

TEST_F(AufbauTest, ZehnWerkzeugknoepfeMitBildUndHinweis) {
    const std::pair<int, const char*> knoepfe[] = {
        {8, "Neu"},
        {32, "Öffnen"},
        {64, "Editierung sichern"},
        {96, "In gesamter Karte suchen."},
        {128, "Neue Karte anlegen."},
        {152, "Aktuelle Karte löschen."},
        {184, "Zum ersten Datensatz."},
        {208, "Zum vorherigen Datensatz."},
        {232, "Zum nächsten Datensatz."},
        {256, "Zum letzten Datensatz."},
    };
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        QPushButton& k = BitBtn(i);
        EXPECT_EQ(k.geometry(), QRect(knoepfe[i - 1].first, 8, 25, 25));
        EXPECT_EQ(k.toolTip(), QString::fromUtf8(knoepfe[i - 1].second));
        EXPECT_FALSE(k.icon().isNull());
        EXPECT_EQ(k.isEnabled(), i != 3);
    }
    EXPECT_FALSE(Menue("Editierungsichern1").isEnabled());
}

TEST_F(AufbauTest, TabReihenfolgeKnoepfeKaestchenFelder) {
    QStringList erwartet;
    for (int i = 1; i <= 10; ++i) {
        erwartet << QStringLiteral("BitBtn%1").arg(i);
    }
    erwartet << QStringLiteral("CheckBox1");
    for (int e : {2, 3, 4, 5, 6, 7, 8, 9, 1, 10, 11, 12, 13, 14, 15, 16, 17}) {
        erwartet << QStringLiteral("Edit%1").arg(e);
    }
    QStringList kette;
    QWidget* w = &BitBtn(1);
    do {
        if (w->window() == &Form() && erwartet.contains(w->objectName()) &&
            !kette.contains(w->objectName())) {
            kette << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != &BitBtn(1));
    EXPECT_EQ(kette, erwartet);
}

// ----- The main menu -----

struct Punkt {
    const char* name;  // "-": separator
    const char* text;
    const char* kuerzel;              // the standard keys
    const char* kuerzel20 = nullptr;  // the keys of Folian 2.0 für Windows; nullptr: the same
};

struct Menueangabe {
    const char* name;
    const char* text;
    std::vector<Punkt> punkte;
};

QStringList Beschreibung(const QList<QAction*>& aktionen) {
    QStringList zeilen;
    for (QAction* a : aktionen) {
        if (a->isSeparator()) {
            zeilen << QStringLiteral("-");
        } else {
            zeilen << a->objectName() + QLatin1Char('|') + a->text() + QLatin1Char('|') +
                          a->shortcut().toString(QKeySequence::PortableText);
        }
    }
    return zeilen;
}

QStringList Beschreibung(const std::vector<Punkt>& punkte, bool wie20 = false) {
    QStringList zeilen;
    for (const Punkt& p : punkte) {
        if (QString::fromLatin1(p.name) == QStringLiteral("-")) {
            zeilen << QStringLiteral("-");
        } else {
            zeilen << QString::fromLatin1(p.name) + QLatin1Char('|') + QString::fromUtf8(p.text) +
                          QLatin1Char('|') +
                          QString::fromLatin1(wie20 && p.kuerzel20 ? p.kuerzel20 : p.kuerzel);
        }
    }
    return zeilen;
}

TEST_F(AufbauTest, HauptmenueVollstaendigInDerRichtigenReihenfolge) {
    const Punkt T{"-", "", ""};
    const std::vector<Menueangabe> menues = {
        {"Datei1",
         "&Datei",
         {{"Auswhlen1", "&Auswählen...", "Ctrl+O", "F3"},
          {"NeueDateianlegen1", "&Neue Datei anlegen", "Ctrl+N", ""},
          {"Verzeichnis1", "&Verzeichnis...", ""},
          T,
          {"Lschen1", "&Löschen...", ""},
          {"Exportieren1", "&Exportieren...", ""},
          {"Importieren1", "Im&portieren...", ""},
          T,
          {"Info1", "&Info...", ""},
          T,
          {"Kalender1", "&Kalender...", "Shift+F6"},
          T,
          {"Beenden1", "&Beenden", "Ctrl+Q", "Alt+F4"}}},
        {"Bearbeitung1",
         "&Bearbeitung",
         {{"Editierungsichern1", "&Editierung sichern...", "Ctrl+S", "F2"},
          {"Neueinfgen1", "&Neu einfügen...", "F4"},
          T,
          {"Lschen2", "&Löschen...", "F8"},
          {"Wiederherstellen1", "&Wiederherstellen...", ""},
          {"Duplizieren1", "&Duplizieren...", ""},
          {"MatchCodendern1", "&MatchCode ändern...", ""},
          {"Exportieren2", "Ex&portieren...", ""},
          T,
          {"Bemerkung1", "&Bemerkung", "F6"},
          T,
          {"Sonderzeichen1", "S&onderzeichen...", "Shift+F2"},
          T,
          {"Textbausteine1", "Te&xtbausteine...", "Shift+F3"},
          T,
          {"Nachschlagen1", "Nachschla&gen...", "F9"},
          {"Strichcodelesen1", "St&richcode lesen...", "Shift+F9"},
          T,
          {"Titel1", "&Titel", "Ctrl+Shift+T", "Ctrl+T"},
          {"Autor1", "&Autor", "Ctrl+Shift+A", "Ctrl+A"},
          {"Verlag1", "&Verlag", "Ctrl+Shift+E", "Ctrl+E"},
          {"Sachgebiet1", "&Sachgebiet", "Ctrl+Shift+S", "Ctrl+S"}}},
        {"Suchen1",
         "&Suchen",
         {{"nachexaktemMatchCode1", "nach e&xaktem MatchCode...", ""},
          {"nachInhaltimMatchCode1", "nach In&halt im MatchCode...", "Ctrl+Shift+F1", "Ctrl+F1"},
          {"nachTitelsuchen1", "nach &Titel suchen...", "Ctrl+Shift+F2", "Ctrl+F2"},
          {"nachAutorsuchen1", "nach &Autor suchen...", "Ctrl+Shift+F3", "Ctrl+F3"},
          {"nachSachgebiet1", "nach Sach&gebiet...", "Ctrl+Shift+F4", "Ctrl+F4"},
          {"nachBandsuchen1", "nach Ba&nd suchen...", "Ctrl+Shift+F5", "Ctrl+F5"},
          {"nachVerlagsuchen1", "nach Ve&rlag suchen...", "Ctrl+Shift+F6", "Ctrl+F6"},
          {"nachBemerkungsuchen1", "nach &Bemerkung suchen...", "Ctrl+Shift+F7", "Ctrl+F7"},
          {"ingesamterKartesuchen1", "&in gesamter Karte suchen...", "Ctrl+F", "Ctrl+F8"},
          {"nachISBNsuchen1", "nach ISBN s&uchen...", "Ctrl+Shift+F9", "Ctrl+F9"},
          T,
          {"Vorwrtsblttern1", "&Vorwärts blättern", "PgDown", "Ctrl+V"},
          {"Zurckblttern1", "&Zurück blättern", "PgUp", "Ctrl+Z"},
          {"ErsteKarte1", "&Erste Karte", "Ctrl+Home", ""},
          {"LetzteKarte1", "&Letzte Karte", "Ctrl+End", ""},
          {"Nchstemarkierte1", "Nä&chste markierte", ""},
          {"Vorherigemarkierte1", "V&orherige markierte", ""},
          T,
          {"ListeallerKarten1", "Li&ste aller Karten...", "Ctrl+L", "F11"},
          {"Ausleihen1", "Ausleih&übersicht...", "F7"},
          {"Statistik1", "Statisti&k und Wert...", "Shift+F7"}}},
        {"Markieren1",
         "&Markieren",
         {{"MarkiereKarte1", "&Markiere Karte", "Ctrl+M"},
          {"Kartenichtmarkieren1", "&Karte nicht markieren", "Ctrl+Shift+M", "Ctrl+K"},
          T,
          {"nachMatchCodemarkieren1", "nach Mat&chCode markieren...", ""},
          {"nach1", "nach &Titel markieren", ""},
          {"nachAutormarkieren1", "nach &Autor markieren", ""},
          {"nachSachgebietmarkieren1", "nach Sach&gebiet markieren", ""},
          {"nachBandmarkierten1", "nach Ba&nd markierten", ""},
          {"nachBemerkungmarkieren1", "nach &Bemerkung markieren", ""},
          T,
          {"Alle1", "A&lle Markierungen aufheben...", ""},
          {"AlleKarten1", "Alle Ka&rten markieren...", ""},
          {"Markierungeninvertieren1", "Markier&ungen invertieren...", ""},
          T,
          {"Lsche1", "Lö&sche markierte Karten...", ""},
          {"MarkierteKarteninDatei1", "Markierte Karten in &Datei...", ""}}},
        {"Ausdrucken1",
         "&Ausdrucken",
         {{"Karteikarte1", "&Karteikarte", "Ctrl+P", ""},
          {"AlleKartendrucken1", "&Alle Karten drucken", ""},
          {"alleMarkiertendrucken1", "alle &Markierten drucken", ""},
          T,
          {"ListeallerKarten2", "&Liste aller Karten...", ""},
          {"Listedermarkierten1", "L&iste der markierten...", ""},
          {"Etiketten1", "E&tiketten...", ""},
          {"Regalliste1", "&Regalliste nach Standort", ""},
          {"Versicherungsinventar1", "&Versicherungsinventar", ""},
          T,
          {"Alleeines1", "All&e eines Suchbegriffs.", ""}}},
        {"Einstellungen1",
         "&Einstellungen",
         {{"Listenanzeige1", "&Listenanzeige...", ""},
          {"Nachschlageeinstellungen1", "&Nachschlagen...", ""},
          T,
          {"Druckereinstellen1", "&Drucker einstellen...", ""},
          T,
          {"TastenkuerzelwieFolian1", "&Tastenkürzel wie Folian 2.0 für Windows", ""}}},
        {"Hilfe1",
         "&Hilfe",
         {{"Inhalt1", "&Inhalt", "F1"},
          {"Hilfeverwenden1", "&Hilfe verwenden", ""},
          T,
          {"ber1", "Ü&ber...", ""}}},
    };

    // Both layouts: the standard one first, then that of Folian 2.0 für Windows.
    for (const bool wie20 : {false, true}) {
        SCOPED_TRACE(wie20 ? "wie Folian 2.0" : "Standard");
        if (wie20) {
            TastenWieFolian20();
        }
        const QList<QAction*> leiste = Form().menuBar()->actions();
        ASSERT_EQ(leiste.size(), static_cast<qsizetype>(menues.size()));
        for (std::size_t i = 0; i < menues.size(); ++i) {
            SCOPED_TRACE(menues[i].name);
            QAction* a = leiste[static_cast<qsizetype>(i)];
            EXPECT_EQ(a->objectName(), QString::fromLatin1(menues[i].name));
            EXPECT_EQ(a->text(), QString::fromUtf8(menues[i].text));
            ASSERT_NE(a->menu(), nullptr);
            EXPECT_EQ(Beschreibung(a->menu()->actions()), Beschreibung(menues[i].punkte, wie20));
        }
    }

    const auto unter = [this](const char* name) {
        return Beschreibung(Menue(name).menu()->actions());
    };
    EXPECT_EQ(
        unter("Exportieren1"),
        Beschreibung({{"TABStopalsFeldtrennzeichen1", "&TAB-Stop als Feldtrennzeichen", ""},
                      {"KommaalsFeldtrennzeichen1", "&Komma als Feldtrennzeichen", ""},
                      {"SemikolonalsFeldtrennzeichen1", "&Semikolon als Feldtrennzeichen", ""},
                      {"-", "", ""},
                      {"InUTF8schreiben1", "In &UTF-8 schreiben", ""},
                      {"-", "", ""},
                      {"TellicoSammlung1", "Tellico-Samm&lung...", ""},
                      {"BibTeX1", "&BibTeX...", ""},
                      {"CSVUTF81", "&CSV (UTF-8)...", ""},
                      {"JSONLines1", "&JSON Lines...", ""}}));
    EXPECT_EQ(unter("Listenanzeige1"),
              Beschreibung({{"MatchCodeTitelUntertitel1", "&MatchCode, Titel, Untertitel...", ""},
                            {"TitelUntertitelAutor1", "&Titel, Untertitel, Autor...", ""},
                            {"TitelAutorSachgebiet1", "Titel, &Autor, Sachgebiet...", ""},
                            {"TitelVerlagSachgebiet1", "Titel, Verlag, &Sachgebiet...", ""},
                            {"TitelAutorVerlag1", "T&itel, Autor, Verlag...", ""}}));
}

// Alt and a letter in an open menu reach exactly one entry.
TEST_F(AufbauTest, JedesMenueHatJedenZugriffsbuchstabenNurEinmal) {
    for (QMenu* menue : Form().findChildren<QMenu*>()) {
        QMap<QChar, QString> vergeben;
        for (QAction* a : menue->actions()) {
            const qsizetype stelle = a->text().indexOf(QLatin1Char('&'));
            if (a->isSeparator() || stelle < 0 || stelle + 1 >= a->text().size()) {
                continue;
            }
            const QChar buchstabe = a->text().at(stelle + 1).toLower();
            EXPECT_FALSE(vergeben.contains(buchstabe))
                << menue->objectName().toStdString() << ": \"" << a->text().toStdString()
                << "\" und \"" << vergeben.value(buchstabe).toStdString() << "\"";
            vergeben.insert(buchstabe, a->text());
        }
    }
}

TEST_F(AufbauTest, MenuehinweiseAlsStatustexte) {
    const std::pair<const char*, const char*> hinweise[] = {
        {"Datei1", "Menü mit Dateioperationen."},
        {"Einstellungen1", "Verschiedene Einstellmöglichkeiten."},
        {"Auswhlen1", "Sie können eine Datei zur weiteren Bearbeitung auswählen."},
        {"TABStopalsFeldtrennzeichen1", "Anlegen einer Exportdatei mit TAB-Tennung."},
        {"Editierungsichern1", "Sichert die Veränderungen, die aktuelle Karte."},
        {"MatchCodendern1", "Ändert den MatchCode der aktuellen Karte."},
        {"Verlag1", "Eingabefeld direkt anspringen"},
        {"Markierungeninvertieren1",
         "Markierungen werden gelöscht, nicht markierte Karten markiert."},
        {"Listenanzeige1", "Konfiguriert die Listenausgabe."},
        {"Hilfeverwenden1", "Zeigt Hilfe zur Hilfe an."},
        {"Beenden1", "Beendet Folian."},
    };
    for (const auto& [name, hinweis] : hinweise) {
        EXPECT_EQ(Menue(name).statusTip(), QString::fromUtf8(hinweis)) << name;
    }
    // Every entry has a hint.
    for (QAction* a : Form().findChildren<QAction*>()) {
        if (!a->isSeparator() && !a->objectName().isEmpty()) {
            EXPECT_FALSE(a->statusTip().isEmpty()) << a->objectName().toStdString();
        }
    }
}

// Each member of the card window's set of start windows is the child that carries the member's
// name as its object name (tests, accessibility and the dialog script find the windows by that
// name), and the children were created in the members' order.
TEST_F(AufbauTest, JedesStartfensterTraegtSeinenNamenInDerStartreihenfolge) {
    const Startfenster& f = Form().Fenster();
    const std::vector<std::pair<QString, const QObject*>> fenster{
        {"Form2", &f.Form2},
        {"BtnBottomDlg", &f.BtnBottomDlg},
        {"Form3", &f.Form3},
        {"BtnBottomDlg1", &f.BtnBottomDlg1},
        {"BtnBottomDlg2", &f.BtnBottomDlg2},
        {"Form4", &f.Form4},
        {"BtnBottomDlg3", &f.BtnBottomDlg3},
        {"BtnBottomDlg4", &f.BtnBottomDlg4},
        {"BtnBottomDlg5", &f.BtnBottomDlg5},
        {"Druckerwahl", &f.Druckerwahl},
        {"BtnBottomDlg8", &f.BtnBottomDlg8},
    };
    QStringList namen;
    for (const auto& [name, objekt] : fenster) {
        namen << name;
        EXPECT_EQ(objekt->objectName().toStdString(), name.toStdString());
        EXPECT_EQ(objekt->parent(), &Form()) << name.toStdString();
        EXPECT_EQ(Form().findChild<QObject*>(name, Qt::FindDirectChildrenOnly), objekt)
            << name.toStdString();
    }
    QStringList reihenfolge;
    for (const QObject* kind : Form().children()) {
        if (namen.contains(kind->objectName())) {
            reihenfolge << kind->objectName();
        }
    }
    EXPECT_EQ(reihenfolge.join(u' ').toStdString(), namen.join(u' ').toStdString());
}

TEST_F(AufbauTest, MatchCodeDialogWieGezeichnet) {
    auto& d = Form().Fenster().BtnBottomDlg;
    EXPECT_EQ(d.parentWidget(), &Form());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.size(), QSize(317, 171));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("MatchCode anlegen..."));
    EXPECT_TRUE(d.font().bold());
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Bitte geben Sie den MatchCode ein:"));
    EXPECT_EQ(d.Label1->pos(), QPoint(16, 40));
    EXPECT_EQ(d.Edit1->pos(), QPoint(16, 64));
    EXPECT_EQ(d.Edit1->width(), 281);
    EXPECT_GE(d.Edit1->maxLength(), 255);
    EXPECT_EQ(d.OKBtn->geometry(), QRect(64, 132, 77, 27));
    EXPECT_EQ(d.CancelBtn->geometry(), QRect(148, 132, 77, 27));
    EXPECT_EQ(d.HelpBtn->geometry(), QRect(232, 132, 77, 27));
    EXPECT_EQ(d.OKBtn->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.CancelBtn->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(d.HelpBtn->text(), QStringLiteral("&Hilfe"));
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_EQ(d.EscapeKnopf(), d.CancelBtn);
}

}  // namespace
}  // namespace folian::test
