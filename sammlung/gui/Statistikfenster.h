// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Statistics and value ("Statistik und Wert"): the counts of the card file (cards, marked, lent
// out and long away, borrowed and overdue), its value summed from the prices, and the cards
// counted by Sachgebiet, Standort, Verlag, Autor or decade in a sortable table with a bar chart of
// the largest groups; the prices that cannot be read on a tab of their own, each card shown on
// Enter or a double click. How prices without a currency count (euro or DM) is remembered.

#include <cstdint>
#include <optional>

#include "dienst/Dialogbasis.h"
#include "dienst/Gitter.h"
#include "sammlung/Statistik.h"
#include "store/Dateinamen.h"

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;

namespace folian {

class Balkenbild;

class Statistikfenster : public Dialogbasis {
    Q_OBJECT
  public:
    explicit Statistikfenster(Oberflaeche& ui, QWidget* eltern = nullptr);

    QLabel* Zahlen;
    QComboBox* Gruppierung;
    QComboBox* OhneWaehrung;
    QTabWidget* Reiter;
    Kartengitter* Gruppengitter;
    Balkenbild* Bild;
    Kartengitter* Unlesbargitter;
    QPushButton* KarteZeigen;
    QPushButton* Schliessen;
    QPushButton* Hilfe;

    // Reads the card file and shows its statistics.
    void Fuellen(const Kartendateien& dateien, const Datum& stichtag);
    const Statistik& Ergebnis() const { return statistik_; }
    // The card chosen on the tab of unreadable prices.
    std::optional<std::int32_t> Gewaehlt;

  private:
    void ermitteln();
    void gruppenZeigen();
    void karteZeigen();

    Kartendateien dateien_;
    Datum stichtag_;
    Statistik statistik_;
    QStandardItemModel* gruppenModell_;
    QStandardItemModel* unlesbarModell_;
};

}  // namespace folian
