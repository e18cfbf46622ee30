// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/QtOberflaeche.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include "dienst/Dateidialoge.h"
#include "dienst/Hilfedatei.h"
#include "dienst/Hilfefenster.h"

namespace folian {

QString Anzeigetext(const QString& text) {
    QString ergebnis = text;
    ergebnis.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ergebnis.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return ergebnis;
}

std::unique_ptr<QMessageBox> Meldungsfenster(Meldungsart art, const QString& text,
                                             QWidget* eltern) {
    auto box = std::make_unique<QMessageBox>(eltern);
    box->setTextFormat(Qt::PlainText);
    box->setText(Anzeigetext(text));
    switch (art) {
        case Meldungsart::Hinweis: {
            box->setObjectName(QStringLiteral("Hinweis"));
            box->setWindowTitle(QStringLiteral("Hinweis!"));
            box->setIcon(QMessageBox::Information);
            QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            box->setDefaultButton(ok);
            box->setEscapeButton(ok);
            break;
        }
        case Meldungsart::Frage: {
            box->setObjectName(QStringLiteral("Frage"));
            box->setWindowTitle(QStringLiteral("Frage?"));
            box->setIcon(QMessageBox::Question);
            QPushButton* ja = box->addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
            QPushButton* nein = box->addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
            ja->setObjectName(QStringLiteral("Ja"));
            nein->setObjectName(QStringLiteral("Nein"));
            box->setDefaultButton(ja);
            box->setEscapeButton(nein);
            break;
        }
        case Meldungsart::Sichern: {
            box->setObjectName(QStringLiteral("SichernFrage"));
            box->setWindowTitle(QStringLiteral("Frage?"));
            box->setIcon(QMessageBox::Warning);
            QPushButton* sichern =
                box->addButton(QStringLiteral("&Sichern"), QMessageBox::AcceptRole);
            QPushButton* verwerfen =
                box->addButton(QStringLiteral("&Verwerfen"), QMessageBox::DestructiveRole);
            QPushButton* abbrechen =
                box->addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
            sichern->setObjectName(QStringLiteral("Sichern"));
            verwerfen->setObjectName(QStringLiteral("Verwerfen"));
            abbrechen->setObjectName(QStringLiteral("Abbrechen"));
            box->setDefaultButton(sichern);
            box->setEscapeButton(abbrechen);
            break;
        }
        case Meldungsart::Fehler: {
            box->setObjectName(QStringLiteral("Fehlermeldung"));
            box->setWindowTitle(QStringLiteral("Fehler!"));
            box->setIcon(QMessageBox::Critical);
            QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            box->setDefaultButton(ok);
            box->setEscapeButton(ok);
            break;
        }
    }
    return box;
}

std::unique_ptr<QFileDialog> DateidialogBauen(Dateidialog dialog, QWidget* eltern, Oberflaeche& ui,
                                              const QString& ordner) {
    const Dateidialogangaben& angaben = Angaben(dialog);
    auto dlg = std::make_unique<QFileDialog>(eltern);
    dlg->setObjectName(QString::fromLatin1(angaben.name));
    // Qt's own dialog: it speaks German through Qt's translation and can carry a Help button.
    dlg->setOption(QFileDialog::DontUseNativeDialog, true);
    dlg->setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg->setOption(QFileDialog::HideNameFilterDetails, true);
    dlg->setAcceptMode(angaben.sichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(angaben.dateiMussExistieren ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    dlg->setNameFilter(QtNamensfilter(angaben.filter));
    // Card files and exports come from Windows in any case ("romane.krt", "Romane.Krt"): the
    // patterns match whatever the case of the names.
    dlg->setFilter(dlg->filter() & ~QDir::CaseSensitive);
    dlg->setDirectory(ordner);
    if (angaben.hilfekontext >= 0) {
        if (auto* knoepfe = dlg->findChild<QDialogButtonBox*>()) {
            QPushButton* hilfe = knoepfe->addButton(QDialogButtonBox::Help);
            hilfe->setText(QStringLiteral("&Hilfe"));
            hilfe->setObjectName(QStringLiteral("HelpBtn"));
            const int kontext = angaben.hilfekontext;
            QObject::connect(knoepfe, &QDialogButtonBox::helpRequested, dlg.get(),
                             [&ui, kontext] { ui.Hilfe(kontext); });
        }
    }
    return dlg;
}

QtOberflaeche::~QtOberflaeche() {
    delete hilfe_.data();
}

QWidget* QtOberflaeche::eltern() const {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return haupt_;
}

void QtOberflaeche::Hinweis(const QString& text) {
    Meldungsfenster(Meldungsart::Hinweis, text, eltern())->exec();
}

bool QtOberflaeche::Frage(const QString& text) {
    auto box = Meldungsfenster(Meldungsart::Frage, text, eltern());
    box->exec();
    return box->clickedButton() == box->defaultButton();
}

Sicherungsantwort QtOberflaeche::SichernFrage(const QString& text) {
    auto box = Meldungsfenster(Meldungsart::Sichern, text, eltern());
    box->exec();
    const QString geklickt = box->clickedButton() ? box->clickedButton()->objectName() : QString();
    if (geklickt == QLatin1String("Sichern")) {
        return Sicherungsantwort::Sichern;
    }
    if (geklickt == QLatin1String("Verwerfen")) {
        return Sicherungsantwort::Verwerfen;
    }
    return Sicherungsantwort::Abbrechen;
}

void QtOberflaeche::Fehlermeldung(const QString& text) {
    Meldungsfenster(Meldungsart::Fehler, text, eltern())->exec();
}

std::optional<QString> QtOberflaeche::dateidialog(Dateidialog dialog) {
    const Dateidialogangaben& angaben = Angaben(dialog);
    const QString ordner = Startordner(kartei_ ? kartei_() : QString());
    auto dlg = DateidialogBauen(dialog, eltern(), *this, ordner);
    if (const auto vorher = zuletzt_.find(dialog); vorher != zuletzt_.end()) {
        // The name chosen last is offered again where it lies in the folder shown.
        const QFileInfo zuletzt(vorher->second);
        if (zuletzt.absoluteDir() == QDir(ordner)) {
            dlg->selectFile(zuletzt.fileName());
        }
    }
    while (dlg->exec() == QDialog::Accepted) {
        const QStringList gewaehlt = dlg->selectedFiles();
        if (gewaehlt.isEmpty() || gewaehlt.first().isEmpty()) {
            return std::nullopt;
        }
        const QString& datei = gewaehlt.first();
        const QFileInfo info(datei);
        if (angaben.schreibgeschuetzteAblehnen && info.exists() && !info.isWritable()) {
            Meldungsfenster(Meldungsart::Hinweis,
                            QStringLiteral("Die Datei \"%1\" ist schreibgeschützt.\r"
                                           "Bitte wählen Sie eine andere Datei.")
                                .arg(QDir::toNativeSeparators(datei)),
                            dlg.get())
                ->exec();
            continue;
        }
        zuletzt_[dialog] = datei;
        if (angaben.arbeitsverzeichnisWechseln) {
            QDir::setCurrent(info.absolutePath());
        }
        return datei;
    }
    return std::nullopt;
}

std::optional<QString> QtOberflaeche::DateiOeffnen(Dateidialog dialog) {
    return dateidialog(dialog);
}

std::optional<QString> QtOberflaeche::DateiSichern(Dateidialog dialog) {
    return dateidialog(dialog);
}

void QtOberflaeche::ZeigeModal(QDialog& dialog) {
    dialog.exec();
}

void QtOberflaeche::Hilfe(int kontext) {
    const QString datei = HilfedateiFinden();
    if (datei.isEmpty()) {
        Hinweis(QStringLiteral("Die Hilfedatei \"%1\" wurde weder im Arbeitsverzeichnis noch "
                               "in \"%2\" gefunden.")
                    .arg(QString::fromLatin1(Hilfedateiname),
                         QDir::toNativeSeparators(Datenverzeichnis())));
        return;
    }
    // The help window belongs to the window in use, so that an open modal dialog does not
    // block it.
    QWidget* besitzer = eltern();
    if (!hilfe_ || hilfe_->parentWidget() != besitzer) {
        delete hilfe_.data();
        hilfe_ = new Hilfefenster(besitzer);
    }
    hilfe_->AufbereitungSetzen(hilfeAufbereitung_);
    hilfe_->Zeigen(datei, kontext);
    hilfe_->show();
    hilfe_->raise();
    hilfe_->activateWindow();
}

QString QtOberflaeche::ZwischenablageLesen() {
    return QGuiApplication::clipboard()->text();
}

void QtOberflaeche::ZwischenablageSchreiben(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtOberflaeche::CursorZeigen(bool sanduhr) {
    if (sanduhr) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace folian
