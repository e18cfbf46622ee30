// SPDX-License-Identifier: GPL-3.0-or-later
#include "aids/gui/Bemerkungsfeld.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "aids/Bemerkung.h"
#include "store/Windows1252.h"

namespace folian {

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

void Bemerkungsfeld::BemerkungLaden(const std::string& gespeichert) {
    gespeichert_ = gespeichert;
    kuerzt_ = true;  // what is stored is shown whole
    setPlainText(QString::fromStdString(BemerkungFuerEditor(gespeichert)));
    kuerzt_ = false;
    geladen_ = Rohtext();
    moveCursor(QTextCursor::End);
}

Umwandlung Bemerkungsfeld::Gespeichert() const {
    const QString text = Rohtext();
    if (text == geladen_) {
        return Umwandlung{gespeichert_, std::nullopt, false};
    }
    return BemerkungAusEditor(text.toStdString(), gespeichert_);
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
    const auto laenge = [this] { return BemerkungLaenge(Rohtext().toStdString(), gespeichert_); };
    if (laenge() <= BemerkungMaximum) {
        return;
    }
    kuerzt_ = true;
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.beginEditBlock();
    // First what stands right in front of the cursor (just typed or pasted), then the end.
    // A line break kept from the stored remark may count one byte, a typed one two, so the
    // length is measured afresh after each character.
    // Each character takes one or two bytes, so half the excess can go at once.
    const auto kuerzen = [&](QTextCursor& c) {
        for (std::size_t l = laenge(); l > BemerkungMaximum && c.position() > 0; l = laenge()) {
            const int weg = std::max(1, static_cast<int>((l - BemerkungMaximum) / 2));
            c.setPosition(std::max(0, c.position() - weg), QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
    };
    kuerzen(cursor);
    if (laenge() > BemerkungMaximum) {
        QTextCursor ende(document());
        ende.movePosition(QTextCursor::End);
        kuerzen(ende);
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    kuerzt_ = false;
}

}  // namespace folian
