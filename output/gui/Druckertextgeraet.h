// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer as a text-line device, on QPrinter and QPainter: one job per Oeffnen/Schliessen,
// lines from the left edge of the printable area, going down by the font's line spacing, tab
// stops every eight average character widths (the frequency-weighted width of the lower-case
// letters and the space, as Arial's own tables give it), text that passes the right edge continued
// on the next line, a new page whenever the next line does not fit. Windows-1252 bytes are
// converted for drawing. "Arial" is drawn in its metric twin Liberation Sans where Arial is
// missing.
//
// The page range, the number of copies (sorted or not) and the reverse order chosen in the
// printer setup are honoured here, on the pages as this device lays them out: a range alone is
// printed as the lines come; copies or the reverse order keep the lines in a temporary spool
// file and draw the pages from it when the job ends. The printer gets one copy of each page.
//
// A job that does not go to a physical printer goes into a PDF file of its own (Druckerwahl::
// Dateiziel: a new file when no printer is installed, the file chosen in the printer setup or a
// numbered name beside it); `Hinweis` then says where, for the information box. A job that cannot
// be started, continued or finished throws `Druckfehler` with a German message; a job thrown away
// leaves no PDF file behind.

#include <QFont>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/Zeilengeraet.h"
#include "output/gui/Druckerwahl.h"

namespace folian {

class Druckertextgeraet : public Zeilengeraet {
  public:
    explicit Druckertextgeraet(Druckerwahl& wahl);
    ~Druckertextgeraet() override;
    Druckertextgeraet(const Druckertextgeraet&) = delete;
    Druckertextgeraet& operator=(const Druckertextgeraet&) = delete;

    void Oeffnen(std::string_view auftragsname) override;
    void SchriftSetzen(std::string_view familie, int punkte) override;
    void Zeile(std::string_view cp1252) override;
    void Schliessen() override;
    void Abbrechen() noexcept override;

    // The PDF file the last finished job was written to.
    const std::optional<QString>& PdfDatei() const { return pdfDatei_; }
    // The message for the information box about that PDF file (UTF-8, "\r" between lines);
    // none after a job that went to the printer.
    std::optional<std::string> Hinweis() const;
    // The pages the last job put out (every copy counted).
    int Seiten() const { return seiten_; }

  private:
    class Spule;
    // Where a page begins: the line's place in the spool, the character of the line it begins
    // with (after a line wrapped at the end of the page before), the font at that point.
    struct Seitenanfang {
        std::int64_t versatz;
        qsizetype stelle;
        QFont schrift;
    };
    // What the printer setup chose; restored on the printer after every job.
    struct Wunsch {
        int kopien = 1;
        bool sortiert = true;
        QPrinter::PageOrder reihenfolge = QPrinter::FirstPageFirst;
        QPrinter::PrintRange bereich = QPrinter::AllPages;
        QPageRanges seiten;
    };

    // Lays out `text` from character `ab`; false when the page being put out ends first.
    bool zeileLegen(const QString& text, qsizetype ab);
    // Moves to the next line or page; false when the page being put out is full.
    bool platzFuerZeile(qsizetype stelle);
    bool neueZeile(qsizetype stelle);
    void neueDruckseite();
    bool zeichnetSeite(int seite) const;
    void zeichnen(const QString& text, qreal x);
    int passendeZeichen(const QString& text, qreal platz) const;
    void schriftAnwenden(const QFont& schrift);
    std::vector<int> auszugebendeSeiten() const;
    void seiteAusgeben(int seite);
    void druckerZuruecksetzen() noexcept;

    Druckerwahl& wahl_;
    QPainter maler_;
    std::optional<QFontMetricsF> masse_;
    bool offen_ = false;

    // The redirection of the job into a PDF file, undone when the job ends.
    bool umgeleitet_ = false;
    bool keinDrucker_ = false;  // the file is there because no printer is installed
    QPrinter::OutputFormat altesFormat_ = QPrinter::NativeFormat;
    QString alterDateiname_;
    QString zielPdf_;  // the PDF file the running job writes, when it writes one

    // Range, copies, order of the job (Oeffnen); empty range: every page.
    Wunsch wunsch_;
    bool einstellungenGesetzt_ = false;
    QPageRanges bereich_;
    int kopien_ = 1;
    bool umgekehrt_ = false;
    // The pages as laid out: the current one (from 1), whether the printer's page is one of them,
    // and with a spool where each begins; `ausgabe_` while a spooled page is drawn.
    int seite_ = 1;
    bool begonnen_ = false;  // the printer's current page is one that is put out
    bool ausgabe_ = false;
    std::unique_ptr<Spule> spule_;
    std::vector<Seitenanfang> seitenanfaenge_;
    std::int64_t zeilenversatz_ = 0;

    std::optional<QString> pdfDatei_;
    int seiten_ = 0;
    qreal breite_ = 0;  // of the printable area, in device pixels
    qreal hoehe_ = 0;
    qreal y_ = 0;         // top of the current line
    qreal tabweite_ = 0;  // eight average character widths of the current font
};

}  // namespace folian
