// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces the program's dialogs are built from, each at the place and size its dialog gives:
// push buttons, the sunken frames around a dialog's contents, and the question with the edit
// for one line of text.

#include <QFrame>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace folian {

// A push button named `objektname`; `standard` makes it the button Enter clicks.
QPushButton* KnopfAnlegen(QWidget& dialog, const char* objektname, const QString& text,
                          const QRect& lage, bool standard = false);

// A sunken frame (a box or a panel) named `objektname`.
QFrame* RahmenAnlegen(QWidget& dialog, const char* objektname, QFrame::Shape form,
                      const QRect& lage);

// The question `Label1` at (links, oben) and below it the edit `Edit1` of the same width, which
// takes only characters of Windows-1252; the edit is announced to screen readers as
// `zugangsname` with the question as its description.
struct Textzeile {
    QLabel* Label1;
    QLineEdit* Edit1;
};
Textzeile TextzeileAnlegen(QWidget& dialog, const QString& frage, int links, int oben, int breite,
                           const QString& zugangsname);

}  // namespace folian
