// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Accessible names and descriptions, which screen readers announce for a control (Qt passes
// them to AT-SPI). A button with a caption and a label with a text are named by Qt itself;
// controls without a caption of their own (field edits, picture buttons, lists, the grid, the
// memo, the calendar) are named here where they are built.

#include <QString>

class QWidget;

namespace folian {

// Sets the accessible name and, when not empty, the accessible description of `element`.
void Zugang(QWidget& element, const QString& name, const QString& beschreibung = {});

// A caption as an accessible name: without its accelerator mark "&", a trailing colon or full
// stop and surrounding blanks ("&Titel:" -> "Titel", "Zum ersten Datensatz." -> "Zum ersten
// Datensatz").
QString ZugangsnameAus(const QString& beschriftung);

}  // namespace folian
