// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choice of a label print ("Etiketten drucken"): the sheet, the label to begin with on a
// partly used sheet (shown on a small picture of the sheet, the labels used before greyed), the
// marked cards or all, the QR code of the ISBN, and how far the printer is off. Every choice is
// remembered. "Drucken" confirms (Gewaehlt), Escape and "Abbrechen" cancel.

#include <optional>

#include "dienst/Dialogbasis.h"
#include "sammlung/gui/Etikettendruck.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace folian {

class Bogenvorschau;

class Etikettendialog : public Dialogbasis {
    Q_OBJECT
  public:
    explicit Etikettendialog(Oberflaeche& ui, QWidget* eltern = nullptr);

    QComboBox* Bogen;
    QSpinBox* Anfang;
    QLabel* Anfangslage;
    Bogenvorschau* Vorschau;
    QRadioButton* NurMarkierte;
    QRadioButton* Alle;
    QCheckBox* QrCode;
    QDoubleSpinBox* VersatzX;
    QDoubleSpinBox* VersatzY;
    QPushButton* Drucken;
    QPushButton* Abbrechen;
    QPushButton* Hilfe;

    // Before showing: forgets the choice of the last showing's end.
    void Vorbereiten();
    // After "Drucken": what was chosen.
    std::optional<Etikettenwahl> Gewaehlt;
    Etikettenwahl Wahl() const;

  private:
    void anpassen();
    void merken() const;
};

// A picture of the chosen sheet: the labels before the start greyed (palette colours).
class Bogenvorschau : public QWidget {
    Q_OBJECT
  public:
    explicit Bogenvorschau(QWidget* eltern = nullptr);
    void Setzen(std::size_t bogen, int anfang);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* ereignis) override;

  private:
    std::size_t bogen_ = 0;
    int anfang_ = 1;
};

}  // namespace folian
