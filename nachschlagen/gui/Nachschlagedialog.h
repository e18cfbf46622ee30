// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Nachschlagen": what the lookup of an ISBN found, before anything goes into the form. A table
// names each empty field that gets a text, the text and what was cut or transliterated; above
// it the source ("Gefunden in: Katalog (dnb.mrc, Datensatz 12)"), below it the fields that keep
// what the user typed and what went wrong on the way. "Übernehmen" (Enter) fills the fields,
// "Abbrechen" (Escape) leaves the form as it is.

#include <QString>
#include <QStringList>

#include "dienst/Dialogbasis.h"
#include "nachschlagen/Fund.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace folian {

class Nachschlagedialog : public Dialogbasis {
    Q_OBJECT
  public:
    Nachschlagedialog(Oberflaeche& ui, QWidget* eltern, const Ergaenzung& ergaenzung,
                      const QStringList& meldungen);

    QLabel* Quelle = nullptr;
    QTableWidget* Felder = nullptr;
    QLabel* Weiteres = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool Uebernommen() const { return uebernommen_; }

  private:
    bool uebernommen_ = false;
};

}  // namespace folian
