// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Einstellungen für das Nachschlagen": which sources the lookup asks, in their order — the
// other card files (a list of card files and folders), the local catalogue (its file), and the
// online services, switched off until the user switches them on here, with their addresses and
// the time limit. "OK" writes the settings file (group Nachschlagen), "Abbrechen" changes
// nothing.

#include <QString>
#include <functional>
#include <optional>

#include "dienst/Dialogbasis.h"
#include "nachschlagen/Nachschlageeinstellungen.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace folian {

class Nachschlageeinstellungsdialog : public Dialogbasis {
    Q_OBJECT
  public:
    Nachschlageeinstellungsdialog(Oberflaeche& ui, QWidget* eltern,
                                  const Nachschlageeinstellungen& einstellungen);

    QCheckBox* KartenBenutzen = nullptr;
    QListWidget* Karteien = nullptr;
    QPushButton* KarteiBtn = nullptr;
    QPushButton* OrdnerBtn = nullptr;
    QPushButton* EntfernenBtn = nullptr;
    QCheckBox* KatalogBenutzen = nullptr;
    QLineEdit* Katalog = nullptr;
    QCheckBox* Online = nullptr;
    QCheckBox* DnbBenutzen = nullptr;
    QLineEdit* DnbAdresse = nullptr;
    QCheckBox* OpenLibraryBenutzen = nullptr;
    QLineEdit* OpenLibraryAdresse = nullptr;
    QSpinBox* Zeitlimit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // How a card file or a folder is chosen (file dialogs; tests put theirs here).
    std::function<std::optional<QString>()> KarteiWaehlen;
    std::function<std::optional<QString>()> OrdnerWaehlen;

    // The settings as the controls hold them.
    Nachschlageeinstellungen Einstellungen() const;
    // Whether OK closed the dialog (the settings are then written).
    bool Gespeichert() const { return gespeichert_; }

  private:
    void freigaben();

    Nachschlageeinstellungen vorher_;
    bool gespeichert_ = false;
};

}  // namespace folian
