// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Dialogteile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dienst/Feldrahmen.h"
#include "dienst/Qttext.h"
#include "dienst/Zugang.h"

namespace folian {

QPushButton* KnopfAnlegen(QWidget& dialog, const char* objektname, const QString& text,
                          const QRect& lage, bool standard) {
    auto* knopf = new QPushButton(text, &dialog);
    knopf->setObjectName(QString::fromLatin1(objektname));
    knopf->setGeometry(lage);
    knopf->setDefault(standard);
    return knopf;
}

QFrame* RahmenAnlegen(QWidget& dialog, const char* objektname, QFrame::Shape form,
                      const QRect& lage) {
    auto* rahmen = new QFrame(&dialog);
    rahmen->setObjectName(QString::fromLatin1(objektname));
    rahmen->setFrameShape(form);
    rahmen->setFrameShadow(QFrame::Sunken);
    rahmen->setGeometry(lage);
    return rahmen;
}

Textzeile TextzeileAnlegen(QWidget& dialog, const QString& frage, int links, int oben, int breite,
                           const QString& zugangsname) {
    Textzeile zeile{new QLabel(frage, &dialog), new QLineEdit(&dialog)};
    zeile.Label1->setObjectName(QStringLiteral("Label1"));
    zeile.Label1->setGeometry(links, oben, breite, 16);
    zeile.Edit1->setObjectName(QStringLiteral("Edit1"));
    zeile.Edit1->setGeometry(links, oben + 24, breite, 21);
    zeile.Edit1->setValidator(new Cp1252Pruefer(zeile.Edit1));
    Feldrahmen(*zeile.Edit1);
    zeile.Label1->setBuddy(zeile.Edit1);
    Zugang(*zeile.Edit1, zugangsname, ZugangsnameAus(frage));
    return zeile;
}

}  // namespace folian
