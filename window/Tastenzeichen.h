// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which key presses deliver a character to an edit, as a typed character reaches a Windows
// edit: printable characters, Backspace, Enter and Escape, and Ctrl with a letter; Delete, Tab,
// the arrows, Home and End, the function keys and Alt combinations deliver none. (A Ctrl+letter
// that is a menu shortcut runs its menu command instead; the caller checks for that first.)

class QKeyEvent;

namespace folian {

bool LiefertZeichen(const QKeyEvent& taste);

}  // namespace folian
