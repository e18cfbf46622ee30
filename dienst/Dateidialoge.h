// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each of the program's file dialogs is: its object name, its filter in the form
// "Beschreibung|Muster", whether it opens or saves, its Help button and its options.

#include <QString>

#include "dienst/Oberflaeche.h"

namespace folian {

struct Dateidialogangaben {
    const char* name;                 // "OpenDialog1" ...
    const char* filter;               // "Bücherdatenbanken|*.KRT" (UTF-8)
    bool sichern;                     // a save dialog (else an open dialog)
    int hilfekontext;                 // context of its Help button; -1: no Help button
    bool dateiMussExistieren;         // path and file must exist
    bool schreibgeschuetzteAblehnen;  // a read-only file is refused
    bool arbeitsverzeichnisWechseln;  // the folder of the chosen file becomes the working
                                      // directory (the others keep it)
};

const Dateidialogangaben& Angaben(Dateidialog dialog);

// Where every file dialog of the program starts (open, save, export, the directory viewer): the
// folder of the card file in memory (`karteidatei`, the path of its data file; empty for none)
// when that folder exists, else the user's documents folder (Dokumentenordner). Never the
// program's working folder, which may be the hidden ~/.local/share/folian.
QString Startordner(const QString& karteidatei);

// The user's documents folder (XDG_DOCUMENTS_DIR, usually ~/Dokumente or ~/Documents) when it
// exists, else the home folder.
QString Dokumentenordner();

// "Bücherdatenbanken|*.KRT" as a Qt name filter: "Bücherdatenbanken (*.KRT)". The pattern
// "*.*" means every file and becomes "*".
QString QtNamensfilter(const char* filter);

}  // namespace folian
