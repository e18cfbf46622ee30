#include "Bemerkungsfeld.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "Bemerkung.h"
#include "Windows1252.h"

namespace folian {

namespace {

bool istZeilenumbruch(QChar zeichen) {
    return zeichen == QChar::ParagraphSeparator || zeichen == QChar::LineSeparator ||
           zeichen == u'\n' || zeichen == u'\r';
}

}  // namespace

bool Speicherbar(const QString& text) {
    for (const char32_t zeichen : text.toStdU32String()) {
        if (zeichen == U'\u2028' || zeichen == U'\u2029') {
            continue;  // line breaks of the editor
        }
        if (!ByteAusZeichen(zeichen)) {
            return false;
        }
    }
    return true;
}

Bemerkungsfeld::Bemerkungsfeld(QWidget* eltern) : QPlainTextEdit(eltern) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, &Bemerkungsfeld::aufLaengeKuerzen);
}

QString Bemerkungsfeld::Rohtext() const {
    return document()->toRawText();
}

void Bemerkungsfeld::keyPressEvent(QKeyEvent* ereignis) {
    if (!ereignis->text().isEmpty() && !Speicherbar(ereignis->text())) {
        ereignis->accept();
        QApplication::beep();
        return;
    }
    QPlainTextEdit::keyPressEvent(ereignis);
}

void Bemerkungsfeld::inputMethodEvent(QInputMethodEvent* ereignis) {
    if (!Speicherbar(ereignis->commitString())) {
        ereignis->accept();
        QApplication::beep();
        return;
    }
    QPlainTextEdit::inputMethodEvent(ereignis);
}

bool Bemerkungsfeld::canInsertFromMimeData(const QMimeData* quelle) const {
    return quelle->hasText();
}

void Bemerkungsfeld::insertFromMimeData(const QMimeData* quelle) {
    if (!quelle->hasText()) {
        return;
    }
    // More than fits into a remark never reaches the document.
    const QString text =
        QString::fromStdString(std::string(BemerkungKuerzen(quelle->text().toStdString())));
    if (!Speicherbar(text)) {
        QApplication::beep();
        return;
    }
    insertPlainText(text);
    ensureCursorVisible();
}

void Bemerkungsfeld::aufLaengeKuerzen() {
    if (kuerzt_) {
        return;
    }
    const std::string text = Rohtext().toStdString();
    std::size_t laenge = BemerkungLaenge(text);
    if (laenge <= BemerkungMaximum) {
        return;
    }
    kuerzt_ = true;
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.beginEditBlock();
    // First what stands right in front of the cursor (just typed or pasted), then the end.
    while (laenge > BemerkungMaximum && cursor.position() > 0) {
        const QChar davor = document()->characterAt(cursor.position() - 1);
        laenge -= istZeilenumbruch(davor) ? 2 : 1;
        cursor.deletePreviousChar();
    }
    if (laenge > BemerkungMaximum) {
        QTextCursor ende(document());
        ende.movePosition(QTextCursor::End);
        while (laenge > BemerkungMaximum && ende.position() > 0) {
            const QChar davor = document()->characterAt(ende.position() - 1);
            laenge -= istZeilenumbruch(davor) ? 2 : 1;
            ende.deletePreviousChar();
        }
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    kuerzt_ = false;
}

}  // namespace folian
