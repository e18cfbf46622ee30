// SPDX-License-Identifier: GPL-3.0-or-later
// Typing in the field edits: which keys enable the save, the menu shortcuts inside an edit, the
// text-module field, the field jumps, the refusal of characters a card cannot hold, the hints
// in Label1 and the clock.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <stdexcept>

#include "tests/testhilfe/gui/Fensterhilfe.h"

namespace folian::test {
namespace {

class EingabeTest : public Fenstertest {};

struct Tastendruck {
    const char* name;
    Qt::Key taste;
    Qt::KeyboardModifiers mod;
    bool freigabe;    // with the standard keys: only when the text changes
    bool freigabe20;  // with the keys of Folian 2.0: whenever the key delivers a character
};

void PrintTo(const Tastendruck& t, std::ostream* aus) {
    *aus << t.name;
}

class Tastenfreigabe : public EingabeTest, public ::testing::WithParamInterface<Tastendruck> {};

TEST_P(Tastenfreigabe, GibtDieSicherungNurFreiWennSieEinZeichenLiefert) {
    Oeffnen(FuenfKarten());
    for (const bool wie20 : {false, true}) {
        SCOPED_TRACE(wie20 ? "wie Folian 2.0" : "Standard");
        if (wie20) {
            // A menu that Alt+D opened in the first pass closes first.
            while (QWidget* offen = QApplication::activePopupWidget()) {
                offen->close();
            }
            TastenWieFolian20();
            Edit(3).clear();
            Form().SicherungFreigeben(false);
        }
        ASSERT_FALSE(Form().SicherungFreigegeben());
        Edit(3).setFocus();
        QTest::keyClick(&Edit(3), GetParam().taste, GetParam().mod);
        EXPECT_EQ(Form().SicherungFreigegeben(),
                  wie20 ? GetParam().freigabe20 : GetParam().freigabe);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Alle, Tastenfreigabe,
    ::testing::Values(Tastendruck{"Buchstabe", Qt::Key_A, Qt::NoModifier, true, true},
                      Tastendruck{"Grossbuchstabe", Qt::Key_A, Qt::ShiftModifier, true, true},
                      Tastendruck{"Ziffer", Qt::Key_7, Qt::NoModifier, true, true},
                      Tastendruck{"Leerzeichen", Qt::Key_Space, Qt::NoModifier, true, true},
                      // In the empty field Backspace deletes nothing.
                      Tastendruck{"Backspace", Qt::Key_Backspace, Qt::NoModifier, false, true},
                      Tastendruck{"Enter", Qt::Key_Return, Qt::NoModifier, false, true},
                      Tastendruck{"Escape", Qt::Key_Escape, Qt::NoModifier, false, true},
                      Tastendruck{"StrgB", Qt::Key_B, Qt::ControlModifier, false, true},
                      Tastendruck{"StrgC", Qt::Key_C, Qt::ControlModifier, false, true},
                      Tastendruck{"Entf", Qt::Key_Delete, Qt::NoModifier, false, false},
                      Tastendruck{"Links", Qt::Key_Left, Qt::NoModifier, false, false},
                      Tastendruck{"Rechts", Qt::Key_Right, Qt::NoModifier, false, false},
                      Tastendruck{"Pos1", Qt::Key_Home, Qt::NoModifier, false, false},
                      Tastendruck{"Ende", Qt::Key_End, Qt::NoModifier, false, false},
                      Tastendruck{"F5", Qt::Key_F5, Qt::NoModifier, false, false},
                      // Alt+X is no accelerator here and writes an x into the field.
                      Tastendruck{"AltX", Qt::Key_X, Qt::AltModifier, true, true},
                      Tastendruck{"AltD", Qt::Key_D, Qt::AltModifier, false, false},
                      Tastendruck{"Umschalt", Qt::Key_Shift, Qt::ShiftModifier, false, false}));

TEST_F(EingabeTest, JedesDerSiebzehnFelderGibtDieSicherungFrei) {
    for (int i = 1; i <= 17; ++i) {
        Form().SicherungFreigeben(false);
        Edit(i).setFocus();
        QTest::keyClick(&Edit(i), Qt::Key_A);
        EXPECT_TRUE(Form().SicherungFreigegeben()) << "Edit" << i;
    }
}

TEST_F(EingabeTest, TextVomProgrammUndDasKaestchenGebenNichtsFrei) {
    Edit(2).setText(QStringLiteral("vom Programm"));
    Form().CheckBox1->click();
    EXPECT_TRUE(Form().CheckBox1->isChecked());
    EXPECT_FALSE(Form().SicherungFreigegeben());
}

// The context menu of a field edit as the user opens it (right click), still open.
QMenu& Kontextmenue(QLineEdit& edit) {
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(5, 5),
                               edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &ereignis);
    QMenu* menue = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) {
            menue = m;
        }
    }
    if (!menue) {
        throw std::runtime_error("kein Kontextmenue offen");
    }
    return *menue;
}

