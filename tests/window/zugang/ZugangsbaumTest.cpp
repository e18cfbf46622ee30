// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the program's windows has the name (and, for a field edit, the description)
// that a screen reader announces, as Qt's accessibility interfaces report them.
#include <QAccessible>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <array>
#include <iostream>
#include <string>

#include "dienst/Hilfefenster.h"
#include "dienst/QtOberflaeche.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "tests/window/zugang/Zugangsbaum.h"

namespace folian::test {
namespace {

// The controls a user operates; each needs a name of its own.
bool IstBedienelement(QAccessible::Role rolle) {
    switch (rolle) {
        case QAccessible::EditableText:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::PushButton:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::SpinBox:
        case QAccessible::ComboBox:
        case QAccessible::List:
        case QAccessible::Table:
            return true;
        default:
            return false;
    }
}

bool IstFeldeingabe(const Zugangsknoten& knoten) {
    static const QRegularExpression feldname(QStringLiteral("^Form1/Clientbereich/Edit\\d+$"));
    return knoten.rolle == QAccessible::EditableText && feldname.match(knoten.pfad).hasMatch();
}

// Checks every operable control below `fenster`: a name for all, a description for the field
// edits of the card window. Returns how many controls it checked.
int BedienelementePruefen(QWidget& fenster) {
    int geprueft = 0;
    for (const Zugangsknoten& knoten : Zugangsbaum(fenster)) {
        if (!IstBedienelement(knoten.rolle)) {
            continue;
        }
        ++geprueft;
        EXPECT_FALSE(knoten.name.trimmed().isEmpty())
            << "kein Name: " << knoten.pfad.toStdString() << " ("
            << Rollenname(knoten.rolle).toStdString() << ")";
        if (IstFeldeingabe(knoten)) {
            EXPECT_FALSE(knoten.beschreibung.trimmed().isEmpty())
                << "keine Beschreibung: " << knoten.pfad.toStdString();
        }
    }
    std::cout << "[ zugang  ] " << fenster.objectName().toStdString() << ": " << geprueft
              << " Bedienelemente geprueft\n";
    return geprueft;
}

QAccessibleInterface& Schnittstelle(QObject& objekt) {
    QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(&objekt);
    if (!schnittstelle) {
        ADD_FAILURE() << "keine Zugangsschnittstelle: " << objekt.objectName().toStdString();
        throw Testabbruch{};
    }
    return *schnittstelle;
}

class Zugang : public Fenstertest {
  protected:
    // The dialogs created at start, children of the card window.
    QList<QDialog*> Dialoge() {
        return Form().findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QDialog& Dialog(const char* name) {
        return Element<QDialog>(Form(), QString::fromLatin1(name));
    }
};

TEST_F(Zugang, JedesFensterDesStartsHatEinenZugangsbaum) {
    QSet<QString> namen;
    for (QDialog* dialog : Dialoge()) {
        namen.insert(dialog->objectName());
        EXPECT_NE(QAccessible::queryAccessibleInterface(dialog), nullptr)
            << dialog->objectName().toStdString();
    }
    EXPECT_EQ(namen, (QSet<QString>{"Form2", "BtnBottomDlg", "Form3", "BtnBottomDlg1",
                                    "BtnBottomDlg2", "Form4", "BtnBottomDlg3", "BtnBottomDlg4",
                                    "BtnBottomDlg5", "BtnBottomDlg8"}));
    EXPECT_NE(QAccessible::queryAccessibleInterface(&Form()), nullptr);
}

TEST_F(Zugang, JedesBedienelementDesKartenfenstersHatNamenUndJedesFeldEineBeschreibung) {
    // Ten tool buttons, the mark and seventeen field edits at least.
    EXPECT_GE(BedienelementePruefen(Form()), 28);
}

TEST_F(Zugang, JedesBedienelementJedesDialogsHatEinenNamen) {
    for (QDialog* dialog : Dialoge()) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        EXPECT_GT(BedienelementePruefen(*dialog), 0);
    }
}

TEST_F(Zugang, FensterDerSammlungBenennenIhreBedienelemente) {
    // Made on first use: the lending overview, the statistics and the label dialog.
    Oeffnen(FuenfKarten());
    ui.Fertig();
    for (const char* name : {"Ausleihfenster", "Statistikfenster", "Etikettendialog"}) {
        ui.ErwarteDialog(QString::fromLatin1(name), [name](QDialog& d) {
            SCOPED_TRACE(name);
            EXPECT_GE(BedienelementePruefen(d), 5);
            d.reject();
        });
    }
    Waehlen("Ausleihen1");
    Waehlen("Statistik1");
    Waehlen("Etiketten1");
}

TEST_F(Zugang, HilfefensterUndMeldungenBenennenIhreKnoepfe) {
    Hilfefenster hilfe;
    EXPECT_GE(BedienelementePruefen(hilfe), 1);
    for (const Meldungsart art :
         {Meldungsart::Hinweis, Meldungsart::Frage, Meldungsart::Sichern, Meldungsart::Fehler}) {
        const auto box = Meldungsfenster(art, QStringLiteral("Text"), nullptr);
        EXPECT_GE(BedienelementePruefen(*box), 1);
    }
}

// A screen reader announces a window as a window (or dialog) with its title; a plain widget of
// its own would be a "filler" that is not announced at all.
TEST_F(Zugang, JedesFensterWirdAlsFensterMitSeinemTitelAngesagt) {
    EXPECT_EQ(Schnittstelle(Form()).role(), QAccessible::Window);
    for (QDialog* dialog : Dialoge()) {
        EXPECT_EQ(Schnittstelle(*dialog).role(), QAccessible::Dialog)
            << dialog->objectName().toStdString();
    }
    Hilfefenster hilfe;
    QAccessibleInterface& fenster = Schnittstelle(hilfe);
    EXPECT_EQ(fenster.role(), QAccessible::Window) << Rollenname(fenster.role()).toStdString();
    EXPECT_EQ(fenster.text(QAccessible::Name), hilfe.windowTitle());
}

struct Feldangabe {
    int edit;
    const char* name;
    const char* beschreibung;
};

// The captions of the labels without their colon and the hints of the edits.
constexpr std::array<Feldangabe, 17> Felder{{
    {2, "Titel", "Feld für den Titel des Buches."},
    {3, "Untertitel", "Feld für den Untertitel des Buches."},
    {4, "Autor(en)", "Feld für den/die Namen des/der Autor(s)/(en)."},
    {5, "Verlag", "Feld für den Namen des Verlages."},
    {6, "Reihe", "Feld für die Reihe des Buches."},
    {7, "Sachgebiet", "Feld für das Sachgebiet des Buches."},
    {8, "Band", "Feld für das Band des Buches."},
    {9, "ISBN", "Feld für die ISBN-Nummer des Buches."},
    {1, "Jahr", "Feld für das Erscheinungsjahr des Buches."},
    {10, "Auflage", "Feld für die Auflage des Buches."},
    {11, "Seiten", "Feld für die Anzahl der Seiten des Buches."},
    {12, "Preis", "Feld für den Preis des Buches."},
    {13, "Standort", "Feld für den Standort des Buches."},
    {14, "Geliehen von", "Feld, in dem Sie festlegen können, von wem Sie das Buch geliehen haben."},
    {15, "Rückgabetermin", "Feld für den Rückgabetermin des Buches."},
    {16, "Verliehen an", "Feld für den Namen, an wen Sie das Buch verliehen haben."},
    {17, "Verliehen am", "Feld für das Datum, an dem Sie das Buch verliehen haben."},
}};

TEST_F(Zugang, FeldeingabenHeissenWieIhreBeschriftungUndBeschreibenSichMitIhremHinweis) {
    for (const Feldangabe& feld : Felder) {
        SCOPED_TRACE(feld.edit);
        QAccessibleInterface& edit = Schnittstelle(Edit(feld.edit));
        EXPECT_EQ(edit.role(), QAccessible::EditableText);
        EXPECT_EQ(edit.text(QAccessible::Name).toStdString(), feld.name);
        EXPECT_EQ(edit.text(QAccessible::Description).toStdString(), feld.beschreibung);
        // The label is announced as the edit's label.
        const auto beschriftungen = edit.relations(QAccessible::Label);
        ASSERT_EQ(beschriftungen.size(), 1);
        EXPECT_EQ(beschriftungen.front().first->text(QAccessible::Name).toStdString(),
                  std::string(feld.name) + ":");
    }
}

TEST_F(Zugang, WerkzeugknoepfeHeissenWieIhrHinweis) {
    constexpr std::array<const char*, 10> Hinweise{
        "Neu",
        "Öffnen",
        "Editierung sichern",
        "In gesamter Karte suchen.",
        "Neue Karte anlegen.",
        "Aktuelle Karte löschen.",
        "Zum ersten Datensatz.",
        "Zum vorherigen Datensatz.",
        "Zum nächsten Datensatz.",
        "Zum letzten Datensatz.",
    };
    for (std::size_t i = 0; i < Hinweise.size(); ++i) {
        SCOPED_TRACE(i + 1);
        QString hinweis = QString::fromUtf8(Hinweise[i]);
        QAccessibleInterface& knopf = Schnittstelle(BitBtn(static_cast<int>(i + 1)));
        EXPECT_EQ(knopf.role(), QAccessible::PushButton);
        EXPECT_EQ(knopf.text(QAccessible::Description).toStdString(), hinweis.toStdString());
        if (hinweis.endsWith(QLatin1Char('.'))) {
            hinweis.chop(1);
        }
        EXPECT_EQ(knopf.text(QAccessible::Name).toStdString(), hinweis.toStdString());
    }
}

TEST_F(Zugang, ElementeOhneEigeneBeschriftungTragenIhrenNamen) {
    struct Angabe {
        const char* fenster;  // nullptr: the card window's client area
        const char* element;
        QAccessible::Role rolle;
        const char* name;
    };
    const std::array<Angabe, 7> angaben{{
        {nullptr, "CheckBox1", QAccessible::CheckBox, "Karte markiert"},
        {"BtnBottomDlg", "Edit1", QAccessible::EditableText, "MatchCode"},
        {"BtnBottomDlg1", "Edit1", QAccessible::EditableText, "Suchwort"},
        {"BtnBottomDlg4", "ListBox1", QAccessible::List, "Textbausteine"},
        {"BtnBottomDlg5", "StringGrid1", QAccessible::Table, "Liste aller Karten"},
        {"Form4", "Memo1", QAccessible::EditableText, "Bemerkungen"},
        {"BtnBottomDlg3", "Calendar1", QAccessible::Table, "Kalender"},
    }};
    for (const Angabe& angabe : angaben) {
        SCOPED_TRACE(angabe.element);
        QObject& eltern = angabe.fenster ? static_cast<QObject&>(Dialog(angabe.fenster))
                                         : static_cast<QObject&>(*Form().centralWidget());
        QAccessibleInterface& element =
            Schnittstelle(Element<QWidget>(eltern, QString::fromLatin1(angabe.element)));
        EXPECT_EQ(element.role(), angabe.rolle) << Rollenname(element.role()).toStdString();
        EXPECT_EQ(element.text(QAccessible::Name).toStdString(), angabe.name);
    }
}

}  // namespace
}  // namespace folian::test
