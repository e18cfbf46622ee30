// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scripted user-interface service with standing answers instead of a queue: for the runs of
// many commands over many damaged card files, where which prompt comes (a hit or none, the list
// window or a file error before it) depends on the damage. Every file dialog and every dialog of
// ours that has an answer is shown the way the scripted service shows it (really shown, its
// step sets the controls and clicks the buttons); the information boxes, questions and error
// reports are recorded, and each question gets its standing answer (default "Nein").
//
// A prompt without an answer (a file dialog or one of our dialogs nobody expected, the help)
// fails the test.

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "tests/testhilfe/gui/SkriptOberflaeche.h"

namespace folian::test {

struct Aufforderung {
    enum class Art { Hinweis, Frage, Fehlermeldung, Datei, Dialog };
    Art art;
    QString text;  // the message, the question, the error report, the dialog's name
};

class Regeloberflaeche : public SkriptOberflaeche {
  public:
    // The standing answers.
    void DateiAntwort(Dateidialog dialog, std::optional<QString> pfad);
    void DialogAntwort(const QString& objektname, Dialogschritt schritt);
    void FrageAntwort(const QString& frage, bool antwort);
    // The answer to every question about unsaved typing (default "Verwerfen": the command goes
    // on as the user asked).
    Sicherungsantwort Sicherung = Sicherungsantwort::Verwerfen;

    // Called at every prompt as it comes, before it is answered.
    std::function<void(const Aufforderung&)> Beobachter;

    // What came since the last `Vergessen`.
    const std::vector<Aufforderung>& Aufforderungen() const { return aufforderungen_; }
    std::vector<QString> Fehlermeldungen() const;
    void Vergessen() { aufforderungen_.clear(); }

    void Hinweis(const QString& text) override;
    bool Frage(const QString& text) override;
    Sicherungsantwort SichernFrage(const QString& text) override;
    void Fehlermeldung(const QString& text) override;
    std::optional<QString> DateiOeffnen(Dateidialog dialog) override;
    std::optional<QString> DateiSichern(Dateidialog dialog) override;
    void ZeigeModal(QDialog& dialog) override;

  private:
    void aufnehmen(Aufforderung::Art art, const QString& text);

    std::map<Dateidialog, std::optional<QString>> dateien_;
    std::map<QString, Dialogschritt> dialoge_;
    std::map<QString, bool> fragen_;
    std::vector<Aufforderung> aufforderungen_;
};

}  // namespace folian::test
