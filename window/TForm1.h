// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card window Form1: the form that shows and edits the current card, its status line, its
// menus and tool bar, and the handlers of every menu item and tool button.
//
// The class is split over several files: the form (TForm1Formular.cpp), the menus
// (TForm1Menues.cpp), the tool bar (TForm1Werkzeugleiste.cpp), card display and saving
// (TForm1Karte.cpp), typing, focus, field jumps and the clock (TForm1Eingabe.cpp), the file
// commands, help and settings (TForm1Datei.cpp), paging (TForm1Blaettern.cpp), and one file per
// group of further commands (TForm1Suchen.cpp, TForm1Markieren.cpp, TForm1Entfernen.cpp,
// TForm1Kopieren.cpp, TForm1Liste.cpp, TForm1Drucken.cpp, TForm1Export.cpp,
// TForm1Austausch.cpp, TForm1Hilfsmittel.cpp, TForm1Nachschlagen.cpp, TForm1Sammlung.cpp), and
// the guard of unsaved typing with the program's end (TForm1Ungesichert.cpp).
//
// What a handler may use:
// - Kartei(): the one card store; Ui(): the user-interface service (every box, file dialog,
//   modal dialog, cursor, clipboard and help call goes through it);
// - KeineDatei(): the no-file guard (shows its message and returns true when no card file is
//   in memory); NochKeineKarte(): the quiet word of a named card file without files yet;
// - UngesicherteEingabeKlaeren(): the question before unsaved typing is replaced, which every
//   command that replaces the form asks first (the command goes on only when it returns true);
// - KarteAnzeigen(), FormularLeeren(), FormularUebernehmen(karte), NeuerDatensatz(),
//   SicherungFreigeben(bool), MatchCodeErfragen(vorschlag);
// - Eingabe(feld) (the edit of a card field), CheckBox1, Label14, Label21, TextbausteinFeld;
// - Spaltensatz(): the checked column set of the list, 1 to 5;
// - Fenster(): the windows created at start, one member per window (Fenster().BtnBottomDlg1;
//   Startfenster.h says which is which).
// Every handler is run through Befehl(), which reports file errors (Befehl.h); the menu items
// and buttons are connected that way, so a test triggers the QAction or clicks the button.
//
// Object names: every control carries its name (Edit2, BitBtn3, Label21, CheckBox1), every menu
// item and menu its name (Auswhlen1, Datei1; findChild<QAction*>), and the menu items carry
// their help context in the property "Hilfekontext" (-1: none). The windows created at start
// are children of this window and have controls of the same names (the MatchCode dialog has an
// Edit1 and a Label1 of its own), so look up the form's controls in centralWidget().

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "store/Feld.h"
#include "store/Kartenidentitaet.h"
#include "store/Saetze.h"
#include "window/Startfenster.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QDialog;
class QFrame;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSessionManager;
class QTimer;

namespace folian {

class Ankerlayout;
struct Anker;
class Oberflaeche;
class TKartei;

// The MatchCode proposed for a new card: title and subtitle joined by ", ", or the one of them
// that is not empty.
QString MatchCodeVorschlag(const QString& titel, const QString& untertitel);

// Created only by FensterErzeugen (Anwendung.h), which gives it the windows of the program right
// after building it, so that Fenster() holds every one of them.
class TForm1 : public QMainWindow {
    Q_OBJECT
    friend std::unique_ptr<TForm1> FensterErzeugen(TKartei& kartei, Oberflaeche& ui);

  public:
    ~TForm1() override;

    // ----- Shared state and services -----
    TKartei& Kartei() const { return kartei_; }
    Oberflaeche& Ui() const { return ui_; }

    // Runs a handler inside the error wrapper: a file error ends it, the normal cursor comes
    // back and the error report shows the error's text.
    void Befehl(const std::function<void()>& handler);

    // The no-file guard: when no card file is in memory, shows "Achtung! ... öffnen." in the
    // information box and returns true; otherwise returns false and shows nothing.
    bool KeineDatei();
    // A card file that has been named but holds no card yet has no files: the commands that read
    // it (paging, searching, marking, listing, printing) call this after KeineDatei. It says so
    // quietly in the status line and returns true; with files it returns false.
    bool NochKeineKarte();
    // Shows `text` in the status line (Label1) until the next command: a hint covers it while
    // it lasts, and it comes back after.
    void Statusmeldung(const QString& text);
    void StatusmeldungBeenden();

