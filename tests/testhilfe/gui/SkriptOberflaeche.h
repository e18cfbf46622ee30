// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-interface service of the GUI tests. A test queues the interactions it expects, in
// order; every prompt of the program takes the next one. A prompt that was not expected, one of
// another kind or with another text, and expectations left over when the service ends (or at
// Fertig()) fail the test.
//
// A dialog of ours is really shown (without its event loop); the queued step gets it, sets its
// controls and clicks its buttons, so its handlers run exactly as in use. A dialog that is still
// open after its step fails the test.
//
// Texts are compared as the program passes them, with "\r" for the line breaks of a message.

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "dienst/Oberflaeche.h"

class QDialog;

namespace folian::test {

class SkriptOberflaeche : public Oberflaeche {
  public:
    using Dialogschritt = std::function<void(QDialog&)>;

    SkriptOberflaeche() = default;
    ~SkriptOberflaeche() override;

    // --- What the test expects, in order ---
    void ErwarteHinweis(const QString& text);
    void ErwarteFrage(const QString& text, bool antwort);
    // The question about unsaved typing, answered with `antwort`.
    void ErwarteSichernFrage(const QString& text, Sicherungsantwort antwort);
    // The file-error report with exactly this text.
    void ErwarteFehlermeldung(const QString& text);
    // The file-error report whose text begins with `anfang` (DateiFehler::Meldung() adds the
    // file name).
    void ErwarteFehlermeldungMitAnfang(const QString& anfang);
    // A file dialog; `pfad` is what the user chooses, none for "Abbrechen".
    void ErwarteDateiOeffnen(Dateidialog dialog, std::optional<QString> pfad);
    void ErwarteDateiSichern(Dateidialog dialog, std::optional<QString> pfad);
    // One of our dialogs, by object name; `schritt` is what the user does in it.
    void ErwarteDialog(const QString& objektname, Dialogschritt schritt);
    void ErwarteHilfe(int kontext);

    // Fails the test when expectations are left, and forgets them.
    void Fertig();
    bool AllesErledigt() const { return schritte_.empty(); }

    // Every interaction so far, one line each ("Hinweis: ...").
    const QStringList& Protokoll() const { return protokoll_; }

    // The clipboard of the test: a plain string.
    QString Zwischenablage;

    // --- Oberflaeche ---
    void Hinweis(const QString& text) override;
    bool Frage(const QString& text) override;
    Sicherungsantwort SichernFrage(const QString& text) override;
    void Fehlermeldung(const QString& text) override;
    std::optional<QString> DateiOeffnen(Dateidialog dialog) override;
    std::optional<QString> DateiSichern(Dateidialog dialog) override;
    void ZeigeModal(QDialog& dialog) override;
    void Hilfe(int kontext) override;
    QString ZwischenablageLesen() override { return Zwischenablage; }
    void ZwischenablageSchreiben(const QString& text) override { Zwischenablage = text; }

  protected:
    void CursorZeigen(bool /*sanduhr*/) override {}

  private:
    enum class Art {
        Hinweis,
        Frage,
        SichernFrage,
        Fehlermeldung,
        DateiOeffnen,
        DateiSichern,
        Dialog,
        Hilfe,
    };
    struct Schritt {
        Art art = Art::Hinweis;
        QString text;  // message, dialog name
        bool nurAnfang = false;
        bool antwort = false;
        Sicherungsantwort sicherung = Sicherungsantwort::Abbrechen;
        Dateidialog datei = Dateidialog::OpenDialog1;
        std::optional<QString> pfad;
        Dialogschritt dialogschritt;
        int kontext = 0;
    };

    // Takes the next expectation for a prompt of kind `art` described by `beschreibung`;
    // none (and a test failure) when it is missing or of another kind.
    std::optional<Schritt> naechster(Art art, const QString& beschreibung);
    std::optional<QString> dateidialog(Art art, Dateidialog dialog);
    static QString beschreiben(const Schritt& schritt);

    std::deque<Schritt> schritte_;
    QStringList protokoll_;
};

// Finds a control of a dialog or window by object name; a missing one fails the test and
// throws Testabbruch, which ends the step (the program's error wrapper reports it, which the
// script then also marks as unexpected).
struct Testabbruch {};

template <class T>
T& Element(QObject& eltern, const QString& name) {
    T* gefunden = eltern.findChild<T*>(name);
    if (!gefunden) {
        ADD_FAILURE() << "Kein Element \"" << name.toStdString() << "\" in \""
                      << eltern.objectName().toStdString() << "\"";
        throw Testabbruch{};
    }
    return *gefunden;
}

}  // namespace folian::test
