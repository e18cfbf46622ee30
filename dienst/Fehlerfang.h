// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where file errors are caught. Every handler of a menu item, a button or a
// dialog runs through BefehlAusfuehren: a file error ends the handler at the failing step, the
// normal cursor comes back, the error report shows the error's text and the program goes on
// with the next event. No exception leaves it, so none passes through a Qt event handler.

#include <functional>

namespace folian {

class Oberflaeche;

void BefehlAusfuehren(Oberflaeche& ui, const std::function<void()>& handler) noexcept;

}  // namespace folian