    // ----- The card form -----
    // Shows the card at Kartei().Position: reads the tag file; when the tag value is below the
    // position, lowers the position by one and leaves the window as it was; otherwise empties
    // the form, reads the card and fills the form and Label21 ("3/12"). At a position below 0
    // an empty index (tag value -1) shows the empty form with "0/0" and reads no card; with
    // cards the first one is shown.
    void KarteAnzeigen();
    // The card as KarteAnzeigen last read it for the form, so that a change of the form can
    // tell the user's typing from another program's change of the stored card.
    TKarte AngezeigteKarte;
    // Which stored card the form stands for (its record number and its record as this window
    // last read or wrote it), so that a save or a mark finds that card again however another
    // program has shifted the index meanwhile. None while the form shows no stored card.
    std::optional<Kartenidentitaet> AngezeigteIdentitaet;
    // Whether the form shows the stored card exactly as KarteAnzeigen read it (every edit and
    // the mark), so that there is nothing to save.
    bool FormularWieAngezeigt() const;
    // Unchecks CheckBox1, empties Label14 and the seventeen edits (Label21 stays); the form then
    // stands for no stored card.
    void FormularLeeren();
    // Copies the seventeen edits into the fields of `karte` (each cut to its field's maximum)
    // and sets its mark from CheckBox1; MatchCode and Bemerkung stay. Returns false (after
    // telling the user) when an edit holds a character that Windows-1252 cannot hold; the
    // edits' validators keep such characters out, so this is a last line of defence.
    [[nodiscard]] bool FormularUebernehmen(TKarte& karte);
    // The MatchCode dialog: puts `vorschlag` into its edit, shows it modally and returns what
    // the edit holds afterwards (empty: no MatchCode given). The text holds only characters of
    // Windows-1252 (the dialog's validator); convert it with AusQString.
    QString MatchCodeErfragen(const QString& vorschlag);
    // Whether the window is in the new-card state (Label21 reads "Neuer Datensatz").
    bool NeuerDatensatz() const;
    // Enables or disables the save controls (BitBtn3 and Editierungsichern1) together.
    void SicherungFreigeben(bool freigeben);
    bool SicherungFreigegeben() const;

    // ----- Unsaved typing (TForm1Ungesichert.cpp) -----
    // Whether the form holds typing that is not saved: the save controls are enabled, and in
    // the new-card state at least one edit holds text, otherwise the form differs from the card
    // as it was shown (typing undone again leaves nothing to save).
    bool UngesicherteEingabe() const;
    // The one guard of every command that replaces or ends the form, called before it changes
    // anything: without unsaved typing it returns true at once; otherwise it asks "Sichern",
    // "Verwerfen" or "Abbrechen". Sichern runs the save of F2 (the MatchCode dialog for a new
    // card) and returns whether it saved; Verwerfen returns true, Abbrechen false. A command
    // goes on only when it returns true.
    [[nodiscard]] bool UngesicherteEingabeKlaeren();
    // The desktop session is ending (QGuiApplication::commitDataRequest): asks as above when the
    // session manager allows it and cancels the end on "Abbrechen".
    void SitzungEndet(QSessionManager& sitzung);

    // The edit of a card field (Feld::Titel ... Feld::Verlam); nullptr for MatchCode and
    // Bemerkung, which have no edit.
    QLineEdit* Eingabe(Feld feld) const;
    // Edit1 ... Edit17 by number.
    QLineEdit* Edit(int nummer) const { return edits_.at(static_cast<std::size_t>(nummer - 1)); }

    // Which text-module field has the focus: 0 none, 1 Verlag (Edit5), 2 Autor (Edit4),
    // 3 Sachgebiet (Edit7).
    std::uint16_t TextbausteinFeld = 0;

    // The checked column set of the list ("Listenanzeige"), 1 to 5.
    int Spaltensatz() const;

    // The windows created at start, children of this window (Startfenster.h).
    const Startfenster& Fenster() const;

    // Sets the caption "Folian 2.0 - [NAME]" with every letter of the name in upper case.
    void TitelSetzen(const std::string& dateiname);

    // Opens the card file of the data file `datendatei` (a full path) as the open command does
    // after its dialog: names, caption, the first card.
    void KarteiOeffnen(const std::string& datendatei);
    // The card file named on the command line: opened like that when it exists and may be
    // written, otherwise the user is told and nothing changes.
    void KarteiBeimStartOeffnen(const std::string& datendatei);

    // The window's size, place and maximised state, remembered across starts (settings group
    // "Fenster"; TForm1Fensterlage.cpp). Laden before the window is shown; without a remembered
    // state the window opens at its designed size in the middle of the screen.
    void FensterlageLaden();
    void FensterlageSichern() const;

    // The menu item of that object name ("Auswhlen1").
    QAction* Menuepunkt(const char* objektname) const;

