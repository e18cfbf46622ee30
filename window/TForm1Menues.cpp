// SPDX-License-Identifier: GPL-3.0-or-later
// The card window's main menu: seven menus with every entry in order, captions with their
// accelerators, shortcuts, hints (status tips), help contexts and the check marks of the list's
// column set.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <vector>

#include "dienst/Oberflaeche.h"
#include "einstellungen/Einstellungen.h"
#include "window/TForm1.h"

namespace folian {

namespace {

using Handler = void (TForm1::*)();

enum class Art {
    Punkt,       // a menu item
    Trenner,     // a separator line
    Untermenue,  // opens a submenu; the Unterpunkte behind it belong to it
    Unterpunkt,  // an item of the submenu opened last
};

constexpr int KeinKontext = -1;

struct Eintrag {
    Art art;
    const char* name = nullptr;
    const char* text = nullptr;
    // The keys as portable key sequences, "standard|as in Folian 2.0 für Windows"
    // ("PgDown|Ctrl+V"); one key without "|" for both layouts; an empty side: no key there;
    // nullptr: none in either.
    const char* kuerzel = nullptr;
    int kontext = KeinKontext;
    const char* hinweis = nullptr;
    Handler handler = nullptr;
};

struct Menue {
    const char* name;
    const char* text;
    int kontext;
    const char* hinweis;
    std::vector<Eintrag> eintraege;
};

constexpr Eintrag Trenner{Art::Trenner};

const std::vector<Menue>& Hauptmenue() {
    static const std::vector<Menue> menues = {
        {"Datei1",
         "&Datei",
         6,
         "Menü mit Dateioperationen.",
         {
             {Art::Punkt, "Auswhlen1", "&Auswählen...", "Ctrl+O|F3", 7,
              "Sie können eine Datei zur weiteren Bearbeitung auswählen.", &TForm1::Auswhlen1Click},
             {Art::Punkt, "NeueDateianlegen1", "&Neue Datei anlegen", "Ctrl+N|", 8,
              "Legt eine neue Datenbank an.", &TForm1::NeueDateianlegen1Click},
             {Art::Punkt, "Verzeichnis1", "&Verzeichnis...", nullptr, 6,
              "Zeigt das Verzeichnis des Laufwerks an.", &TForm1::Verzeichnis1Click},
             Trenner,
             {Art::Punkt, "Lschen1", "&Löschen...", nullptr, 9, "Löschen einer Bücherdatenbank.",
              &TForm1::Lschen1Click},
             {Art::Untermenue, "Exportieren1", "&Exportieren...", nullptr, 6,
              "Export der Daten in ein ASCII-Format."},
             {Art::Unterpunkt, "TABStopalsFeldtrennzeichen1", "&TAB-Stop als Feldtrennzeichen",
              nullptr, 6, "Anlegen einer Exportdatei mit TAB-Tennung.",
              &TForm1::TABStopalsFeldtrennzeichen1Click},
             {Art::Unterpunkt, "KommaalsFeldtrennzeichen1", "&Komma als Feldtrennzeichen", nullptr,
              6, "Erstellen einer Exportdatei mit einem Komma als Feldtrenner.",
              &TForm1::KommaalsFeldtrennzeichen1Click},
             {Art::Unterpunkt, "SemikolonalsFeldtrennzeichen1", "&Semikolon als Feldtrennzeichen",
              nullptr, 6, "Anlegen einer Exportdatei mit einem Semikolon als Feldtrennzeichen.",
              &TForm1::SemikolonalsFeldtrennzeichen1Click},
             {Art::Unterpunkt, "InUTF8schreiben1", "In &UTF-8 schreiben", nullptr, 6,
              "Schreibt die Exportdatei in UTF-8 statt in Windows-1252 (für heutige "
              "Tabellenprogramme).",
              &TForm1::InUTF8schreiben1Click},
             {Art::Unterpunkt, "TellicoSammlung1", "Tellico-Samm&lung...", nullptr, 45,
              "Alle Karten als Tellico-Sammlung (.tc).", &TForm1::TellicoSammlung1Click},
             {Art::Unterpunkt, "BibTeX1", "&BibTeX...", nullptr, 45,
              "Alle Karten als BibTeX-Datei (.bib).", &TForm1::BibTeX1Click},
             {Art::Unterpunkt, "CSVUTF81", "&CSV (UTF-8)...", nullptr, 45,
              "Alle Karten als CSV-Datei in UTF-8 mit Kopfzeile.", &TForm1::CSVUTF81Click},
             {Art::Unterpunkt, "JSONLines1", "&JSON Lines...", nullptr, 45,
              "Alle Karten als JSON Lines (.jsonl).", &TForm1::JSONLines1Click},
             {Art::Punkt, "Importieren1", "Im&portieren...", nullptr, 44,
              "Karten aus Tellico, GCstar, Goodreads, LibraryThing, BibTeX, MARC 21 und anderen "
              "Dateien übernehmen.",
              &TForm1::Importieren1Click},
             Trenner,
             {Art::Punkt, "Info1", "&Info...", nullptr, 6,
              "Zeigt Informationen zur aktuellen Datei an.", &TForm1::Info1Click},
             Trenner,
             {Art::Punkt, "Kalender1", "&Kalender...", "Shift+F6", 6,
              "Ruft den internen Kalender auf.", &TForm1::Kalender1Click},
             Trenner,
             {Art::Punkt, "Beenden1", "&Beenden", "Ctrl+Q|Alt+F4", 6, "Beendet Folian.",
              &TForm1::Beenden1Click},
         }},
        {"Bearbeitung1",
         "&Bearbeitung",
         10,
         "Funktionen zur Veränderung und Erfassung von Daten.",
         {
             {Art::Punkt, "Editierungsichern1", "&Editierung sichern...", "Ctrl+S|F2", 10,
              "Sichert die Veränderungen, die aktuelle Karte.", &TForm1::Editierungsichern1Click},
             {Art::Punkt, "Neueinfgen1", "&Neu einfügen...", "F4", 10,
              "Neue Karte anlegen und bearbeiten.", &TForm1::Neueinfgen1Click},
             Trenner,
             {Art::Punkt, "Lschen2", "&Löschen...", "F8", 10, "Löschen der aktuellen Karte.",
              &TForm1::Lschen2Click},
             {Art::Punkt, "Wiederherstellen1", "&Wiederherstellen...", nullptr, 10,
              "Wiederherstellen der zuletzt gelöschten Karte.", &TForm1::Wiederherstellen1Click},
             {Art::Punkt, "Duplizieren1", "&Duplizieren...", nullptr, 10,
              "Duplizieren (Kopieren) der aktuellen Karte.", &TForm1::Duplizieren1Click},
             {Art::Punkt, "MatchCodendern1", "&MatchCode ändern...", nullptr, 10,
              "Ändert den MatchCode der aktuellen Karte.", &TForm1::MatchCodendern1Click},
             {Art::Punkt, "Exportieren2", "Ex&portieren...", nullptr, KeinKontext,
              "Die aktuelle Karte in eine neue Datei exportieren.", &TForm1::Exportieren2Click},
             Trenner,
             {Art::Punkt, "Bemerkung1", "&Bemerkung", "F6", 10,
              "Zeigt die Bemerkung zum aktuellen Buch an.", &TForm1::Bemerkung1Click},
             Trenner,
             {Art::Punkt, "Sonderzeichen1", "S&onderzeichen...", "Shift+F2", 10,
              "Zeigt eine Tabelle mit Sonderzeichen an.", &TForm1::Sonderzeichen1Click},
             Trenner,
             {Art::Punkt, "Textbausteine1", "Te&xtbausteine...", "Shift+F3", 10,
              "Zeigt die Textbausteine zur Auswahl an.", &TForm1::Textbausteine1Click},
             Trenner,
             {Art::Punkt, "Nachschlagen1", "Nachschla&gen...", "F9", 40,
              "Füllt die leeren Felder aus der ISBN (andere Karteien, Katalog, online).",
              &TForm1::Nachschlagen1Click},
             {Art::Punkt, "Strichcodelesen1", "St&richcode lesen...", "Shift+F9", 41,
              "Liest die ISBN aus dem Strichcode des Buches und schlägt sie nach.",
              &TForm1::Strichcodelesen1Click},
             Trenner,
             {Art::Punkt, "Titel1", "&Titel", "Ctrl+Shift+T|Ctrl+T", 10,
              "Eingabefeld direkt anspringen.", &TForm1::Titel1Click},
             {Art::Punkt, "Autor1", "&Autor", "Ctrl+Shift+A|Ctrl+A", 10,
              "Eingabefeld direkt anspringen.", &TForm1::Autor1Click},
             {Art::Punkt, "Verlag1", "&Verlag", "Ctrl+Shift+E|Ctrl+E", 10,
              "Eingabefeld direkt anspringen", &TForm1::Verlag1Click},
             {Art::Punkt, "Sachgebiet1", "&Sachgebiet", "Ctrl+Shift+S|Ctrl+S", 10,
              "Eingabefeld direkt anspringen.", &TForm1::Sachgebiet1Click},
         }},
        {"Suchen1",
         "&Suchen",
         11,
         "Menü mit Suchfunktionen.",
         {
             {Art::Punkt, "nachexaktemMatchCode1", "nach e&xaktem MatchCode...", nullptr, 11,
              "Suche nach exaktem MatchCode.", &TForm1::nachexaktemMatchCode1Click},
             {Art::Punkt, "nachInhaltimMatchCode1", "nach In&halt im MatchCode...",
              "Ctrl+Shift+F1|Ctrl+F1", 11, "Sucht nach einem Teil im Feld MatchCode.",
              &TForm1::nachInhaltimMatchCode1Click},
             {Art::Punkt, "nachTitelsuchen1", "nach &Titel suchen...", "Ctrl+Shift+F2|Ctrl+F2", 11,
              "Suche nach einem Titel oder Untertitel.", &TForm1::nachTitelsuchen1Click},
             {Art::Punkt, "nachAutorsuchen1", "nach &Autor suchen...", "Ctrl+Shift+F3|Ctrl+F3", 11,
              "Suche nach einem Autor.", &TForm1::nachAutorsuchen1Click},
             {Art::Punkt, "nachSachgebiet1", "nach Sach&gebiet...", "Ctrl+Shift+F4|Ctrl+F4", 11,
              "Suche nach einem Sachgebiet.", &TForm1::nachSachgebiet1Click},
             {Art::Punkt, "nachBandsuchen1", "nach Ba&nd suchen...", "Ctrl+Shift+F5|Ctrl+F5", 11,
              "Suche nach einem Band.", &TForm1::nachBandsuchen1Click},
             {Art::Punkt, "nachVerlagsuchen1", "nach Ve&rlag suchen...", "Ctrl+Shift+F6|Ctrl+F6",
              11, "Suche nach einem Verlag.", &TForm1::nachVerlagsuchen1Click},
             {Art::Punkt, "nachBemerkungsuchen1", "nach &Bemerkung suchen...",
              "Ctrl+Shift+F7|Ctrl+F7", 11, "Suche innerhalb der Bemerkung.",
              &TForm1::nachBemerkungsuchen1Click},
             {Art::Punkt, "ingesamterKartesuchen1", "&in gesamter Karte suchen...",
              "Ctrl+F|Ctrl+F8", 11, "Suche nach einem Stichwort in allen Eingabefeldern.",
              &TForm1::ingesamterKartesuchen1Click},
             {Art::Punkt, "nachISBNsuchen1", "nach ISBN s&uchen...", "Ctrl+Shift+F9|Ctrl+F9", 11,
              "Sucht eine ISBN, ob mit 10 oder 13 Ziffern.", &TForm1::nachISBNsuchen1Click},
             Trenner,
             {Art::Punkt, "Vorwrtsblttern1", "&Vorwärts blättern", "PgDown|Ctrl+V", 11,
              "Blättert einen Datensatz weiter.", &TForm1::Vorwrtsblttern1Click},
             {Art::Punkt, "Zurckblttern1", "&Zurück blättern", "PgUp|Ctrl+Z", 11,
              "Blättert einen Datensatz zurück.", &TForm1::Zurckblttern1Click},
             {Art::Punkt, "ErsteKarte1", "&Erste Karte", "Ctrl+Home|", 11,
              "Blättert zur ersten Karte.", &TForm1::ErsteKarte1Click},
             {Art::Punkt, "LetzteKarte1", "&Letzte Karte", "Ctrl+End|", 11,
              "Blättert zur letzten Karte.", &TForm1::LetzteKarte1Click},
             {Art::Punkt, "Nchstemarkierte1", "Nä&chste markierte", nullptr, 11,
              "Blättert zur nächsten markierten Karte.", &TForm1::Nchstemarkierte1Click},
             {Art::Punkt, "Vorherigemarkierte1", "V&orherige markierte", nullptr, 11,
              "Blättert zur vorherigen markierten Karte.", &TForm1::Vorherigemarkierte1Click},
             Trenner,
             {Art::Punkt, "ListeallerKarten1", "Li&ste aller Karten...", "Ctrl+L|F11", 11,
              "Zeigt eine Liste aller Karten an.", &TForm1::ListeallerKarten1Click},
             {Art::Punkt, "Ausleihen1", "Ausleih&übersicht...", "F7", 11,
              "Zeigt die verliehenen und die geliehenen Bücher.", &TForm1::Ausleihen1Click},
             {Art::Punkt, "Statistik1", "Statisti&k und Wert...", "Shift+F7", 11,
              "Zählt die Karten und summiert den Wert der Sammlung.", &TForm1::Statistik1Click},
         }},
        {"Markieren1",
         "&Markieren",
         12,
         "Menü mit Funktionen zur Markierung.",
         {
             {Art::Punkt, "MarkiereKarte1", "&Markiere Karte", "Ctrl+M", 12,
              "Markiert die aktuelle Karte.", &TForm1::MarkiereKarte1Click},
             {Art::Punkt, "Kartenichtmarkieren1", "&Karte nicht markieren", "Ctrl+Shift+M|Ctrl+K",
              12, "Die aktuelle Markierung wird entfernt.", &TForm1::Kartenichtmarkieren1Click},
             Trenner,
             {Art::Punkt, "nachMatchCodemarkieren1", "nach Mat&chCode markieren...", nullptr, 12,
              "Markiert alle Karten mit Ihrem Suchwort im MatchCode.",
              &TForm1::nachMatchCodemarkieren1Click},
             {Art::Punkt, "nach1", "nach &Titel markieren", nullptr, 12,
              "Markiert alle Karten mit Ihrem Suchwort im Titel.", &TForm1::nach1Click},
             {Art::Punkt, "nachAutormarkieren1", "nach &Autor markieren", nullptr, 12,
              "Markiert alle Karten mit Ihrem Suchwort im Feld Autor.",
              &TForm1::nachAutormarkieren1Click},
             {Art::Punkt, "nachSachgebietmarkieren1", "nach Sach&gebiet markieren", nullptr, 12,
              "Markiert alle Karten mit Ihrem Suchwort im Sachgebiet.",
              &TForm1::nachSachgebietmarkieren1Click},
             {Art::Punkt, "nachBandmarkierten1", "nach Ba&nd markierten", nullptr, 12,
              "Markiert alle Karten mit Ihrem Suchwort im Feld Band.",
              &TForm1::nachBandmarkierten1Click},
             {Art::Punkt, "nachBemerkungmarkieren1", "nach &Bemerkung markieren", nullptr, 12,
              "Markiert alle Karten mit Ihrem Suchwort in der Bemerkung.",
              &TForm1::nachBemerkungmarkieren1Click},
             Trenner,
             {Art::Punkt, "Alle1", "A&lle Markierungen aufheben...", nullptr, 12,
              "Hebt alle Markierungen der Kartei auf.", &TForm1::Alle1Click},
             {Art::Punkt, "AlleKarten1", "Alle Ka&rten markieren...", nullptr, 12,
              "Alle Karten der Kartei werden markiert.", &TForm1::AlleKarten1Click},
             {Art::Punkt, "Markierungeninvertieren1", "Markier&ungen invertieren...", nullptr, 12,
              "Markierungen werden gelöscht, nicht markierte Karten markiert.",
              &TForm1::Markierungeninvertieren1Click},
             Trenner,
             {Art::Punkt, "Lsche1", "Lö&sche markierte Karten...", nullptr, 12,
              "Alle markierten Karten werden gelöscht.", &TForm1::Lsche1Click},
             {Art::Punkt, "MarkierteKarteninDatei1", "Markierte Karten in &Datei...", nullptr, 12,
              "Alle markierten Karten können in einer neuen Datei gesichert werden.",
              &TForm1::MarkierteKarteninDatei1Click},
         }},
        {"Ausdrucken1",
         "&Ausdrucken",
         13,
         "Menü mit Druckfunktionen.",
         {
             {Art::Punkt, "Karteikarte1", "&Karteikarte", "Ctrl+P|", 13,
              "Druckt die aktuelle Karte aus.", &TForm1::Karteikarte1Click},
             {Art::Punkt, "AlleKartendrucken1", "&Alle Karten drucken", nullptr, 13,
              "Druckt alle Karten aus.", &TForm1::AlleKartendrucken1Click},
             {Art::Punkt, "alleMarkiertendrucken1", "alle &Markierten drucken", nullptr, 13,
              "Druckt alle markierten Karten aus.", &TForm1::alleMarkiertendrucken1Click},
             Trenner,
             {Art::Punkt, "ListeallerKarten2", "&Liste aller Karten...", nullptr, 13,
              "Druckt eine Liste aller Karten aus.", &TForm1::ListeallerKarten2Click},
             {Art::Punkt, "Listedermarkierten1", "L&iste der markierten...", nullptr, 13,
              "Druckt eine Liste aller markierten Karten.", &TForm1::Listedermarkierten1Click},
             {Art::Punkt, "Etiketten1", "E&tiketten...", nullptr, 13,
              "Druckt Etiketten mit MatchCode, Standort und QR-Code der ISBN.",
              &TForm1::Etiketten1Click},
             {Art::Punkt, "Regalliste1", "&Regalliste nach Standort", nullptr, 13,
              "Druckt die Karten nach ihrem Standort.", &TForm1::Regalliste1Click},
             {Art::Punkt, "Versicherungsinventar1", "&Versicherungsinventar", nullptr, 13,
              "Druckt den Wert der Sammlung je Sachgebiet.", &TForm1::Versicherungsinventar1Click},
             Trenner,
             {Art::Punkt, "Alleeines1", "All&e eines Suchbegriffs.", nullptr, 13,
              "Druckt eine Liste aller Karten mit einem Suchbegriff aus.",
              &TForm1::Alleeines1Click},
         }},
        {"Einstellungen1",
         "&Einstellungen",
         KeinKontext,
         "Verschiedene Einstellmöglichkeiten.",
         {
             {Art::Untermenue, "Listenanzeige1", "&Listenanzeige...", nullptr, KeinKontext,
              "Konfiguriert die Listenausgabe."},
             {Art::Unterpunkt, "MatchCodeTitelUntertitel1", "&MatchCode, Titel, Untertitel...",
              nullptr, KeinKontext, "Zeigt eine Liste mit MatchCode, Titel und Untertitel an.",
              &TForm1::MatchCodeTitelUntertitel1Click},
             {Art::Unterpunkt, "TitelUntertitelAutor1", "&Titel, Untertitel, Autor...", nullptr,
              KeinKontext, "Zeigt eine Liste mit Titel, Untertitel und Autor an.",
              &TForm1::TitelUntertitelAutor1Click},
             {Art::Unterpunkt, "TitelAutorSachgebiet1", "Titel, &Autor, Sachgebiet...", nullptr,
              KeinKontext, "Zeigt eine Liste mit Titel, Autor und Sachgebiet an.",
              &TForm1::TitelAutorSachgebiet1Click},
             {Art::Unterpunkt, "TitelVerlagSachgebiet1", "Titel, Verlag, &Sachgebiet...", nullptr,
              KeinKontext, "Zeigt eine Liste mit Titel, Verlag und Sachgebiet an.",
              &TForm1::TitelVerlagSachgebiet1Click},
             {Art::Unterpunkt, "TitelAutorVerlag1", "T&itel, Autor, Verlag...", nullptr,
              KeinKontext, "Zeigt eine Liste mit Titel, Autor und Verlag an.",
              &TForm1::TitelAutorVerlag1Click},
             {Art::Punkt, "Nachschlageeinstellungen1", "&Nachschlagen...", nullptr, 42,
              "Wo das Nachschlagen einer ISBN sucht, auch online.",
              &TForm1::Nachschlageeinstellungen1Click},
             Trenner,
             {Art::Punkt, "Druckereinstellen1", "&Drucker einstellen...", nullptr, KeinKontext,
              "Sie können den Druckertreiber wählen.", &TForm1::Druckereinstellen1Click},
             Trenner,
             {Art::Punkt, "TastenkuerzelwieFolian1", "&Tastenkürzel wie Folian 2.0 für Windows",
              nullptr, KeinKontext,
              "Strg+V und Strg+Z blättern, Strg+A springt zum Autor: die Tasten von Folian 2.0 "
              "für Windows statt der Bearbeitungstasten im Feld.",
              &TForm1::TastenkuerzelwieFolian1Click},
         }},
        {"Hilfe1",
         "&Hilfe",
         KeinKontext,
         "Menü mit Hilfefunktionen.",
         {
             {Art::Punkt, "Inhalt1", "&Inhalt", "F1", KeinKontext, "Ruft den Index der Hilfe auf.",
              &TForm1::Inhalt1Click},
             // No command: choosing it does nothing.
             {Art::Punkt, "Hilfeverwenden1", "&Hilfe verwenden", nullptr, KeinKontext,
              "Zeigt Hilfe zur Hilfe an."},
             Trenner,
             {Art::Punkt, "ber1", "Ü&ber...", nullptr, KeinKontext,
              "Zeigt Informationen über das Programm an.", &TForm1::ber1Click},
         }},
    };
    return menues;
}

const char* const Hilfekontext = "Hilfekontext";

// The setting that keeps the layout of Folian 2.0 für Windows across starts.
const char* const EinstellungWieFolian20 = "Tastatur/WieFolian20";

// The key of an entry in one of the two layouts.
QKeySequence Tastenkuerzel(const char* kuerzel, bool wieFolian20) {
    if (!kuerzel) {
        return {};
    }
    const QStringList seiten = QString::fromLatin1(kuerzel).split(QLatin1Char('|'));
    const QString& taste = seiten.size() > 1 && wieFolian20 ? seiten[1] : seiten[0];
    return QKeySequence(taste, QKeySequence::PortableText);
}

void angabenSetzen(QAction* aktion, const char* name, int kontext, const char* hinweis) {
    aktion->setObjectName(QString::fromLatin1(name));
    aktion->setStatusTip(QString::fromUtf8(hinweis));
    aktion->setProperty(Hilfekontext, kontext);
}

// F1 on a highlighted menu entry opens the help at the entry's context.
class MenueHilfe : public QObject {
  public:
    MenueHilfe(TForm1& fenster) : QObject(&fenster), fenster_(fenster) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(ereignis)->key() != Qt::Key_F1) {
            return false;
        }
        auto* menue = qobject_cast<QMenu*>(objekt);
        QAction* aktiv = menue ? menue->activeAction() : nullptr;
        if (!aktiv) {
            return false;
        }
        const int kontext = aktiv->property(Hilfekontext).toInt();
        if (kontext < 0) {
            return true;
        }
        while (QWidget* offen = QApplication::activePopupWidget()) {
            offen->close();
        }
        fenster_.Befehl([this, kontext] { fenster_.Ui().Hilfe(kontext); });
        return true;
    }

