// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/gui/Seitendruck.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>

#include "output/Druckfehler.h"
#include "output/gui/Druckerwahl.h"

namespace folian {

Seitendruck::Seitendruck(Druckerwahl& wahl, const QString& auftragsname) : wahl_(wahl) {
    QPrinter& drucker = wahl_.Drucker();
    altesLayout_ = drucker.pageLayout();
    volleSeite_ = drucker.fullPage();
    altesFormat_ = drucker.outputFormat();
    alterDateiname_ = drucker.outputFileName();
    if (const auto ziel = wahl_.Dateiziel()) {
        ziel_ = *ziel;
        keinDrucker_ = wahl_.GewaehlteDatei().isEmpty();
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(ziel_);
    }
    drucker.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    drucker.setFullPage(true);
    drucker.setDocName(auftragsname);
    drucker.setCreator(QStringLiteral("Folian"));
    if (!maler_.begin(&drucker)) {
        const QString ziel = ziel_;
        zuruecksetzen();
        throw Druckfehler(ziel.isEmpty()
                              ? std::string("Der Druckauftrag konnte nicht gestartet werden. Bitte "
                                            "prüfen Sie den Drucker und die Druckereinstellungen.")
                              : "Der Ausdruck konnte nicht in die Datei \xE2\x80\x9E" +
                                    ziel.toStdString() + "\xE2\x80\x9C geschrieben werden.");
    }
    offen_ = true;
    aufloesung_ = drucker.resolution();
}

Seitendruck::~Seitendruck() {
    if (offen_) {
        maler_.end();
        if (!ziel_.isEmpty()) {
            QFile::remove(ziel_);
        }
    }
    zuruecksetzen();
}

void Seitendruck::NeueSeite() {
    if (!wahl_.Drucker().newPage()) {
        throw Druckfehler("Der Drucker hat keine neue Seite angenommen.");
    }
}

void Seitendruck::Schliessen() {
    offen_ = false;
    const bool ok = maler_.end();
    const QString ziel = ziel_;
    zuruecksetzen();
    if (!ok || (!ziel.isEmpty() && !QFileInfo(ziel).isFile())) {
        if (!ziel.isEmpty()) {
            QFile::remove(ziel);
        }
        throw Druckfehler("Der Druckauftrag konnte nicht abgeschlossen werden.");
    }
    fertig_ = true;
}

std::optional<std::string> Seitendruck::Hinweis() const {
    if (!fertig_ || ziel_.isEmpty()) {
        return std::nullopt;
    }
    return Druckerwahl::PdfHinweis(ziel_, keinDrucker_);
}

void Seitendruck::zuruecksetzen() noexcept {
    QPrinter& drucker = wahl_.Drucker();
    drucker.setFullPage(volleSeite_);
    drucker.setPageLayout(altesLayout_);
    drucker.setOutputFileName(alterDateiname_);
    drucker.setOutputFormat(altesFormat_);
}

}  // namespace folian
