// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/zugang/Zugangsbaum.h"

#include <QMetaEnum>
#include <QObject>
#include <QWidget>

namespace folian::test {

namespace {

// Deeper than any of the program's windows; guards against a cycle in the tree.
constexpr int Hoechsttiefe = 32;

// Appends the descendants of knoten to ergebnis, each child before its own subtree; pfad is the
// path of knoten itself.
void sammeln(QAccessibleInterface& knoten, const QString& pfad, int tiefe,
             std::vector<Zugangsknoten>& ergebnis) {
    // The window's own call has tiefe 0, so nodes down to level 33 are listed; anything deeper is
    // left out without an error.
    if (tiefe > Hoechsttiefe) {
        return;
    }
    for (int i = 0; i < knoten.childCount(); ++i) {
        QAccessibleInterface* kind = knoten.child(i);
        // A skipped child takes its subtree with it, but still uses up its index i.
        if (!kind || !kind->isValid()) {
            continue;
        }
        QObject* objekt = kind->object();
        // A node without an object or object name is identified by role and child index: a button
        // at i = 2 becomes "[PushButton 2]".
        const QString teil = objekt && !objekt->objectName().isEmpty()
                                 ? objekt->objectName()
                                 : QStringLiteral("[%1 %2]").arg(Rollenname(kind->role())).arg(i);
        const QString kindpfad = pfad + QLatin1Char('/') + teil;
        ergebnis.push_back({kind->role(), kind->text(QAccessible::Name),
                            kind->text(QAccessible::Description), objekt, kindpfad});
        sammeln(*kind, kindpfad, tiefe + 1, ergebnis);
    }
}

}  // namespace

std::vector<Zugangsknoten> Zugangsbaum(QWidget& fenster) {
    std::vector<Zugangsknoten> ergebnis;
    QAccessibleInterface* wurzel = QAccessible::queryAccessibleInterface(&fenster);
    if (wurzel) {
        // The window only supplies the start of the paths. Without an interface for it the result
        // is empty, so callers should check that something was found.
        sammeln(*wurzel, fenster.objectName(), 0, ergebnis);
    }
    return ergebnis;
}

QString Rollenname(QAccessible::Role rolle) {
    const QMetaEnum rollen = QMetaEnum::fromType<QAccessible::Role>();
    // valueToKey returns null for a value that has no enumerator; the number is shown then.
    const char* name = rollen.valueToKey(rolle);
    return name ? QString::fromLatin1(name) : QString::number(rolle);
}

}  // namespace folian::test
