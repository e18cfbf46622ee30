#pragma once
// The multi-line edit of the remark editor (Memo1). It holds what a card's remark can hold:
// at most 250 characters as stored, each line break counting two, and only characters of
// Windows-1252.
//
// Typing, pasting, dropping and input-method text that holds a character Windows-1252 cannot
// hold is refused whole (the edit stays as it was). Text beyond the limit is cut off: what was
// just typed or pasted in front of the cursor gives way first, so that typing at the limit adds
// nothing and a paste keeps its beginning. Tab moves the focus on; Enter starts a new line.

#include <QPlainTextEdit>
#include <QString>

namespace folian {

class Bemerkungsfeld : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit Bemerkungsfeld(QWidget* eltern = nullptr);

    // The text with its line breaks as the document holds them (U+2029 between paragraphs,
    // U+2028 for a line break inside one), without any other character replaced.
    QString Rohtext() const;

  protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;
    bool canInsertFromMimeData(const QMimeData* quelle) const override;
    void insertFromMimeData(const QMimeData* quelle) override;

  private:
    void aufLaengeKuerzen();
    bool kuerzt_ = false;
};

// Whether a card can hold every character of `text`.
bool Speicherbar(const QString& text);

}  // namespace folian
