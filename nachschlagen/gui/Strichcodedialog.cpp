// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/gui/Strichcodedialog.h"

#include <QApplication>
#include <QCameraDevice>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>

#include "dienst/Oberflaeche.h"
#include "nachschlagen/gui/Kamerafenster.h"
#include "search/Isbn.h"

namespace folian {

Strichcodebefund StrichcodeAusBild(const QImage& bild) {
    if (bild.isNull()) {
        return {};
    }
    const QImage grau = bild.convertToFormat(QImage::Format_Grayscale8);
    return StrichcodeLesen(grau.constBits(), grau.width(), grau.height(),
                           static_cast<int>(grau.bytesPerLine()));
}

Strichcodedialog::Strichcodedialog(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("Strichcodedialog"));
    setWindowTitle(QStringLiteral("Strichcode lesen"));
    Label1 =
        new QLabel(QStringLiteral("Woher soll der Strichcode des Buches (die ISBN, 978… oder 979…) "
                                  "gelesen werden?"),
                   this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    DateiBtn = new QPushButton(QStringLiteral("Aus einer Bild&datei..."), this);
    DateiBtn->setObjectName(QStringLiteral("DateiBtn"));
    ZwischenablageBtn = new QPushButton(QStringLiteral("Aus der &Zwischenablage"), this);
    ZwischenablageBtn->setObjectName(QStringLiteral("ZwischenablageBtn"));
    KameraBtn = new QPushButton(QStringLiteral("Mit der &Kamera..."), this);
    KameraBtn->setObjectName(QStringLiteral("KameraBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    DateiBtn->setDefault(true);

    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(Label1);
    for (QPushButton* k : {DateiBtn, ZwischenablageBtn, KameraBtn}) {
        ganz->addWidget(k);
    }
    ganz->addSpacing(6);
    ganz->addWidget(CancelBtn, 0, Qt::AlignRight);
    ganz->setSizeConstraint(QLayout::SetFixedSize);
    Label1->setFixedWidth(340);
    setTabOrder(DateiBtn, ZwischenablageBtn);
    setTabOrder(ZwischenablageBtn, KameraBtn);
    setTabOrder(KameraBtn, CancelBtn);
    EscapeKnopf(CancelBtn);

    BildWaehlen = [this]() -> std::optional<QString> {
        QStringList muster;
        for (const QByteArray& art : QImageReader::supportedImageFormats()) {
            muster << QStringLiteral("*.") + QString::fromLatin1(art);
        }
        const QString datei = QFileDialog::getOpenFileName(
            this, QStringLiteral("Bild mit dem Strichcode öffnen"), QDir::homePath(),
            QStringLiteral("Bilder (%1);;Alle Dateien (*)").arg(muster.join(QLatin1Char(' '))),
            nullptr, QFileDialog::DontUseNativeDialog);
        if (datei.isEmpty()) {
            return std::nullopt;
        }
        return datei;
    };
    Zwischenablagebild = [] { return QGuiApplication::clipboard()->image(); };

    Verbinden(DateiBtn, [this] { ausDatei(); });
    Verbinden(ZwischenablageBtn, [this] { ausZwischenablage(); });
    Verbinden(KameraBtn, [this] { mitKamera(); });
    Verbinden(CancelBtn, [this] { reject(); });
    DateiBtn->setFocus();
}

void Strichcodedialog::befundNehmen(const Strichcodebefund& befund) {
    if (befund.art == Strichcodebefund::Art::Isbn) {
        isbn_ = befund.isbn13;
        accept();
        return;
    }
    Ui().Hinweis(QString::fromStdString(StrichcodeMeldung(befund)));
}

void Strichcodedialog::ausDatei() {
    const auto datei = BildWaehlen();
    if (!datei) {
        return;
    }
    QImageReader leser(*datei);
    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        Ui().Hinweis(QStringLiteral("Die Datei \"%1\" ist kein lesbares Bild (%2).")
                         .arg(QDir::toNativeSeparators(*datei), leser.errorString()));
        return;
    }
    befundNehmen(StrichcodeAusBild(bild));
}

void Strichcodedialog::ausZwischenablage() {
    const QImage bild = Zwischenablagebild();
    if (!bild.isNull()) {
        befundNehmen(StrichcodeAusBild(bild));
        return;
    }
    const QString text = Ui().ZwischenablageLesen().trimmed();
    if (const auto isbn = Isbn13(text.toStdString())) {
        isbn_ = *isbn;
        accept();
        return;
    }
    Ui().Hinweis(QStringLiteral(
        "Die Zwischenablage enthält weder ein Bild mit einem Strichcode noch eine ISBN."));
}

void Strichcodedialog::mitKamera() {
    if (QMediaDevices::videoInputs().isEmpty()) {
        Ui().Hinweis(
            QStringLiteral("Es wurde keine Kamera gefunden. Ein Bild des Strichcodes "
                           "lässt sich auch aus einer Datei oder der Zwischenablage "
                           "lesen."));
        return;
    }
    Kamerafenster kamera(Ui(), this);
    Ui().ZeigeModal(kamera);
    if (kamera.Isbn()) {
        isbn_ = kamera.Isbn();
        accept();
    }
}

}  // namespace folian
