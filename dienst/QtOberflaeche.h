// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-interface service with real Qt boxes and dialogs, German texts throughout.

#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "dienst/Oberflaeche.h"

class QFileDialog;

namespace folian {

class Hilfefenster;

enum class Meldungsart { Hinweis, Frage, Sichern, Fehler };

// A message as a box shows it: every carriage return becomes a line break (a "\r\n" one break).
QString Anzeigetext(const QString& text);

// The box of a message: "Hinweis!" (information icon, OK), "Frage?" (question icon, "Ja" as the
// default and "Nein" as the Escape button), the question about unsaved typing "Frage?" (warning
// icon, "Sichern" as the default, "Verwerfen", "Abbrechen" as the Escape button) or the
// file-error report "Fehler!" (critical icon,
// OK). Plain text.
std::unique_ptr<QMessageBox> Meldungsfenster(Meldungsart art, const QString& text, QWidget* eltern);

// The Qt file dialog for one of the program's file dialogs, with its filter, mode, options and
// (where it has one) a Help button that calls ui.Hilfe at its context, showing `ordner`.
std::unique_ptr<QFileDialog> DateidialogBauen(Dateidialog dialog, QWidget* eltern, Oberflaeche& ui,
                                              const QString& ordner);

class QtOberflaeche : public Oberflaeche {
  public:
    explicit QtOberflaeche(QWidget* hauptfenster = nullptr) : haupt_(hauptfenster) {}
    ~QtOberflaeche() override;

    // The window that owns the boxes when no modal dialog is open (the card window).
    void HauptfensterSetzen(QWidget* hauptfenster) { haupt_ = hauptfenster; }
    // The card file in memory (its data file, empty for none), where the file dialogs start
    // (Startordner, Dateidialoge.h).
    void KarteiQuelleSetzen(std::function<QString()> kartei) { kartei_ = std::move(kartei); }
    // What the help window does with the help file's text before it shows it.
    void HilfeAufbereitungSetzen(std::function<QString(const QString&)> aufbereitung) {
        hilfeAufbereitung_ = std::move(aufbereitung);
    }

    void Hinweis(const QString& text) override;
    bool Frage(const QString& text) override;
    Sicherungsantwort SichernFrage(const QString& text) override;
    void Fehlermeldung(const QString& text) override;
    std::optional<QString> DateiOeffnen(Dateidialog dialog) override;
    std::optional<QString> DateiSichern(Dateidialog dialog) override;
    void ZeigeModal(QDialog& dialog) override;
    void Hilfe(int kontext) override;
    QString ZwischenablageLesen() override;
    void ZwischenablageSchreiben(const QString& text) override;

  protected:
    void CursorZeigen(bool sanduhr) override;

  private:
    QWidget* eltern() const;
    std::optional<QString> dateidialog(Dateidialog dialog);

    QWidget* haupt_;
    std::function<QString()> kartei_;
    std::function<QString(const QString&)> hilfeAufbereitung_;
    std::map<Dateidialog, QString> zuletzt_;  // the name each dialog returned last
    QPointer<Hilfefenster> hilfe_;
};

}  // namespace folian
