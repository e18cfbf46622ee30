// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's accessibility tree as an assistive technology sees it: every node reached from the
// window's interface through child(i), with its role, name and description.

#include <QAccessible>
#include <QString>
#include <vector>

class QObject;
class QWidget;

namespace folian::test {

struct Zugangsknoten {
    QAccessible::Role rolle = QAccessible::NoRole;
    QString name;
    QString beschreibung;
    QObject* objekt = nullptr;  // none for the cells of a table
    QString pfad;               // object names from the window down ("BtnBottomDlg/OKBtn")
};

// Every node below `fenster` (the window itself not included), depth first.
std::vector<Zugangsknoten> Zugangsbaum(QWidget& fenster);

// A role's name for failure messages ("PushButton").
QString Rollenname(QAccessible::Role rolle);

}  // namespace folian::test