// By object name, or by the German text for the entry that shows no key ("Löschen").
QAction& Eintrag(QMenu& menue, const char* name) {
    for (QAction* a : menue.actions()) {
        if (a->objectName() == QLatin1String(name) ||
            (QLatin1String(name) == QLatin1String("edit-delete") &&
             a->text().remove(u'&') == QStringLiteral("L\u00F6schen"))) {
            return *a;
        }
    }
    throw std::runtime_error(std::string("kein Eintrag ") + name);
}

void ImKontextmenue(QLineEdit& edit, const char* eintrag) {
    QMenu& menue = Kontextmenue(edit);
    Eintrag(menue, eintrag).trigger();
    menue.close();
}

struct Aenderung {
    const char* name;
    std::function<void(QLineEdit&)> schritt;
    QString danach;  // Edit2 held "Titel A", the cursor after "Titel", the clipboard "XY"
    bool freigabe;
};

void PrintTo(const Aenderung& a, std::ostream* aus) {
    *aus << a.name;
}

class Benutzeraenderung : public EingabeTest, public ::testing::WithParamInterface<Aenderung> {};

TEST_P(Benutzeraenderung, GibtDieSicherungFreiWieTippen) {
    Oeffnen(FuenfKarten());
    ASSERT_FALSE(Form().SicherungFreigegeben());
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    Edit(2).setFocus();
    Edit(2).setCursorPosition(5);
    GetParam().schritt(Edit(2));
    EXPECT_EQ(Edit(2).text(), GetParam().danach);
    EXPECT_EQ(Form().SicherungFreigegeben(), GetParam().freigabe);
    EXPECT_EQ(Status(), QStringLiteral("1/5"));  // Strg+V would have paged
}

const auto Markieren = [](QLineEdit& e) { e.setSelection(0, 5); };

INSTANTIATE_TEST_SUITE_P(
    Alle, Benutzeraenderung,
    ::testing::Values(
        Aenderung{"Entf", [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Delete); },
                  QStringLiteral("TitelA"), true},
        Aenderung{"EntfAmEnde",
                  [](QLineEdit& e) {
                      e.end(false);
                      QTest::keyClick(&e, Qt::Key_Delete);
                  },
                  QStringLiteral("Titel A"), false},
        Aenderung{"UmschaltEinfg",
                  [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier); },
                  QStringLiteral("TitelXY A"), true},
        Aenderung{"UmschaltEntf",
                  [](QLineEdit& e) {
                      Markieren(e);
                      QTest::keyClick(&e, Qt::Key_Delete, Qt::ShiftModifier);
                  },
                  QStringLiteral(" A"), true},
        Aenderung{"KontextmenueEinfuegen", [](QLineEdit& e) { ImKontextmenue(e, "edit-paste"); },
                  QStringLiteral("TitelXY A"), true},
        Aenderung{"KontextmenueAusschneiden",
                  [](QLineEdit& e) {
                      Markieren(e);
                      ImKontextmenue(e, "edit-cut");
                  },
                  QStringLiteral(" A"), true},
        Aenderung{"KontextmenueLoeschen",
                  [](QLineEdit& e) {
                      Markieren(e);
                      ImKontextmenue(e, "edit-delete");
                  },
                  QStringLiteral(" A"), true},
        Aenderung{"KontextmenueKopieren",
                  [](QLineEdit& e) {
                      Markieren(e);
                      ImKontextmenue(e, "edit-copy");
                  },
                  QStringLiteral("Titel A"), false},
        Aenderung{"Backspace", [](QLineEdit& e) { QTest::keyClick(&e, Qt::Key_Backspace); },
                  QStringLiteral("Tite A"), true}));

TEST_F(EingabeTest, AnzeigenUndLeerenDurchDasProgrammGebenNichtsFrei) {
    Oeffnen(FuenfKarten());
    Waehlen("Vorwrtsblttern1");
    Waehlen("Zurckblttern1");
    Form().FormularLeeren();
    Form().KarteAnzeigen();
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
    EXPECT_FALSE(Form().SicherungFreigegeben());
}

