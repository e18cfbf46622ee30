// SPDX-License-Identifier: GPL-3.0-or-later
// The tool bar: ten picture buttons of 25 × 25 pixels in a raised frame across the top.
#include <QFrame>
#include <QPushButton>

#include "dienst/Ankerlayout.h"
#include "dienst/Zugang.h"
#include "window/TForm1.h"
#include "window/Werkzeugbilder.h"

namespace folian {

namespace {

struct Knopfangabe {
    int links;
    const char* hinweis;
    void (TForm1::*handler)();
};

constexpr std::array<Knopfangabe, 10> Knoepfe{{
    {8, "Neu", &TForm1::BitBtn1Click},
    {32, "Öffnen", &TForm1::BitBtn2Click},
    {64, "Editierung sichern", &TForm1::BitBtn3Click},
    {96, "In gesamter Karte suchen.", &TForm1::BitBtn4Click},
    {128, "Neue Karte anlegen.", &TForm1::BitBtn5Click},
    {152, "Aktuelle Karte löschen.", &TForm1::BitBtn6Click},
    {184, "Zum ersten Datensatz.", &TForm1::BitBtn7Click},
    {208, "Zum vorherigen Datensatz.", &TForm1::BitBtn8Click},
    {232, "Zum nächsten Datensatz.", &TForm1::BitBtn9Click},
    {256, "Zum letzten Datensatz.", &TForm1::BitBtn10Click},
}};

}  // namespace

void TForm1::werkzeugleisteAufbauen(QWidget* flaeche) {
    auto* leiste = new QFrame(flaeche);
    leiste->setObjectName(QStringLiteral("Panel4"));
    leiste->setFrameShape(QFrame::Panel);
    leiste->setFrameShadow(QFrame::Raised);
    anordnen(leiste, QRect(0, 0, 625, 41), Anker::Breit);

    for (std::size_t i = 0; i < Knoepfe.size(); ++i) {
        const Knopfangabe& angabe = Knoepfe[i];
        auto* knopf = new QPushButton(flaeche);
        knopf->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        anordnen(knopf, QRect(angabe.links, 8, 25, 25), Anker::Fest);
        knopf->setIcon(Werkzeugbild(static_cast<int>(i + 1)));
        knopf->setIconSize(QSize(16, 16));
        knopf->setAutoDefault(false);
        const QString hinweis = QString::fromUtf8(angabe.hinweis);
        knopf->setToolTip(hinweis);
        knopf->setStatusTip(hinweis);
        // A picture button is announced by its hint.
        Zugang(*knopf, ZugangsnameAus(hinweis), hinweis);
        verbinden(knopf, angabe.handler);
        BitBtn[i] = knopf;
    }
}

}  // namespace folian
