// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Kamera": the camera's picture, read for a book's barcode a few times a second until an ISBN
// is found; then the window closes by itself. A product code that is no ISBN is named below the
// picture, and reading goes on. "Abbrechen" (Escape) closes it without an ISBN.

#include <QElapsedTimer>
#include <optional>
#include <string>

#include "dienst/Dialogbasis.h"

class QCamera;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QVideoFrame;
class QVideoWidget;

namespace folian {

class Kamerafenster : public Dialogbasis {
    Q_OBJECT
  public:
    Kamerafenster(Oberflaeche& ui, QWidget* eltern);
    ~Kamerafenster() override;

    QLabel* Stand = nullptr;
    QPushButton* CancelBtn = nullptr;
    const std::optional<std::string>& Isbn() const { return isbn_; }

  private:
    void bildPruefen(const QVideoFrame& bild);

    QCamera* kamera_ = nullptr;
    QMediaCaptureSession* sitzung_ = nullptr;
    QVideoWidget* sucher_ = nullptr;
    QElapsedTimer seitLetztem_;
    std::optional<std::string> isbn_;
};

}  // namespace folian
