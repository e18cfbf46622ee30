// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The context menu of a field edit: the edit's own menu, with the shortcut shown beside each
// entry replaced where the card window's menus take that key (Strg+V pages to the next card,
// Strg+Z back, Strg+A jumps to the author): the entry then shows another key that does the same
// in the edit (Umschalt+Einfg pastes, Strg+Einfg copies, Umschalt+Entf cuts), or none.

#include <QKeySequence>
#include <functional>

class QLineEdit;
class QMenu;

namespace folian {

// A new menu (the caller owns it) for `edit`; `istMenuekuerzel` tells whether a key belongs to
// a menu command of the window. The entries with a key are named "edit-undo", "edit-redo",
// "edit-cut", "edit-copy", "edit-paste" and "select-all".
QMenu* FeldkontextmenueAnlegen(QLineEdit& edit,
                               const std::function<bool(const QKeySequence&)>& istMenuekuerzel);

}  // namespace folian
