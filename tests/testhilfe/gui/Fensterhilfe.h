// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture of the card-window tests: a fresh working directory, the card store, the scripted
// user-interface service and the program's windows, created as at start and shown.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "store/TKartei.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"
#include "tests/testhilfe/gui/SkriptOberflaeche.h"
#include "window/TBtnBottomDlg.h"
#include "window/TForm1.h"

namespace folian::test {

// Types `text` into `ziel` as key presses that carry the characters (any characters, not only
// those of a keyboard's keys).
void Tippen(QWidget& ziel, const QString& text);

class Fenstertest : public ::testing::Test {
  public:
    Fenstertest();
    ~Fenstertest() override;

    TForm1& Form() { return *form_; }
    // Controls of the card window (searched in its client area, not in its dialogs).
    QLineEdit& Edit(int nummer);
    QPushButton& BitBtn(int nummer);
    QAction& Menue(const char* name);
    QString Status() { return Form().Label21->text(); }

    // Runs a menu item or clicks a tool button, as the user would.
    void Waehlen(const char* menuepunkt) { Menue(menuepunkt).trigger(); }
    void Klicken(int bitbtn) { BitBtn(bitbtn).click(); }

    // Makes the card window the active window, so that its shortcuts act.
    void Aktivieren();
    // Types a key into a widget of the active card window.
    void Taste(QWidget& ziel, Qt::Key taste, Qt::KeyboardModifiers mod = Qt::NoModifier);

    // A file of the working directory as the dialogs return it.
    QString Pfad(const std::string& name) const { return QString::fromStdString(ort.Datei(name)); }

    // A card file BUECHER of five cards A ... E (record number = position), each with the Titel
    // "Titel X", a remark "Bemerkung X" and, from the third on, the mark.
    Kartendatei FuenfKarten();
    // Opens a card file through the open command (scripted OpenDialog1).
    void Oeffnen(const Kartendatei& datei);
    // Names a new card file through the new-file command (no card file in memory yet).
    void NeuBenennen(const std::string& name);

    // The next MatchCode dialog: `schritt` gets it and closes it.
    void MatchCodeDialog(std::function<void(TBtnBottomDlg&)> schritt);
    // The next MatchCode dialog: checks the proposal, then confirms `matchCode` with OK.
    void MatchCodeBestaetigen(const QString& vorschlag, const QString& matchCode);

    // The texts of the seventeen edits, Edit1 ... Edit17.
    QStringList Formular();

    Arbeitsverzeichnis ort;
    TKartei kartei;
    SkriptOberflaeche ui;

  private:
    // Points the program's settings file into the working directory, before the windows read
    // it: every test starts with no settings and leaves none for the tests running beside it.
    struct EigeneEinstellungen {
        explicit EigeneEinstellungen(const Arbeitsverzeichnis& ort);
    };
    EigeneEinstellungen einstellungen_{ort};
    std::unique_ptr<TForm1> form_;
};

}  // namespace folian::test
