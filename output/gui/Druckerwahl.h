// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer selection of the run: one QPrinter that every print job uses and that the printer
// setup dialog changes (printer, paper, orientation, margins, a PDF file), and where a job goes
// that does not go to a printer: into a PDF file of its own, never over an earlier printout.
//
// The program creates one at start as a child of the card window, under the object name
// "Druckerwahl"; the card window holds it beside its dialogs and hands it to the print commands
// and the printer setup command.

#include <QDateTime>
#include <QObject>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace folian {

class Oberflaeche;

class Druckerwahl : public QObject {
    Q_OBJECT
  public:
    // Needs a running QGuiApplication. The page margins start at 15 mm on every side; without
    // an installed printer the paper is A4.
    explicit Druckerwahl(QObject* eltern = nullptr);
    Druckerwahl(const Druckerwahl&) = delete;
    Druckerwahl& operator=(const Druckerwahl&) = delete;

    // The printer for QPrintDialog / QPageSetupDialog and for the jobs.
    QPrinter& Drucker() { return drucker_; }

    // Whether the system has at least one printer installed.
    static bool DruckerVorhanden();

    // Whether the next job goes into a PDF file instead of the printer: when no printer is
    // installed (or `NurPdfSetzen(true)`), unless the printer setup already chose a file.
    bool PdfStattDrucker() const;

    // The folder for those PDF files: the user's documents folder, or the home folder when
    // there is none.
    const QString& PdfVerzeichnis() const { return pdfVerzeichnis_; }
    void PdfVerzeichnisSetzen(const QString& verzeichnis) { pdfVerzeichnis_ = verzeichnis; }

    // Prints into PDF files even when a printer is installed.
    void NurPdfSetzen(bool nurPdf) { nurPdf_ = nurPdf; }

    // A name for a new PDF file that does not exist yet:
    // "<folder>/Folian-Ausdruck-2024-05-01-143012.pdf", with "-2", "-3" ... when taken.
    QString NeuerPdfName() const;
    // The file chosen in the printer setup ("In PDF-Datei drucken"), or empty when the jobs go
    // to a printer or no file was chosen.
    QString GewaehlteDatei() const;
    // The file the next job writes: none when it goes to a physical printer. A job into a file
    // never overwrites a file that exists, so that each printout of the run is kept: without a
    // printer NeuerPdfName(); with a file chosen in the setup that file, or, once it exists,
    // the same name with "-2", "-3" ... before its extension ("Liste-2.pdf").
    std::optional<QString> Dateiziel() const;
    // A name beside `datei` that does not exist: `datei` itself, or "-2", "-3" ... added.
    static QString FreierName(const QString& datei);
    // The message for the information box about a printout written into the PDF file `datei`
    // (UTF-8, "\r" between lines), `keinDrucker` when it went there for want of a printer.
    static std::string PdfHinweis(const QString& datei, bool keinDrucker);
    // The clock that dates those names (the system clock unless set; tests fix it).
    void UhrSetzen(std::function<QDateTime()> uhr) { uhr_ = std::move(uhr); }

    // The printer setup dialog "PrinterSetupDialog1" on this printer (printer, paper,
    // orientation, print to file, page range, copies, reverse order), owned by `eltern` and shown
    // through the user-interface service. What is confirmed there holds for every later job of the
    // run; a cancelled dialog changes nothing.
    void Einstellen(Oberflaeche& ui, QWidget* eltern);

  private:
    QPrinter drucker_;
    QString pdfVerzeichnis_;
    bool nurPdf_ = false;
    std::function<QDateTime()> uhr_;
};

}  // namespace folian
