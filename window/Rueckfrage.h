// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A question before a card is saved whose answers are named for what they do ("Trotzdem
// speichern", "Zurück zum Feld"), where the question box's Ja and Nein would leave the user
// guessing. Title "Frage?", question icon, the text and two buttons; Enter and Escape choose
// the second button, the one that saves nothing, so a key pressed in haste loses nothing and
// adds nothing.

#include <QString>

#include "dienst/Dialogbasis.h"

class QLabel;
class QPushButton;

namespace folian {

class Rueckfrage : public Dialogbasis {
    Q_OBJECT
  public:
    // `objektname` names the dialog for tests ("Isbnfrage", "Dublettenfrage"); the buttons are
    // "Weiter" (`weiter`) and "Zurueck" (`zurueck`).
    Rueckfrage(Oberflaeche& ui, QWidget* eltern, const QString& objektname, const QString& text,
               const QString& weiter, const QString& zurueck);

    QLabel* Text = nullptr;
    QPushButton* Weiter = nullptr;
    QPushButton* Zurueck = nullptr;
    // Whether "Weiter" closed the dialog.
    bool Weitergemacht() const { return weiter_; }

  private:
    bool weiter_ = false;
};

// Shows the question through the service and returns whether the user chose `weiter`.
bool Nachfragen(Oberflaeche& ui, QWidget* eltern, const QString& objektname, const QString& text,
                const QString& weiter, const QString& zurueck);

}  // namespace folian
