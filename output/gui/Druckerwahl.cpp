#include "Druckerwahl.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace folian {

namespace {

QString vorgabeVerzeichnis() {
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!dokumente.isEmpty() && QFileInfo(dokumente).isDir()) {
        return dokumente;
    }
    return QDir::homePath();
}

}  // namespace

Druckerwahl::Druckerwahl()
    : drucker_(QPrinter::HighResolution), pdfVerzeichnis_(vorgabeVerzeichnis()) {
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
    const QString stamm =
        QDir(pdfVerzeichnis_)
            .filePath(QStringLiteral("Folian-Ausdruck-") +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    QString name = stamm + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = stamm + QStringLiteral("-%1.pdf").arg(n);
    }
    return name;
}

}  // namespace folian
