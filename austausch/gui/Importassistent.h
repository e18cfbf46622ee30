// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Importieren": the assistant that brings the cards of another program's file into a new card
// file or into the one that is open. Four pages:
//   QuelleSeite    the file, its format (recognised from the content, or chosen) and for text
//                  formats the character set;
//   ZielSeite      a new card file, or the open one (then: what becomes of duplicates), and
//                  whether the readable entries are kept when some cannot be read;
//   VorschauSeite  the first cards as they will be stored, with what each loses;
//   LaufSeite      the import with its progress, a cancel that leaves no card file (or the open
//                  one as it was), the report line by line and its save.
// Every control has an object name and a mnemonic; the assistant is worked with the keyboard
// alone (Alt+W goes on, Escape cancels a running import). The last folder, format and
// duplicate choice are kept in the settings (group "Austausch").

#include <QWizard>
#include <memory>
#include <optional>
#include <string>

#include "austausch/Format.h"
#include "store/Dateinamen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace folian {
class Oberflaeche;
}

namespace folian::austausch {

class Einfuhrlauf;

class Importassistent : public QWizard {
    Q_OBJECT
  public:
    // `offen`: the card file that is open in the window (its names), none without.
    Importassistent(Oberflaeche& ui, std::optional<Kartendateien> offen, QWidget* eltern = nullptr);
    ~Importassistent() override;

    enum Seitennummer { Quellenseite, Zielseite, Vorschauseite, Laufseite };

    // What the import did once the assistant is closed: the card file it wrote into (none when
    // it wrote nothing), and whether that is a new one.
    const std::optional<Kartendateien>& Geschrieben() const { return geschrieben_; }
    bool NeueKartei() const { return neueKartei_; }

    // Waits (processing events) until the running import has ended (tests).
    void AufEndeWarten();
    // Whether the running import waits for the answer to a duplicate question (tests).
    bool WartetAufAntwort() const;

    // The controls, for the pages and the tests.
    QLineEdit* Dateifeld = nullptr;
    QPushButton* Durchsuchen = nullptr;
    QComboBox* Formatwahl = nullptr;
    QLabel* Erkannt = nullptr;
    QComboBox* Kodierungswahl = nullptr;
    QRadioButton* NeueKarteiWahl = nullptr;
    QLineEdit* Zielfeld = nullptr;
    QPushButton* ZielDurchsuchen = nullptr;
    QRadioButton* HinzufuegenWahl = nullptr;
    QRadioButton* DublettenUeberspringen = nullptr;
    QRadioButton* DublettenHinzufuegen = nullptr;
    QRadioButton* DublettenFragen = nullptr;
    QCheckBox* Teilweise = nullptr;
    QLabel* Zielhinweis = nullptr;
    QTableWidget* Vorschautabelle = nullptr;
    QLabel* Vorschaudetail = nullptr;  // what the chosen card of the preview loses
    QLabel* Vorschauhinweise = nullptr;
    QLabel* Laufstatus = nullptr;
    QProgressBar* Fortschritt = nullptr;
    QPlainTextEdit* Bericht = nullptr;
    QPushButton* BerichtSpeichern = nullptr;

    // The format the import will read (chosen, or recognised), none when it is not known.
    std::optional<Format> GewaehltesFormat() const;
    // The card file the import will write into, none while the page's entries are not
    // complete.
    std::optional<Kartendateien> Zieldateien() const;
    bool LaeuftNoch() const;

    // While the import runs, a cancel (Escape, "Abbrechen", the close box) stops it and the
    // assistant stays open to show what became of it; closing waits for its end.
    void reject() override;
    void done(int ergebnis) override;

  private:
    void quelleAufbauen();
    void zielAufbauen();
    void vorschauAufbauen();
    void laufAufbauen();
    void erkennen();
    void vorschauFuellen();
    void starten();
    void abfragen();
    void berichtSpeichern();
    void einstellungenSichern() const;

    Oberflaeche& ui_;
    std::optional<Kartendateien> offen_;
    std::optional<Format> erkannt_;
    std::unique_ptr<Einfuhrlauf> lauf_;
    QTimer* takt_ = nullptr;
    std::optional<Kartendateien> geschrieben_;
    bool neueKartei_ = false;
    bool gestartet_ = false;
    Kartendateien ziel_;
};

}  // namespace folian::austausch
