// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Feldkontextmenue.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <array>

namespace folian {

namespace {

struct Eintrag {
    const char* name;    // the object name given here
    const char* qtText;  // the entry's text as QLineEdit has it before translation
    QKeySequence::StandardKey standard;
};

// The entries of the edit's menu that act like a key.
constexpr std::array<Eintrag, 6> Eintraege{{
    {"edit-undo", "&Undo", QKeySequence::Undo},
    {"edit-redo", "&Redo", QKeySequence::Redo},
    {"edit-cut", "Cu&t", QKeySequence::Cut},
    {"edit-copy", "&Copy", QKeySequence::Copy},
    {"edit-paste", "&Paste", QKeySequence::Paste},
    {"select-all", "Select All", QKeySequence::SelectAll},
}};

// Keys beyond F12 (the Sun keyboard's Undo, Copy, Paste ... keys) are no help to show.
bool gewoehnlicheTaste(const QKeySequence& folge) {
    const Qt::Key taste = folge[0].key();
    return !(taste >= Qt::Key_F13 && taste <= Qt::Key_F35);
}

}  // namespace

QMenu* FeldkontextmenueAnlegen(QLineEdit& edit,
                               const std::function<bool(const QKeySequence&)>& istMenuekuerzel) {
    QMenu* menue = edit.createStandardContextMenu();
    for (QAction* aktion : menue->actions()) {
        // Qt writes the entry's key behind a tab ("Einf&ügen\tStrg+V"), and leaves it out
        // where a shortcut of the window has that key.
        const qsizetype tab = aktion->text().indexOf(QLatin1Char('\t'));
        const QString text = tab < 0 ? aktion->text() : aktion->text().left(tab);
        for (const Eintrag& eintrag : Eintraege) {
            if (text != QCoreApplication::translate("QLineEdit", eintrag.qtText)) {
                continue;
            }
            aktion->setObjectName(QLatin1String(eintrag.name));
            QString kuerzel;
            for (const QKeySequence& folge : QKeySequence::keyBindings(eintrag.standard)) {
                if (folge.count() == 1 && gewoehnlicheTaste(folge) && !istMenuekuerzel(folge)) {
                    kuerzel = folge.toString(QKeySequence::NativeText);
                    break;
                }
            }
            aktion->setText(kuerzel.isEmpty() ? text : text + QLatin1Char('\t') + kuerzel);
            break;
        }
    }
    return menue;
}

}  // namespace folian
