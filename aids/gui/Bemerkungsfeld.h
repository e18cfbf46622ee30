// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The multi-line edit of the remark editor (Memo1). It holds what a card's remark can hold:
// at most 250 characters as stored, each line break counting two, and only characters of
// Windows-1252.
//
// The edit is filled with a stored remark (BemerkungLaden) and gives back the text to store
// (Gespeichert): untouched, exactly the stored bytes; edited, the stored bytes of what the user
// left alone and CR LF for each line break typed. The limit counts what would be stored, so a
// stored remark is never cut when it is shown.
//
// Typing, pasting, dropping and input-method text that holds a character Windows-1252 cannot
// hold is refused whole (the edit stays as it was). Text beyond the limit is cut off: what was
// just typed or pasted in front of the cursor gives way first, so that typing at the limit adds
// nothing and a paste keeps its beginning. Tab moves the focus on; Enter starts a new line.

#include <QPlainTextEdit>
#include <QString>
#include <string>

#include "store/Windows1252.h"

namespace folian {

class Bemerkungsfeld : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit Bemerkungsfeld(QWidget* eltern = nullptr);

    // The text with its line breaks as the document holds them (U+2029 between paragraphs,
    // U+2028 for a line break inside one), without any other character replaced.
    QString Rohtext() const;

    // Shows a stored remark (Windows-1252, line breaks as stored), the cursor at its end.
    void BemerkungLaden(const std::string& gespeichert);
    // The edit's text as it is to be stored (Windows-1252); see Umwandlung for a character a
    // card cannot hold.
    Umwandlung Gespeichert() const;

  protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;
    bool canInsertFromMimeData(const QMimeData* quelle) const override;
    void insertFromMimeData(const QMimeData* quelle) override;

  private:
    void aufLaengeKuerzen();
    bool kuerzt_ = false;
    std::string gespeichert_;  // the remark as loaded
    QString geladen_;          // the edit's raw text right after loading
};

// Whether a card can hold every character of `text`.
bool Speicherbar(const QString& text);

}  // namespace folian
