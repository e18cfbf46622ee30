// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/gui/Druckerwahl.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

#include "dienst/Dateidialoge.h"
#include "dienst/Oberflaeche.h"

namespace folian {

Druckerwahl::Druckerwahl(QObject* eltern)
    : QObject(eltern), drucker_(QPrinter::HighResolution), pdfVerzeichnis_(Dokumentenordner()) {
    setObjectName(QStringLiteral("Druckerwahl"));
    if (!DruckerVorhanden()) {
        drucker_.setPageSize(QPageSize(QPageSize::A4));
    }
    drucker_.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

bool Druckerwahl::DruckerVorhanden() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool Druckerwahl::PdfStattDrucker() const {
    const bool dateiGewaehlt =
        drucker_.outputFormat() == QPrinter::PdfFormat && !drucker_.outputFileName().isEmpty();
    return !dateiGewaehlt && (nurPdf_ || !DruckerVorhanden());
}

QString Druckerwahl::NeuerPdfName() const {
    const QString stamm = QDir(pdfVerzeichnis_)
                              .filePath(QStringLiteral("Folian-Ausdruck-") +
                                        (uhr_ ? uhr_() : QDateTime::currentDateTime())
                                            .toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    QString name = stamm + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = stamm + QStringLiteral("-%1.pdf").arg(n);
    }
    return name;
}

QString Druckerwahl::GewaehlteDatei() const {
    if (drucker_.outputFormat() != QPrinter::PdfFormat) {
        return {};
    }
    return drucker_.outputFileName();
}

std::string Druckerwahl::PdfHinweis(const QString& datei, bool keinDrucker) {
    const std::string ort =
        "Der Ausdruck wurde als PDF-Datei gespeichert:\r\r" + datei.toUtf8().toStdString();
    return keinDrucker ? "Es ist kein Drucker eingerichtet. " + ort : ort;
}

QString Druckerwahl::FreierName(const QString& datei) {
    if (!QFileInfo::exists(datei)) {
        return datei;
    }
    const QFileInfo info(datei);
    const QString endung = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stamm = QDir(info.path()).filePath(info.completeBaseName());
    QString name;
    for (int n = 2;; ++n) {
        name = stamm + QStringLiteral("-%1").arg(n) + endung;
        if (!QFileInfo::exists(name)) {
            return name;
        }
    }
}

std::optional<QString> Druckerwahl::Dateiziel() const {
    const QString gewaehlt = GewaehlteDatei();
    // A folder is no file name (the setup dialog refuses one; the printer could still hold it).
    if (!gewaehlt.isEmpty() && !QFileInfo(gewaehlt).isDir()) {
        return FreierName(gewaehlt);
    }
    if (PdfStattDrucker() || drucker_.outputFormat() == QPrinter::PdfFormat) {
        return NeuerPdfName();
    }
    return std::nullopt;
}

void Druckerwahl::Einstellen(Oberflaeche& ui, QWidget* eltern) {
    QPrintDialog dialog(&drucker_, eltern);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    // The printer (or a file), paper and orientation, and the page range, the copies (sorted or
    // not) and the reverse order, which the printer text device honours for every later job.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies);
    // The dialog only chooses; the button that confirms says so.
    if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>()) {
        if (QAbstractButton* ok = knoepfe->button(QDialogButtonBox::Ok)) {
            ok->setText(QStringLiteral("OK"));
        }
    }
    ui.ZeigeModal(dialog);
}

}  // namespace folian