// With the keys of Folian 2.0 für Windows, Strg+V pages and Strg+Z pages back, Strg+A jumps to
// the author: the context menu shows the key that does its entry in the field, or none.
TEST_F(EingabeTest, KontextmenueZeigtNurKuerzelDieImFeldWirken) {
    Oeffnen(FuenfKarten());
    TastenWieFolian20();
    Edit(2).setFocus();
    Edit(2).setSelection(0, 2);
    QMenu& menue = Kontextmenue(Edit(2));
    const auto kuerzel = [&](const char* name) {
        const QString text = Eintrag(menue, name).text();
        const qsizetype tab = text.indexOf(u'\t');
        return tab < 0 ? QString() : text.mid(tab + 1);
    };
    const auto anzeige = [](QKeySequence folge) {
        return folge.toString(QKeySequence::NativeText);
    };
    EXPECT_EQ(kuerzel("edit-paste"), anzeige(QKeySequence(Qt::SHIFT | Qt::Key_Insert)));
    EXPECT_EQ(kuerzel("edit-copy"), anzeige(QKeySequence(Qt::CTRL | Qt::Key_C)));
    EXPECT_EQ(kuerzel("edit-cut"), anzeige(QKeySequence(Qt::CTRL | Qt::Key_X)));
    // Alt+Rücktaste undoes in the field (checked below); Strg+Z pages back.
    EXPECT_EQ(kuerzel("edit-undo"), anzeige(QKeySequence(Qt::ALT | Qt::Key_Backspace)));
    EXPECT_EQ(kuerzel("select-all"), QString());
    for (QAction* a : menue.actions()) {
        EXPECT_FALSE(a->text().contains(anzeige(QKeySequence(Qt::CTRL | Qt::Key_V))))
            << a->text().toStdString();
        EXPECT_FALSE(a->text().contains(anzeige(QKeySequence(Qt::CTRL | Qt::Key_Z))))
            << a->text().toStdString();
    }
    menue.close();
    Edit(2).end(false);
    Tippen(Edit(2), QStringLiteral("x"));
    QTest::keyClick(&Edit(2), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
}

TEST_F(EingabeTest, FeldsprungeWieFolian20WirkenAuchAusEinemFeldHeraus) {
    TastenWieFolian20();
    struct Sprung {
        Qt::Key taste;
        int edit;
        std::uint16_t textbaustein;
    };
    Edit(9).setFocus();
    Edit(9).setText(QStringLiteral("3-12"));
    for (const Sprung& s : {Sprung{Qt::Key_A, 4, 2}, Sprung{Qt::Key_E, 5, 1},
                            Sprung{Qt::Key_S, 7, 3}, Sprung{Qt::Key_T, 2, 0}}) {
        Taste(*QApplication::focusWidget(), s.taste, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), &Edit(s.edit)) << "Strg+" << char(s.taste);
        EXPECT_EQ(Form().TextbausteinFeld, s.textbaustein);
    }
    // Strg+A jumped instead of selecting the text of Edit9.
    EXPECT_FALSE(Edit(9).hasSelectedText());
    EXPECT_FALSE(Form().SicherungFreigegeben());
}