    // The keys of the menu commands (TForm1Menues.cpp). The standard layout leaves the editing
    // keys of the fields (Strg+C/X/V/Z/Y/A, Umschalt+Einfg/Entf, Strg+Einfg, Strg+Rücktaste)
    // to the field with the focus and pages with Bild↓/Bild↑ and Strg+Pos1/Strg+Ende; the layout
    // of Folian 2.0 für Windows ("Einstellungen", remembered in the settings group "Tastatur")
    // is that program's complete layout, with Strg+V, Strg+Z, Strg+A ... as menu commands also
    // inside a field.
    bool TastenWieFolian20() const;
    void TastenbelegungSetzen(bool wieFolian20);
    // The help file's text with the keys that are active: every <kbd data-befehl="Name">…</kbd>
    // (the key of the menu item Name as the file writes it) holds the item's key now.
    QString TastenInHilfetext(const QString& html) const;

    // ----- Controls (object names as here) -----
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label14 = nullptr;              // the MatchCode
    QLabel* Label1 = nullptr;               // hint text
    QLabel* Label20 = nullptr;              // clock
    QLabel* Label21 = nullptr;              // "position/count" or "Neuer Datensatz"
    std::array<QPushButton*, 10> BitBtn{};  // BitBtn[0] is BitBtn1
    QTimer* Timer1 = nullptr;
    QAction* Editierungsichern1 = nullptr;

    // ----- Handlers of the window's own commands -----
    void FormCreate();
    void Auswhlen1Click();
    void NeueDateianlegen1Click();
    void Verzeichnis1Click();
    void Beenden1Click();
    void Editierungsichern1Click();
    void Neueinfgen1Click();
    void Titel1Click();
    void Autor1Click();
    void Verlag1Click();
    void Sachgebiet1Click();
    void Vorwrtsblttern1Click();
    void Zurckblttern1Click();
    void ErsteKarte1Click();
    void LetzteKarte1Click();
    void MatchCodeTitelUntertitel1Click();
    void TitelUntertitelAutor1Click();
    void TitelAutorSachgebiet1Click();
    void TitelVerlagSachgebiet1Click();
    void TitelAutorVerlag1Click();
    void TastenkuerzelwieFolian1Click();
    void Inhalt1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void Timer1Timer();
    void Edit1KeyPress();
    void Edit2KeyPress();
    void Edit3KeyPress();
    void Edit4KeyPress();
    void Edit5KeyPress();
    void Edit6KeyPress();
    void Edit7KeyPress();
    void Edit8KeyPress();
    void Edit9KeyPress();
    void Edit10KeyPress();
    void Edit11KeyPress();
    void Edit12KeyPress();
    void Edit13KeyPress();
    void Edit14KeyPress();
    void Edit15KeyPress();
    void Edit16KeyPress();
    void Edit17KeyPress();
    void Edit4Enter();
    void Edit5Enter();
    void Edit7Enter();
    void Edit4Exit();
    void Edit5Exit();
    void Edit7Exit();

    // ----- Handlers of further commands, one file per group -----
    // TForm1Suchen.cpp
    void nachexaktemMatchCode1Click();
    void nachInhaltimMatchCode1Click();
    void nachTitelsuchen1Click();
    void nachAutorsuchen1Click();
    void nachSachgebiet1Click();
    void nachBandsuchen1Click();
    void nachVerlagsuchen1Click();
    void nachBemerkungsuchen1Click();
    void ingesamterKartesuchen1Click();
    void nachISBNsuchen1Click();
    void BitBtn4Click();
    // TForm1Markieren.cpp
    void MarkiereKarte1Click();
    void Kartenichtmarkieren1Click();
    void nachMatchCodemarkieren1Click();
    void nach1Click();
    void nachAutormarkieren1Click();
    void nachSachgebietmarkieren1Click();
    void nachBandmarkierten1Click();
    void nachBemerkungmarkieren1Click();
    void Alle1Click();
    void AlleKarten1Click();
    void Markierungeninvertieren1Click();
    void Nchstemarkierte1Click();
    void Vorherigemarkierte1Click();
    // TForm1Entfernen.cpp
    void Lschen2Click();
    void BitBtn6Click();
    void Wiederherstellen1Click();
    void Lsche1Click();
    void Lschen1Click();
    // TForm1Kopieren.cpp
    void Duplizieren1Click();
    void Exportieren2Click();
    void MarkierteKarteninDatei1Click();
    void MatchCodendern1Click();
    // TForm1Liste.cpp
    void ListeallerKarten1Click();
    // TForm1Drucken.cpp
    void Karteikarte1Click();
    void AlleKartendrucken1Click();
    void alleMarkiertendrucken1Click();
    void ListeallerKarten2Click();
    void Listedermarkierten1Click();
    void Alleeines1Click();
    void Druckereinstellen1Click();
    // TForm1Export.cpp
    void TABStopalsFeldtrennzeichen1Click();
    void KommaalsFeldtrennzeichen1Click();
    void SemikolonalsFeldtrennzeichen1Click();
    void InUTF8schreiben1Click();
    // TForm1Nachschlagen.cpp
    void Nachschlagen1Click();
    void Strichcodelesen1Click();
    void Nachschlageeinstellungen1Click();
    // TForm1Austausch.cpp: the formats of other programs
    void Importieren1Click();
    void TellicoSammlung1Click();
    void BibTeX1Click();
    void CSVUTF81Click();
    void JSONLines1Click();
    // TForm1Sammlung.cpp
    void Ausleihen1Click();
    void Statistik1Click();
    void Etiketten1Click();
    void Regalliste1Click();
    void Versicherungsinventar1Click();
    // TForm1Hilfsmittel.cpp
    void Textbausteine1Click();
    void Sonderzeichen1Click();
    void Bemerkung1Click();
    void Kalender1Click();
    void Info1Click();
    void ber1Click();

