// SPDX-License-Identifier: GPL-3.0-or-later
// The card window's form: the card area with the mark, the MatchCode and the seventeen field
// edits with their labels and lines, and the status line.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dienst/Ankerlayout.h"
#include "dienst/Feldrahmen.h"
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

// How a field and its label follow a window wider than drawn. The book fields above take the
// extra width, the short ones (Verlag, Band) in proportion to their width; below, the two
// columns share it, and the year keeps its four characters' width.
struct Feldanker {
    Anker beschriftung;
    Anker edit;
};

Feldanker feldanker(const Feldzeile& zeile) {
    constexpr int VolleBreite = 513;
    if (zeile.oben < 264) {
        return {Anker::Fest, {0, static_cast<double>(zeile.breite) / VolleBreite, 0, 0}};
    }
    if (zeile.links == 88) {
        return {Anker::Fest, {0, zeile.feld == Feld::Jahr ? 0.0 : 0.5, 0, 0}};
    }
    return {{0.5, 0, 0, 0}, {0.5, 0.5, 0, 0}};
}

// The status line stays at the bottom; its left panel takes the extra width.
constexpr Anker Unten{0, 1, 1, 0};
constexpr Anker UntenRechts{1, 0, 1, 0};

// A sunken frame, line or panel.
QFrame* rahmen(QWidget* flaeche, const char* name, QFrame::Shape form) {
    auto* r = new QFrame(flaeche);
    r->setObjectName(QString::fromLatin1(name));
    r->setFrameShape(form);
    r->setFrameShadow(QFrame::Sunken);
    return r;
}

QLabel* statuslabel(QWidget* flaeche, const char* name) {
    auto* l = new QLabel(flaeche);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(Arial(11));
    return l;
}

}  // namespace

void TForm1::formularAufbauen(QWidget* flaeche) {
    const QFont fensterschrift = SystemSchrift(13);
    auto* pruefer = new Cp1252Pruefer(this);

    // The card area's frame holds whatever the window is larger than drawn.
    anordnen(rahmen(flaeche, "Bevel1", QFrame::Box), QRect(2, 48, 622, 353), {0, 1, 0, 1});

    CheckBox1 = new QCheckBox(flaeche);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Feldrahmen(*CheckBox1);
    anordnen(CheckBox1, QRect(8, 56, 17, 17), Anker::Fest);
    // The box has no caption; screen readers need a name for it.
    Zugang(*CheckBox1, QStringLiteral("Karte markiert"),
           QStringLiteral("Die Markierung der aktuellen Karte."));

    Label14 = new QLabel(flaeche);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setFont(fensterschrift);
    Label14->setTextFormat(Qt::PlainText);
    anordnen(Label14, QRect(32, 56, 585, 17), Anker::Breit);
    hinweisSetzen(Label14, "Der MatchCode, Sortierkriterium der Karte.");

    anordnen(rahmen(flaeche, "Bevel2", QFrame::HLine), QRect(4, 79, 618, 3), Anker::Breit);
    anordnen(rahmen(flaeche, "Bevel3", QFrame::HLine), QRect(4, 263, 618, 3), Anker::Breit);
    anordnen(rahmen(flaeche, "Bevel4", QFrame::VLine), QRect(295, 272, 3, 121), {0.5, 0, 0, 0});

    for (const Feldzeile& zeile : Feldzeilen) {
        auto* beschriftung = new QLabel(QString::fromUtf8(zeile.beschriftung), flaeche);
        beschriftung->setObjectName(QStringLiteral("Label%1").arg(zeile.label));
        beschriftung->setFont(Arial(13));
        beschriftung->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int labelLinks = zeile.links == 88 ? 4 : 300;
        const Feldanker anker = feldanker(zeile);
        anordnen(beschriftung,
                 QRect(labelLinks, zeile.oben, zeile.links - 6 - labelLinks, EditHoehe),
                 anker.beschriftung);

        auto* edit = new QLineEdit(flaeche);
        edit->setObjectName(QStringLiteral("Edit%1").arg(zeile.edit));
        edit->setFont(fensterschrift);
        anordnen(edit, QRect(zeile.links, zeile.oben, zeile.breite, EditHoehe), anker.edit);
        edit->setMaxLength(static_cast<int>(Beschreibung(zeile.feld).maximum));
        edit->setValidator(pruefer);
        Feldrahmen(*edit);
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
    anordnen(rahmen(flaeche, "Panel1", QFrame::Panel), QRect(2, 408, 388, 23), Unten);
    QFrame* uhrTafel = rahmen(flaeche, "Panel2", QFrame::Panel);
    anordnen(uhrTafel, QRect(392, 408, 65, 23), UntenRechts);
    QFrame* positionTafel = rahmen(flaeche, "Panel3", QFrame::Panel);
    anordnen(positionTafel, QRect(459, 408, 165, 23), UntenRechts);

    Label1 = statuslabel(flaeche, "Label1");
    anordnen(Label1, QRect(9, 413, 376, 14), Unten);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("Bereit."));

    Label20 = statuslabel(flaeche, "Label20");
    anordnen(Label20, QRect(408, 413, 45, 14), UntenRechts);
    hinweisSetzen(Label20, "Aktuelle Uhrzeit.");
    hinweisSetzen(uhrTafel, "Aktuelle Uhrzeit.");

    Label21 = statuslabel(flaeche, "Label21");
    anordnen(Label21, QRect(472, 414, 145, 14), UntenRechts);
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
