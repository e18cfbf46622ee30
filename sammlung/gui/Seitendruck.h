// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One print job of drawn pages on the printer selection of the run (Druckerwahl), held for the
// lifetime of the object: the whole A4 sheet in portrait is the page, so that positions are
// measured from the paper's edge, whatever margins the printer setup has; those and the paper
// come back when the job ends. A job that does not go to a printer writes a PDF file of its own,
// as every printout; a job destroyed before Schliessen is thrown away and leaves no file.

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>

namespace folian {

class Druckerwahl;

class Seitendruck {
  public:
    // Throws Druckfehler when no job can be started.
    Seitendruck(Druckerwahl& wahl, const QString& auftragsname);
    ~Seitendruck();
    Seitendruck(const Seitendruck&) = delete;
    Seitendruck& operator=(const Seitendruck&) = delete;

    QPainter& Maler() { return maler_; }
    // Millimetres of the sheet in device pixels.
    double Pixel(double mm) const { return mm * aufloesung_ / 25.4; }
    double Millimeter(double pixel) const { return pixel * 25.4 / aufloesung_; }
    QRectF Rechteck(double x, double y, double breite, double hoehe) const {
        return {Pixel(x), Pixel(y), Pixel(breite), Pixel(hoehe)};
    }
    void NeueSeite();
    // Ends the job and hands it to the printer; throws Druckfehler when it could not be finished.
    void Schliessen();
    // For the information box: where the PDF file went, after a job that wrote one.
    std::optional<std::string> Hinweis() const;

  private:
    void zuruecksetzen() noexcept;

    Druckerwahl& wahl_;
    QPainter maler_;
    double aufloesung_ = 0;
    bool offen_ = false;
    QPageLayout altesLayout_;
    bool volleSeite_ = false;
    QPrinter::OutputFormat altesFormat_ = QPrinter::NativeFormat;
    QString alterDateiname_;
    QString ziel_;  // the PDF file of a job that writes one
    bool keinDrucker_ = false;
    bool fertig_ = false;
};

}  // namespace folian
