#pragma once
// The printer as a text-line device, on QPrinter and QPainter: one job per Oeffnen/Schliessen,
// lines from the left edge of the printable area, going down by the font's line spacing, tab
// stops every eight average character widths (the frequency-weighted width of the lower-case
// letters and the space, as Arial's own tables give it), text that passes the right edge continued
// on the next line, a new page whenever the next line does not fit. Windows-1252 bytes are
// converted for drawing. "Arial" is drawn in its metric twin Liberation Sans where Arial is
// missing.
//
// A job that does not go to a physical printer goes into a PDF file of its own (Druckerwahl::
// Dateiziel: a new file when no printer is installed, the file chosen in the printer setup or a
// numbered name beside it); `Hinweis` then says where, for the information box. A job that cannot
// be started, continued or finished throws `Druckfehler` with a German message; a job thrown away
// leaves no PDF file behind.

#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <optional>
#include <string>

#include "Druckerwahl.h"
#include "Zeilengeraet.h"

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
    // The pages of the last job.
    int Seiten() const { return seiten_; }

  private:
    void platzFuerZeile();
    void neueZeile();
    void zeichnen(const QString& text, qreal x);
    int passendeZeichen(const QString& text, qreal platz) const;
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

    std::optional<QString> pdfDatei_;
    int seiten_ = 0;
    qreal breite_ = 0;  // of the printable area, in device pixels
    qreal hoehe_ = 0;
    qreal y_ = 0;         // top of the current line
    qreal tabweite_ = 0;  // eight average character widths of the current font
};

}  // namespace folian
