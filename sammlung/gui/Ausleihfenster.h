// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lending overview ("Ausleihen"): the books lent out (Verliehen an/am) and the books borrowed
// (Geliehen von, Rückgabetermin) on two tabs, sortable by any column (German order, dates by
// their day), or grouped by person. A lent-out book that is away longer than the weeks set here
// (remembered, default 8) and a borrowed book past its return date are shown in bold with a
// warning sign and say so in their state column.
//
// For the person of the lent-out book selected: a reminder letter (printed, or a PDF file without
// a printer, as every printout) and a mail draft (mailto:). For the borrowed books: their return
// dates as an iCalendar file. "Karte zeigen", Enter or a double click closes the window and hands
// the card's index position back (Gewaehlt); Escape and "Schließen" close it without.

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>

#include "dienst/Dialogbasis.h"
#include "dienst/Gitter.h"
#include "search/Ausleihe.h"
#include "store/Dateinamen.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;

namespace folian {

class Druckerwahl;

class Ausleihfenster : public Dialogbasis {
    Q_OBJECT
  public:
    Ausleihfenster(Oberflaeche& ui, Druckerwahl& drucker, QWidget* eltern = nullptr);

    QTabWidget* Reiter;
    Kartengitter* VerliehenGitter;
    Kartengitter* GeliehenGitter;
    QCheckBox* NachPerson;
    QSpinBox* Wochen;
    QLabel* Zusammenfassung;
    QPushButton* KarteZeigen;
    QPushButton* Mahnbrief;
    QPushButton* Mail;
    QPushButton* Kalender;
    QPushButton* Schliessen;
    QPushButton* Hilfe;

    // Reads the lending fields of the card file; what was chosen before is forgotten.
    void Fuellen(const Kartendateien& dateien, const Datum& stichtag);
    // The index position of the card to be shown, after "Karte zeigen".
    std::optional<std::int32_t> Gewaehlt;
    // Opens the mail draft; the desktop's mail program unless a test sets another.
    std::function<bool(const QUrl&)> AdresseOeffnen;

    // The entry of the selected row of the tab shown (none for a person's heading).
    std::optional<Ausleiheintrag> AusgewaehlterEintrag() const;
    // The person of the selected row of "Verliehen" (a book's or a heading's).
    std::optional<std::string> AusgewaehltePerson() const;

  private:
    void tabellenFuellen();
    void tabelleFuellen(QStandardItemModel& modell, const std::vector<Ausleiheintrag>& liste,
                        bool verliehen);
    void knoepfeAnpassen();
    void karteZeigen();
    void mahnbriefDrucken();
    void mailSchreiben();
    void kalenderSchreiben();
    Kartengitter* aktivesGitter() const;

    Druckerwahl& drucker_;
    Ausleihuebersicht uebersicht_;
    QStandardItemModel* verliehenModell_;
    QStandardItemModel* geliehenModell_;
};

}  // namespace folian
