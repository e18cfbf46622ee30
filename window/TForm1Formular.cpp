// SPDX-License-Identifier: GPL-3.0-or-later
// The card window's form: the card area with the mark, the MatchCode and the seventeen field
// edits with their labels and lines, and the status line.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dienst/Qttext.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"
#include "window/TForm1.h"

namespace folian {

namespace {

struct Feldzeile {
    Feld feld;
    int edit;   // Edit<n>
    int label;  // Label<n>
    const char* beschriftung;
    int links;
    int oben;
    int breite;
    const char* hinweis;
};

// In tab order.
constexpr std::array<Feldzeile, 17> Feldzeilen{{
    {Feld::Titel, 2, 2, "Titel:", 88, 88, 513, "Feld für den Titel des Buches."},
    {Feld::Untertitel, 3, 3, "Untertitel:", 88, 112, 513, "Feld für den Untertitel des Buches."},
    {Feld::Autor, 4, 4, "Autor(en):", 88, 136, 513,
     "Feld für den/die Namen des/der Autor(s)/(en)."},
    {Feld::Verlag, 5, 5, "Verlag:", 88, 160, 329, "Feld für den Namen des Verlages."},
    {Feld::Reihe, 6, 6, "Reihe:", 88, 184, 513, "Feld für die Reihe des Buches."},
    {Feld::Sachgebiet, 7, 7, "Sachgebiet:", 88, 208, 513, "Feld für das Sachgebiet des Buches."},
    {Feld::Band, 8, 8, "Band:", 88, 232, 329, "Feld für das Band des Buches."},
    {Feld::ISBN, 9, 9, "ISBN:", 88, 272, 193, "Feld für die ISBN-Nummer des Buches."},
    {Feld::Jahr, 1, 10, "Jahr:", 88, 296, 65, "Feld für das Erscheinungsjahr des Buches."},
    {Feld::Auflage, 10, 11, "Auflage:", 88, 320, 193, "Feld für die Auflage des Buches."},
    {Feld::Seiten, 11, 12, "Seiten:", 88, 344, 193, "Feld für die Anzahl der Seiten des Buches."},
    {Feld::Preis, 12, 13, "Preis:", 88, 368, 193, "Feld für den Preis des Buches."},
    {Feld::Standort, 13, 15, "Standort:", 416, 272, 185, "Feld für den Standort des Buches."},
    {Feld::Gelvon, 14, 16, "Geliehen von:", 416, 296, 185,
     "Feld, in dem Sie festlegen können, von wem Sie das Buch geliehen haben."},
    {Feld::Rueck, 15, 17, "Rückgabetermin:", 416, 320, 185,
     "Feld für den Rückgabetermin des Buches."},
    {Feld::Verlan, 16, 18, "Verliehen an:", 416, 344, 185,
     "Feld für den Namen, an wen Sie das Buch verliehen haben."},
    {Feld::Verlam, 17, 19, "Verliehen am:", 416, 368, 185,
     "Feld für das Datum, an dem Sie das Buch verliehen haben."},
}};

constexpr int EditHoehe = 25;

void hinweisSetzen(QWidget* w, const char* hinweis) {
    const QString text = QString::fromUtf8(hinweis);
    w->setStatusTip(text);
    w->setToolTip(text);
}

QFrame* linie(QWidget* flaeche, const char* name, QFrame::Shape form, QRect lage) {
    auto* l = new QFrame(flaeche);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(form);
    l->setFrameShadow(QFrame::Sunken);
    l->setGeometry(lage);
    return l;
}

QFrame* tafel(QWidget* flaeche, const char* name, QRect lage) {
    auto* t = new QFrame(flaeche);
    t->setObjectName(QString::fromLatin1(name));
    t->setFrameShape(QFrame::Panel);
    t->setFrameShadow(QFrame::Sunken);
    t->setGeometry(lage);
    return t;
}

QLabel* statuslabel(QWidget* flaeche, const char* name, QRect lage) {
    auto* l = new QLabel(flaeche);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(Arial(11));
    l->setStyleSheet(QStringLiteral("color: black;"));
    l->setGeometry(lage);
    return l;
}

}  // namespace

void TForm1::formularAufbauen(QWidget* flaeche) {
    const QFont fensterschrift = SystemSchrift(13);
    auto* pruefer = new Cp1252Pruefer(this);

    auto* rahmen = new QFrame(flaeche);
    rahmen->setObjectName(QStringLiteral("Bevel1"));
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setFrameShadow(QFrame::Sunken);
    rahmen->setGeometry(2, 48, 622, 353);

    CheckBox1 = new QCheckBox(flaeche);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(8, 56, 17, 17);
    // The box has no caption; screen readers need a name for it.
    Zugang(*CheckBox1, QStringLiteral("Karte markiert"),
           QStringLiteral("Die Markierung der aktuellen Karte."));

    Label14 = new QLabel(flaeche);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setFont(fensterschrift);
    Label14->setTextFormat(Qt::PlainText);
    Label14->setGeometry(32, 56, 585, 17);
    hinweisSetzen(Label14, "Der MatchCode, Sortierkriterium der Karte.");

    linie(flaeche, "Bevel2", QFrame::HLine, QRect(4, 79, 618, 3));
    linie(flaeche, "Bevel3", QFrame::HLine, QRect(4, 263, 618, 3));
    linie(flaeche, "Bevel4", QFrame::VLine, QRect(295, 272, 3, 121));

    for (const Feldzeile& zeile : Feldzeilen) {
        auto* beschriftung = new QLabel(QString::fromUtf8(zeile.beschriftung), flaeche);
        beschriftung->setObjectName(QStringLiteral("Label%1").arg(zeile.label));
        beschriftung->setFont(Arial(13));
        beschriftung->setStyleSheet(QStringLiteral("color: black;"));
        beschriftung->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int labelLinks = zeile.links == 88 ? 4 : 300;
        beschriftung->setGeometry(labelLinks, zeile.oben, zeile.links - 6 - labelLinks, EditHoehe);

        auto* edit = new QLineEdit(flaeche);
        edit->setObjectName(QStringLiteral("Edit%1").arg(zeile.edit));
        edit->setFont(fensterschrift);
        edit->setGeometry(zeile.links, zeile.oben, zeile.breite, EditHoehe);
        edit->setMaxLength(static_cast<int>(Beschreibung(zeile.feld).maximum));
        edit->setValidator(pruefer);
        hinweisSetzen(edit, zeile.hinweis);
        Zugang(*edit, ZugangsnameAus(beschriftung->text()), QString::fromUtf8(zeile.hinweis));
        edit->installEventFilter(this);
        // A change of the text by the user (typing, pasting, cutting, Entf) enables the save;
        // setText and clear by the program do not emit textEdited.
        connect(edit, &QLineEdit::textEdited, this,
                [this, nummer = zeile.edit] { feldGeaendert(nummer); });
        beschriftung->setBuddy(edit);
        edits_[static_cast<std::size_t>(zeile.edit - 1)] = edit;
    }
}

void TForm1::statuszeileAufbauen(QWidget* flaeche) {
    tafel(flaeche, "Panel1", QRect(2, 408, 388, 23));
    QFrame* uhrTafel = tafel(flaeche, "Panel2", QRect(392, 408, 65, 23));
    QFrame* positionTafel = tafel(flaeche, "Panel3", QRect(459, 408, 165, 23));

    Label1 = statuslabel(flaeche, "Label1", QRect(9, 413, 376, 14));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("Bereit."));

