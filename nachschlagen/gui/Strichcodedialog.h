// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Strichcode lesen": the ISBN from the barcode on the back of a book, taken from a picture
// file, from the clipboard (a picture, or an ISBN as text, as a phone's scanner app leaves it)
// or from a camera. A picture without a code, or with the code of a product that is no book,
// is refused with a message and the dialog stays open for another try.

#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "dienst/Dialogbasis.h"
#include "nachschlagen/Strichcode.h"

class QLabel;
class QPushButton;

namespace folian {

// The barcode in a picture of any format.
Strichcodebefund StrichcodeAusBild(const QImage& bild);

class Strichcodedialog : public Dialogbasis {
    Q_OBJECT
  public:
    Strichcodedialog(Oberflaeche& ui, QWidget* eltern);

    QLabel* Label1 = nullptr;
    QPushButton* DateiBtn = nullptr;
    QPushButton* ZwischenablageBtn = nullptr;
    QPushButton* KameraBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // How a picture file is chosen (a file dialog; tests put their file here). None: cancelled.
    std::function<std::optional<QString>()> BildWaehlen;
    // The picture of the clipboard (tests put theirs here); a null image when it holds none.
    std::function<QImage()> Zwischenablagebild;

    // The ISBN read, 13 digits; none when the dialog was closed without one.
    const std::optional<std::string>& Isbn() const { return isbn_; }

  private:
    void ausDatei();
    void ausZwischenablage();
    void mitKamera();
    // Takes a result: closes the dialog on an ISBN, tells the user what was wrong otherwise.
    void befundNehmen(const Strichcodebefund& befund);

    std::optional<std::string> isbn_;
};

}  // namespace folian