  private:
    TForm1& fenster_;
};

}  // namespace

void TForm1::menuesAufbauen() {
    auto* hilfe = new MenueHilfe(*this);
    for (const Menue& m : Hauptmenue()) {
        QMenu* menue = menuBar()->addMenu(QString::fromUtf8(m.text));
        menue->setObjectName(QString::fromLatin1(m.name));
        menue->installEventFilter(hilfe);
        angabenSetzen(menue->menuAction(), m.name, m.kontext, m.hinweis);
        QMenu* unter = nullptr;
        for (const Eintrag& e : m.eintraege) {
            if (e.art == Art::Trenner) {
                menue->addSeparator();
                continue;
            }
            if (e.art == Art::Untermenue) {
                unter = menue->addMenu(QString::fromUtf8(e.text));
                unter->setObjectName(QString::fromLatin1(e.name));
                unter->installEventFilter(hilfe);
                angabenSetzen(unter->menuAction(), e.name, e.kontext, e.hinweis);
                continue;
            }
            auto* aktion = new QAction(QString::fromUtf8(e.text), this);
            angabenSetzen(aktion, e.name, e.kontext, e.hinweis);
            (e.art == Art::Unterpunkt ? unter : menue)->addAction(aktion);
            if (e.handler) {
                verbinden(aktion, e.handler);
            }
        }
    }

    Editierungsichern1 = Menuepunkt("Editierungsichern1");

    spaltengruppe_ = new QActionGroup(this);
    spaltengruppe_->setExclusive(true);
    const char* const saetze[] = {"MatchCodeTitelUntertitel1", "TitelUntertitelAutor1",
                                  "TitelAutorSachgebiet1", "TitelVerlagSachgebiet1",
                                  "TitelAutorVerlag1"};
    for (std::size_t i = 0; i < spaltensaetze_.size(); ++i) {
        QAction* aktion = Menuepunkt(saetze[i]);
        aktion->setCheckable(true);
        spaltengruppe_->addAction(aktion);
        spaltensaetze_[i] = aktion;
    }
    spaltensaetze_[0]->setChecked(true);
    exportkodierungEinrichten();

    QAction* wie20 = Menuepunkt("TastenkuerzelwieFolian1");
    wie20->setCheckable(true);
    wie20->setChecked(
        EinstellungenOeffnen()->value(QLatin1String(EinstellungWieFolian20), false).toBool());
    TastenbelegungSetzen(wie20->isChecked());
}