  protected:
    bool event(QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

  private:
    TForm1(TKartei& kartei, Oberflaeche& ui);

    enum class Sicherungsvariante { Knopf, Menue };
    using Handler = void (TForm1::*)();

    // Building the window (TForm1Formular.cpp, TForm1Menues.cpp, TForm1Werkzeugleiste.cpp).
    void formularAufbauen(QWidget* flaeche);
    void statuszeileAufbauen(QWidget* flaeche);
    void menuesAufbauen();
    void werkzeugleisteAufbauen(QWidget* flaeche);
    void tabReihenfolgeSetzen();
    void exportkodierungEinrichten();
    // Puts a control of the client area at its place at the designed size (626 × 433), from
    // where it moves and grows with the window by its anchor's shares.
    void anordnen(QWidget* element, QRect lage, const Anker& anker);
    // The caption of a field's label ("Titel:").
    QString beschriftung(Feld feld) const;
    // Connects a signal source to a handler that runs inside the error wrapper.
    void verbinden(QAction* aktion, Handler handler);
    void verbinden(QPushButton* knopf, Handler handler);

    // Saving (TForm1Karte.cpp).
    void KarteSichern(Sicherungsvariante variante);
    void neueKarte();
    void spaltensatzSetzen(int satz);

    // Typing (TForm1Eingabe.cpp).
    bool istMenuekuerzel(const QKeyEvent& taste) const;
    bool istMenuekuerzel(const QKeySequence& folge) const;
    bool eingabeEreignis(int nummer, QEvent* ereignis);
    // The user changed the text of Edit<nummer>: runs its key handler, which enables the save.
    void feldGeaendert(int nummer);
    // Tells in the status line what of `text`, about to go into Edit<nummer> beside `bleibt`
    // characters that stay, the edit will not take: a character a card cannot hold, or what
    // goes beyond the field's length.
    void einfuegenMelden(int nummer, const QString& text, qsizetype bleibt);
    // The name of the field of Edit<nummer> as its label shows it, without the colon.
    QString feldname(int nummer) const;
    void feldAnspringen(Feld feld);

    // Paging (TForm1Blaettern.cpp).
    void naechsteKarte();
    void vorherigeKarte();
    void ersteKarte();
    void letzteKarte();

    // The lookup (TForm1Nachschlagen.cpp): Enter in the ISBN field looks the ISBN up.
    void nachschlagenVorbereiten();
    // Unsaved typing (TForm1Ungesichert.cpp): the question's text for the state of the form, and
    // the guard of the program's end, asked once however many ways of ending follow each other.
    QString ungesichertFrage() const;
    bool endeKlaeren();
    // The collection seen whole (TForm1Sammlung.cpp): a card chosen in one of its windows, the
    // note of overdue books after opening a card file.
    void karteZeigen(std::int32_t position);
    void ausleihhinweisZeigen();

    // File commands (TForm1Datei.cpp).
    void karteiOeffnen();
    void neueDateiAnlegen();
    // For a card file in a shared folder: the status line says so, and where the folder cannot
    // keep writers of several machines apart for sure, the first open of the card file in this
    // run warns (Meldung::GeteilterOrdner).
    void ablageZeigen();

    TKartei& kartei_;
    Oberflaeche& ui_;
    Ankerlayout* anordnung_ = nullptr;
    std::array<QLineEdit*, 17> edits_{};  // Edit1 ... Edit17
    std::array<QAction*, 5> spaltensaetze_{};
    QActionGroup* spaltengruppe_ = nullptr;
    bool zentriert_ = false;
    // The end of the program has been cleared (saved, discarded, or nothing to lose); typing
    // again takes it back.
    bool endeGeklaert_ = false;
    bool tastenWie20_ = false;
    QString statusmeldung_;                 // a message of the status line until the next command
    QString ablage_;                        // the status line's text without a hint
    std::set<std::string> geteiltGewarnt_;  // the card files warned about in this run
    // Set by FensterErzeugen once, right after the constructor.
    std::optional<Startfenster> fenster_;
};

}  // namespace folian