TEST_F(EingabeTest, MarkierenUndEntmarkierenWieFolian20SindAuchImFeldMenuebefehle) {
    Oeffnen(FuenfKarten());
    TastenWieFolian20();
    Edit(2).setFocus();
    // Strg+M and Strg+K reach their menu items, not the edit (Strg+K would cut the line).
    int ausgeloest = 0;
    QObject::connect(&Menue("MarkiereKarte1"), &QAction::triggered, [&] { ++ausgeloest; });
    QObject::connect(&Menue("Kartenichtmarkieren1"), &QAction::triggered, [&] { ++ausgeloest; });
    Edit(2).home(false);
    Taste(Edit(2), Qt::Key_M, Qt::ControlModifier);
    Taste(Edit(2), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(ausgeloest, 2);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
}

TEST_F(EingabeTest, TextbausteinFeldFolgtDemFokusUndBleibtBeimMenue) {
    EXPECT_EQ(Form().TextbausteinFeld, 0);
    Edit(5).setFocus();
    EXPECT_EQ(Form().TextbausteinFeld, 1);
    Edit(4).setFocus();
    EXPECT_EQ(Form().TextbausteinFeld, 2);
    Edit(6).setFocus();
    EXPECT_EQ(Form().TextbausteinFeld, 0);
    Edit(7).setFocus();
    EXPECT_EQ(Form().TextbausteinFeld, 3);

    // Opening and closing a menu does not leave the field.
    QMenu* menue = Form().menuBar()->findChild<QMenu*>(QStringLiteral("Bearbeitung1"));
    ASSERT_NE(menue, nullptr);
    menue->popup(QPoint(10, 10));
    QApplication::processEvents();
    menue->close();
    QApplication::processEvents();
    EXPECT_EQ(Form().TextbausteinFeld, 3);
}

TEST_F(EingabeTest, TextbausteinFeldBleibtWaehrendEinDialogOffenIst) {
    Edit(5).setFocus();
    ASSERT_EQ(Form().TextbausteinFeld, 1);
    MatchCodeDialog([this](TBtnBottomDlg& d) {
        EXPECT_EQ(Form().TextbausteinFeld, 1);
        d.OKBtn->click();
    });
    Form().MatchCodeErfragen(QString());
    EXPECT_EQ(Form().TextbausteinFeld, 1);
}

TEST_F(EingabeTest, ZeichenAusserhalbVonWindows1252WerdenAbgewiesen) {
    Edit(2).setFocus();
    Tippen(Edit(2), QStringLiteral("Ä€ß"));
    Tippen(Edit(2), QStringLiteral("Ω😀"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Ä€ß"));
    Edit(2).insert(QStringLiteral("x😀"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Ä€ß"));
}

// What a field does not take is said in the status line: a character a card cannot hold, and
// what goes beyond the field's length, typed or pasted.
TEST_F(EingabeTest, AbgewiesenesZeichenUndVollesFeldNenntDieStatuszeile) {
    Oeffnen(FuenfKarten());
    const auto status = [this] { return Form().Label1->text(); };
    Edit(2).setFocus();
    Edit(2).end(false);
    for (const QString& zeichen : {QStringLiteral("ł"), QStringLiteral("č"), QStringLiteral("ő")}) {
        Form().Label1->clear();
        Tippen(Edit(2), zeichen);
        EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
        EXPECT_EQ(
            status(),
            QStringLiteral("Das Zeichen \"%1\" kann eine Karte nicht aufnehmen (Feld \"Titel\").")
                .arg(zeichen));
    }
    // Characters a card holds go in without a word.
    Form().Label1->clear();
    Tippen(Edit(2), QStringLiteral("äß€"));
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel Aäß€"));
    EXPECT_EQ(status(), QString());

    // Standort holds 20 characters: the 21st is refused and named.
    Edit(13).setFocus();
    Tippen(Edit(13), QStringLiteral("Regal 12, Fach 3, ob"));
    EXPECT_EQ(status(), QString());
    Tippen(Edit(13), QStringLiteral("e"));
    EXPECT_EQ(Edit(13).text(), QStringLiteral("Regal 12, Fach 3, ob"));
    EXPECT_EQ(status(), QStringLiteral("Das Feld \"Standort\" fasst höchstens 20 Zeichen."));

    // Pasted with the key or from the context menu: cut to the field, and said.
    Form().Label1->clear();
    QApplication::clipboard()->setText(QStringLiteral("Tante Adelheid aus Wuppertal"));
    Edit(14).setFocus();
    QTest::keyClick(&Edit(14), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit(14).text(), QStringLiteral("Tante Adelheid aus W"));
    EXPECT_EQ(status(), QStringLiteral("Das Feld \"Geliehen von\" fasst höchstens 20 Zeichen."));
    Form().Label1->clear();
    QApplication::clipboard()->setText(QStringLiteral("Łódź"));
    Edit(15).setFocus();
    ImKontextmenue(Edit(15), "edit-paste");
    EXPECT_EQ(Edit(15).text(), QString());
    EXPECT_EQ(status(), QStringLiteral("Das Zeichen \"Ł\" kann eine Karte nicht aufnehmen (Feld "
                                       "\"Rückgabetermin\")."));
}

TEST_F(EingabeTest, HinweiseErscheinenInLabel1) {
    QStatusTipEvent tip(Edit(5).statusTip());
    QApplication::sendEvent(&Edit(5), &tip);
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Feld für den Namen des Verlages."));

    Menue("Verlag1").showStatusText(Form().menuBar());
    EXPECT_EQ(Form().Label1->text(), QStringLiteral("Eingabefeld direkt anspringen"));

    QEvent hinein(QEvent::Enter);
    QApplication::sendEvent(Form().Label21, &hinein);
    EXPECT_EQ(Form().Label1->text(),
              QStringLiteral("Aktueller Datensatz/Anzahl aller Datensätze."));
    QEvent hinaus(QEvent::Leave);
    QApplication::sendEvent(Form().Label21, &hinaus);
    EXPECT_EQ(Form().Label1->text(), QString());
}

TEST_F(EingabeTest, UhrZeigtStundenUndMinutenUndTaktetDannSchneller) {
    EXPECT_EQ(Form().Timer1->interval(), 1000);
    EXPECT_TRUE(Form().Timer1->isActive());
    EXPECT_EQ(Form().Label20->text(), QString());
    Form().Timer1Timer();
    EXPECT_EQ(Form().Timer1->interval(), 100);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                    .match(Form().Label20->text())
                    .hasMatch())
        << Form().Label20->text().toStdString();
}

}  // namespace
}  // namespace folian::test