bool TForm1::TastenWieFolian20() const {
    return tastenWie20_;
}

void TForm1::TastenbelegungSetzen(bool wieFolian20) {
    tastenWie20_ = wieFolian20;
    Menuepunkt("TastenkuerzelwieFolian1")->setChecked(wieFolian20);
    for (const Menue& m : Hauptmenue()) {
        for (const Eintrag& e : m.eintraege) {
            if (e.art != Art::Punkt && e.art != Art::Unterpunkt) {
                continue;
            }
            Menuepunkt(e.name)->setShortcut(Tastenkuerzel(e.kuerzel, wieFolian20));
        }
    }
}

QString TForm1::TastenInHilfetext(const QString& html) const {
    static const QRegularExpression taste(
        QStringLiteral("<kbd data-befehl=\"([A-Za-z0-9]+)\">[^<]*</kbd>"));
    QString ergebnis;
    qsizetype bisher = 0;
    for (const QRegularExpressionMatch& treffer : taste.globalMatch(html)) {
        ergebnis += html.mid(bisher, treffer.capturedStart() - bisher);
        const QAction* aktion = findChild<QAction*>(treffer.captured(1));
        if (!aktion) {
            ergebnis += treffer.captured(0);
        } else if (aktion->shortcut().isEmpty()) {
            ergebnis += QStringLiteral("<kbd>ohne Taste</kbd>");
        } else {
            ergebnis += QStringLiteral("<kbd>") +
                        aktion->shortcut().toString(QKeySequence::NativeText).toHtmlEscaped() +
                        QStringLiteral("</kbd>");
        }
        bisher = treffer.capturedEnd();
    }
    return ergebnis + html.mid(bisher);
}

void TForm1::TastenkuerzelwieFolian1Click() {
    // The item has toggled its check mark before this runs.
    const bool wie20 = Menuepunkt("TastenkuerzelwieFolian1")->isChecked();
    EinstellungenOeffnen()->setValue(QLatin1String(EinstellungWieFolian20), wie20);
    TastenbelegungSetzen(wie20);
}

}  // namespace folian
