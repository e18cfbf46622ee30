// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frame around a single-line edit or a check box that shows on every theme. Styles draw it in a
// shade of the window's own colour (Fusion: a little darker), which vanishes on a dark or a
// high-contrast theme whose edits have the window's background. Here the outer line is drawn
// over in the colour half way between the palette's text and window colours, which always
// stands out from the window (about 3:1 or more), whatever the theme; an edit with the keyboard
// focus keeps the style's own focus frame.

class QWidget;

namespace folian {

// For a QLineEdit or a QCheckBox.
void Feldrahmen(QWidget& element);

}  // namespace folian
