// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/gui/Kamerafenster.h"

#include <QCamera>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include "dienst/Zugang.h"
#include "nachschlagen/gui/Strichcodedialog.h"

namespace folian {

namespace {
// Pictures read per second at most; decoding one takes a few ten milliseconds.
constexpr int AbstandMs = 250;
}  // namespace

Kamerafenster::Kamerafenster(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("Kamerafenster"));
    setWindowTitle(QStringLiteral("Strichcode mit der Kamera lesen"));
    sucher_ = new QVideoWidget(this);
    sucher_->setObjectName(QStringLiteral("Sucher"));
    sucher_->setMinimumSize(480, 320);
    Zugang(*sucher_, QStringLiteral("Bild der Kamera"),
           QStringLiteral("Halten Sie den Strichcode des Buches ruhig vor die Kamera."));
    Stand = new QLabel(QStringLiteral("Halten Sie den Strichcode des Buches ruhig vor die Kamera."),
                       this);
    Stand->setObjectName(QStringLiteral("Stand"));
    Stand->setWordWrap(true);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    Verbinden(CancelBtn, [this] { reject(); });
    EscapeKnopf(CancelBtn);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Stand, 1);
    knoepfe->addWidget(CancelBtn);
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(sucher_, 1);
    ganz->addLayout(knoepfe);
    CancelBtn->setFocus();

    kamera_ = new QCamera(this);
    sitzung_ = new QMediaCaptureSession(this);
    sitzung_->setCamera(kamera_);
    sitzung_->setVideoOutput(sucher_);
    connect(kamera_, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& text) {
        Stand->setText(QStringLiteral("Die Kamera meldet einen Fehler: %1").arg(text));
    });
    connect(sucher_->videoSink(), &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& bild) { bildPruefen(bild); });
    seitLetztem_.start();
    kamera_->start();
}

Kamerafenster::~Kamerafenster() {
    kamera_->stop();
}

void Kamerafenster::bildPruefen(const QVideoFrame& bild) {
    if (isbn_ || seitLetztem_.elapsed() < AbstandMs) {
        return;
    }
    seitLetztem_.restart();
    const Strichcodebefund befund = StrichcodeAusBild(bild.toImage());
    if (befund.art == Strichcodebefund::Art::Isbn) {
        isbn_ = befund.isbn13;
        accept();
    } else if (befund.art == Strichcodebefund::Art::KeineIsbn) {
        Stand->setText(QString::fromStdString(StrichcodeMeldung(befund)));
    }
}

}  // namespace folian
