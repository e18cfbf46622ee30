// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-interface service: every modal interaction of the program goes through it (the
// information and question boxes, the file-error report, the file dialogs, showing a dialog
// modally (ours and the platform's printer setup), the hourglass, the clipboard and the help
// viewer).
//
// QtOberflaeche shows real boxes; the tests' SkriptOberflaeche answers from a script. Texts are
// passed as the program means them: a carriage return "\r" is a line break of the message
// (the Qt implementation turns it into one).

#include <QString>
#include <optional>

class QDialog;

namespace folian {

// The program's file dialogs. Their filters, options and help contexts: Dateidialoge.h.
enum class Dateidialog {
    OpenDialog1,  // open a card file ("Bücherdatenbanken|*.KRT")
    SaveDialog1,  // name a new card file ("Bücherdatenbank|*.KRT")
    OpenDialog2,  // look through the directories ("Alle Dateien (*.*)|*.*")
    SaveDialog2,  // the ASCII export file ("ASCII-Datei|*.ASC")
    // The exchange with other programs (austausch/gui): the file to import, the export files of
    // the formats and the saved report of an import.
    ImportQuelle,
    ExportTellico,
    ExportBibtex,
    ExportCsv,
    ExportJsonl,
    ImportBericht,
    Kalenderexport,  // the return dates as a calendar file ("iCalendar-Datei|*.ics")
};

// The answer to the question about unsaved typing (Oberflaeche::SichernFrage).
enum class Sicherungsantwort {
    Sichern,    // save first, then go on
    Verwerfen,  // go on without saving
    Abbrechen,  // leave everything as it is
};

class Oberflaeche {
  public:
    virtual ~Oberflaeche() = default;

    // Information box: title "Hinweis!", information icon, button OK.
    virtual void Hinweis(const QString& text) = 0;
    // Question box: title "Frage?", question icon, buttons "Ja" and "Nein"; true for "Ja".
    virtual bool Frage(const QString& text) = 0;
    // The question before unsaved typing would be lost: title "Frage?", warning icon, buttons
    // "Sichern" (the default), "Verwerfen" and "Abbrechen" (also Escape and the close box).
    virtual Sicherungsantwort SichernFrage(const QString& text) = 0;
    // The report of a file error (the text of DateiFehler::Meldung()).
    virtual void Fehlermeldung(const QString& text) = 0;

    // The open and save dialogs. The result is the chosen file as a full path, none when the
    // user cancelled. Neither asks a question when the chosen file exists.
    virtual std::optional<QString> DateiOeffnen(Dateidialog dialog) = 0;
    virtual std::optional<QString> DateiSichern(Dateidialog dialog) = 0;

    // Shows one of our dialogs modally and returns when it has been closed. How it was closed
    // is not reported: the caller reads the dialog's controls.
    virtual void ZeigeModal(QDialog& dialog) = 0;

    // The help viewer at a context number of "folian.hlp".
    virtual void Hilfe(int kontext) = 0;

    // The clipboard, read and written as text.
    virtual QString ZwischenablageLesen() = 0;
    virtual void ZwischenablageSchreiben(const QString& text) = 0;

    // The hourglass cursor. Use the RAII guard `Sanduhr`; SanduhrEin/SanduhrAus nest.
    // NormalerCursor ends every hourglass at once (the error wrapper calls it).
    void SanduhrEin();
    void SanduhrAus();
    void NormalerCursor();
    bool SanduhrAktiv() const { return sanduhrTiefe_ > 0; }

  protected:
    // Shows the hourglass (true) or the normal cursor (false).
    virtual void CursorZeigen(bool sanduhr) = 0;

  private:
    int sanduhrTiefe_ = 0;
};

// Shows the hourglass for its lifetime, so that the normal cursor comes back on every way out.
class Sanduhr {
  public:
    explicit Sanduhr(Oberflaeche& ui) : ui_(ui) { ui_.SanduhrEin(); }
    ~Sanduhr() { ui_.SanduhrAus(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

  private:
    Oberflaeche& ui_;
};

}  // namespace folian
