// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A layout for a form drawn at a fixed size: at its designed size every widget stands exactly
// where it was drawn, and the designed size is the smallest the area may take. When the area is
// larger, each widget moves and grows by its shares of the extra width and height, so that edits
// grow with the window while labels, buttons and lines keep their places or follow an edge.
//
//     auto* anordnung = new Ankerlayout(flaeche, QSize(626, 433));
//     anordnung->Hinzufuegen(edit, QRect(88, 88, 513, 25), Anker::Breit);  // grows in width
//     anordnung->Hinzufuegen(label, QRect(472, 414, 145, 14), {1, 0, 1, 0}); // follows the corner

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

namespace folian {

// Shares (0 to 1) of the extra width and height by which a widget moves (links, oben) and grows
// (breite, hoehe).
struct Anker {
    double links = 0;
    double breite = 0;
    double oben = 0;
    double hoehe = 0;

    static const Anker Fest;   // stays where it was drawn
    static const Anker Breit;  // takes all the extra width
};

class Ankerlayout : public QLayout {
  public:
    // Lays out `flaeche`, whose widgets were drawn for an area of `entwurf`.
    Ankerlayout(QWidget* flaeche, QSize entwurf);
    ~Ankerlayout() override;

    // Places `element` (a child of the area) at `lage` at the designed size.
    void Hinzufuegen(QWidget* element, QRect lage, Anker anker);

    // Where `lage` lies in an area of `groesse` (at least the designed size) with `anker`.
    QRect Lage(QRect lage, Anker anker, QSize groesse) const;

    // QLayout
    void addItem(QLayoutItem* element) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& flaeche) override;

  private:
    struct Platz {
        QLayoutItem* element;
        QRect lage;
        Anker anker;
    };
    QSize entwurf_;
    QList<Platz> plaetze_;
};

}  // namespace folian
