// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Tastenzeichen.h"

#include <QKeyEvent>

namespace folian {

// Tests run from special to general: the four editing keys, Alt alone, Ctrl alone, and last the
// text that the press produced.
bool LiefertZeichen(const QKeyEvent& taste) {
    const Qt::KeyboardModifiers mod = taste.modifiers();
    const bool strg = mod.testFlag(Qt::ControlModifier);
    const bool alt = mod.testFlag(Qt::AltModifier);
    switch (taste.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return !alt;
        default:
            break;
    }
    if (alt && !strg) {
        // Alt combinations are menu accelerators, not characters.
        return false;
    }
    if (strg && !alt) {
        return taste.key() >= Qt::Key_A && taste.key() <= Qt::Key_Z;
    }
    // Ctrl with Alt also arrives here, since Windows reports AltGr that way.
    const QString text = taste.text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar erstes = text.front();
    // Delete and Tab can carry control characters as text, so non-empty text is not enough.
    return erstes.category() != QChar::Other_Control;
}

}  // namespace folian