    Label20 = statuslabel(flaeche, "Label20", QRect(408, 413, 45, 14));
    hinweisSetzen(Label20, "Aktuelle Uhrzeit.");
    hinweisSetzen(uhrTafel, "Aktuelle Uhrzeit.");

    Label21 = statuslabel(flaeche, "Label21", QRect(472, 414, 145, 14));
    Label21->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label21->setText(QStringLiteral("1/1"));
    hinweisSetzen(Label21, "Aktueller Datensatz/Anzahl aller Datensätze.");
    hinweisSetzen(positionTafel, "Aktueller Datensatz/Anzahl aller Datensätze.");
}

QLineEdit* TForm1::Eingabe(Feld feld) const {
    for (const Feldzeile& zeile : Feldzeilen) {
        if (zeile.feld == feld) {
            return Edit(zeile.edit);
        }
    }
    return nullptr;
}

QString TForm1::beschriftung(Feld feld) const {
    for (const Feldzeile& zeile : Feldzeilen) {
        if (zeile.feld == feld) {
            return QString::fromUtf8(zeile.beschriftung);
        }
    }
    return QString::fromLatin1(Beschreibung(feld).name.data(),
                               static_cast<qsizetype>(Beschreibung(feld).name.size()));
}

QString TForm1::feldname(int nummer) const {
    for (const Feldzeile& zeile : Feldzeilen) {
        if (zeile.edit == nummer) {
            QString name = QString::fromUtf8(zeile.beschriftung);
            name.chop(1);  // the colon
            return name;
        }
    }
    return {};
}

void TForm1::tabReihenfolgeSetzen() {
    QWidget* vorher = nullptr;
    const auto anhaengen = [&vorher](QWidget* w) {
        w->setFocusPolicy(Qt::StrongFocus);
        if (vorher) {
            setTabOrder(vorher, w);
        }
        vorher = w;
    };
    for (QPushButton* knopf : BitBtn) {
        anhaengen(knopf);
    }
    anhaengen(CheckBox1);
    for (const Feldzeile& zeile : Feldzeilen) {
        anhaengen(Edit(zeile.edit));
    }
}

}  // namespace folian
