#pragma once
// The printer selection of the run: one QPrinter that every print job uses and that the printer
// setup dialog changes (printer, paper, orientation, margins), and where a job goes when no
// printer is installed: into a new PDF file in a folder of the user's.

#include <QPrinter>
#include <QString>

namespace folian {

class Druckerwahl {
  public:
    // Needs a running QGuiApplication. The page margins start at 15 mm on every side; without
    // an installed printer the paper is A4.
    Druckerwahl();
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

  private:
    QPrinter drucker_;
    QString pdfVerzeichnis_;
    bool nurPdf_ = false;
};

}  // namespace folian
