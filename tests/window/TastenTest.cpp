// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the card window: by default the editing keys of the fields edit and the menu
// commands have keys that clash with nothing; the layout of Folian 2.0 für Windows is a setting
// that lasts across starts; menus, context menus and the help show the keys that are active.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "einstellungen/Einstellungen.h"
#include "tests/testhilfe/gui/Fensterhilfe.h"
#include "window/Anwendung.h"

namespace folian::test {
namespace {

class TastenTest : public Fenstertest {
  protected:
    // The menu items of the window with a key, by object name.
    std::map<QString, QKeySequence> Kuerzel() {
        std::map<QString, QKeySequence> kuerzel;
        for (QAction* a : Form().findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!a->shortcut().isEmpty()) {
                kuerzel[a->objectName()] = a->shortcut();
            }
        }
        return kuerzel;
    }
};

// Every key that Qt's line and text edits use for editing, on this platform and as the desktops
// know them. (Deselect, Strg+Umschalt+A on X11, is no such key: the edits do nothing with it.)
std::set<QKeySequence> Bearbeitungstasten() {
    std::set<QKeySequence> tasten;
    for (const auto standard :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
          QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Delete,
          QKeySequence::Backspace, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        for (const QKeySequence& folge : QKeySequence::keyBindings(standard)) {
            tasten.insert(folge);
        }
    }
    for (const char* taste : {"Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z",
                              "Ctrl+A", "Shift+Ins", "Shift+Del", "Ctrl+Ins", "Ctrl+Backspace",
                              "Ctrl+Del", "Ctrl+K", "Ctrl+U", "Alt+Backspace"}) {
        tasten.insert(QKeySequence(QString::fromLatin1(taste)));
    }
    return tasten;
}

TEST_F(TastenTest, KeinStandardkuerzelIstEineBearbeitungsOderFenstertaste) {
    const std::set<QKeySequence> bearbeitung = Bearbeitungstasten();
    // The window managers take these (Xfce and KDE switch workspaces with Strg+F1 ...).
    std::set<QKeySequence> fenster;
    for (int f = 0; f < 12; ++f) {
        fenster.insert(QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_F1 + f))));
        fenster.insert(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_F1 + f))));
    }
    // The desktops' keys of common commands belong to the command of that meaning only.
    const std::map<QKeySequence::StandardKey, QString> eigene = {
        {QKeySequence::Open, "Auswhlen1"},
        {QKeySequence::New, "NeueDateianlegen1"},
        {QKeySequence::Save, "Editierungsichern1"},
        {QKeySequence::Quit, "Beenden1"},
        {QKeySequence::Find, "ingesamterKartesuchen1"},
        {QKeySequence::Print, "Karteikarte1"},
        {QKeySequence::HelpContents, "Inhalt1"},
        {QKeySequence::Close, ""},
        {QKeySequence::FullScreen, ""},
        {QKeySequence::Refresh, ""},
        {QKeySequence::FindNext, ""},
    };
    std::set<QKeySequence> vergeben;
    for (const auto& [name, taste] : Kuerzel()) {
        SCOPED_TRACE(name.toStdString() + " " + taste.toString().toStdString());
        EXPECT_EQ(bearbeitung.count(taste), 0u);
        EXPECT_EQ(fenster.count(taste), 0u);
        for (const auto& [standard, befehl] : eigene) {
            if (QKeySequence::keyBindings(standard).contains(taste)) {
                EXPECT_EQ(name, befehl);
            }
        }
        EXPECT_TRUE(vergeben.insert(taste).second) << "doppelt";
    }
    // The old layout has no key twice either.
    TastenWieFolian20();
    vergeben.clear();
    for (const auto& [name, taste] : Kuerzel()) {
        EXPECT_TRUE(vergeben.insert(taste).second) << name.toStdString();
    }
}

struct Bearbeitung {
    const char* name;
    QKeySequence::StandardKey taste;
    std::function<void(QLineEdit&)> vorher;  // Edit2 holds "Titel A", the clipboard "XY"
    QString text;
    QString ablage;
    std::optional<QString> auswahl = std::nullopt;  // the selection afterwards, where it matters
};

void PrintTo(const Bearbeitung& b, std::ostream* aus) {
    *aus << b.name;
}

class Bearbeitungstaste : public TastenTest, public ::testing::WithParamInterface<Bearbeitung> {};

// Each of the platform's keys for an editing action acts on the field with the focus; no card is
// paged, no field jumped to.
TEST_P(Bearbeitungstaste, WirktImFeld) {
    Oeffnen(FuenfKarten());
    const auto tasten = QKeySequence::keyBindings(GetParam().taste);
    ASSERT_FALSE(tasten.isEmpty());
    for (const QKeySequence& taste : tasten) {
        const QKeyCombination k = taste[0];
        if (k.key() >= Qt::Key_F13 && k.key() <= Qt::Key_F35) {
            continue;  // the Sun keyboard's Cut, Copy, Paste ... keys
        }
        SCOPED_TRACE(taste.toString().toStdString());
        Edit(2).setText(QStringLiteral("Titel A"));
        QApplication::clipboard()->setText(QStringLiteral("XY"));
        if (QApplication::clipboard()->supportsSelection()) {
            // On X11 Strg+Umschalt+Einfg pastes the selection.
            QApplication::clipboard()->setText(QStringLiteral("XY"), QClipboard::Selection);
        }
        Edit(2).setFocus();
        Edit(2).end(false);
        GetParam().vorher(Edit(2));
        QTest::keyClick(&Edit(2), k.key(), k.keyboardModifiers());
        EXPECT_EQ(Edit(2).text(), GetParam().text);
        EXPECT_EQ(QApplication::clipboard()->text(), GetParam().ablage);
        if (GetParam().auswahl) {
            EXPECT_EQ(Edit(2).selectedText(), *GetParam().auswahl);
        }
        EXPECT_EQ(QApplication::focusWidget(), &Edit(2));
        EXPECT_EQ(Status(), QStringLiteral("1/5"));
    }
}

const auto Markiert = [](QLineEdit& e) { e.setSelection(0, 5); };
const auto Getippt = [](QLineEdit& e) { Tippen(e, QStringLiteral("x")); };

INSTANTIATE_TEST_SUITE_P(
    Alle, Bearbeitungstaste,
    ::testing::Values(Bearbeitung{"Einfuegen", QKeySequence::Paste, [](QLineEdit&) {}, "Titel AXY",
                                  "XY"},
                      Bearbeitung{"Kopieren", QKeySequence::Copy, Markiert, "Titel A", "Titel"},
                      Bearbeitung{"Ausschneiden", QKeySequence::Cut, Markiert, " A", "Titel"},
                      Bearbeitung{"Rueckgaengig", QKeySequence::Undo, Getippt, "Titel A", "XY"},
                      Bearbeitung{"Wiederholen", QKeySequence::Redo,
                                  [](QLineEdit& e) {
                                      Getippt(e);
                                      e.undo();
                                  },
                                  "Titel Ax", "XY"},
                      Bearbeitung{"AllesMarkieren", QKeySequence::SelectAll, [](QLineEdit&) {},
                                  "Titel A", "XY", QStringLiteral("Titel A")},
                      Bearbeitung{"WortLoeschen", QKeySequence::DeleteStartOfWord,
                                  [](QLineEdit&) {}, "Titel ", "XY"}),
    [](const ::testing::TestParamInfo<Bearbeitung>& info) { return std::string(info.param.name); });

// The keys that page and jump act from inside a field too (a line edit would keep Strg+Pos1 and
// Strg+Ende for itself, which there do what Pos1 and Ende do).
TEST_F(TastenTest, BlaetternSpruengeUndMarkenWirkenAusDemFeld) {
    Oeffnen(FuenfKarten());
    Edit(3).setFocus();
    Taste(Edit(3), Qt::Key_PageDown);
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    Taste(*QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("5/5"));
    Taste(*QApplication::focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(Status(), QStringLiteral("4/5"));
    Taste(*QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("1/5"));
    EXPECT_FALSE(Form().SicherungFreigegeben());

    struct Sprung {
        Qt::Key taste;
        int edit;
    };
    for (const Sprung& s :
         {Sprung{Qt::Key_A, 4}, Sprung{Qt::Key_E, 5}, Sprung{Qt::Key_S, 7}, Sprung{Qt::Key_T, 2}}) {
        Taste(*QApplication::focusWidget(), s.taste, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), &Edit(s.edit)) << char(s.taste);
    }

    QSignalSpy markieren(&Menue("MarkiereKarte1"), &QAction::triggered);
    QSignalSpy entmarkieren(&Menue("Kartenichtmarkieren1"), &QAction::triggered);
    Taste(Edit(2), Qt::Key_M, Qt::ControlModifier);
    Taste(Edit(2), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(markieren.count(), 1);
    EXPECT_EQ(entmarkieren.count(), 1);
    EXPECT_EQ(Edit(2).text(), QStringLiteral("Titel A"));
}

TEST_F(TastenTest, BelegungWieFolian20BleibtUeberDenNeustart) {
    Oeffnen(FuenfKarten());
    EXPECT_FALSE(Menue("TastenkuerzelwieFolian1").isChecked());
    Waehlen("TastenkuerzelwieFolian1");
    EXPECT_TRUE(Menue("TastenkuerzelwieFolian1").isChecked());
    EXPECT_TRUE(EinstellungenOeffnen()->value(QStringLiteral("Tastatur/WieFolian20")).toBool());
    EXPECT_TRUE(Einstellungsdatei().endsWith(QStringLiteral("/folian/folian.conf")))
        << Einstellungsdatei().toStdString();
    // Strg+V pages from the field, as it did there.
    Edit(3).setFocus();
    Taste(Edit(3), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    EXPECT_EQ(Menue("Vorwrtsblttern1").shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));

    {
        // The next start reads the setting.
        TKartei andere;
        SkriptOberflaeche andereUi;
        const std::unique_ptr<TForm1> neu = FensterErzeugen(andere, andereUi);
        EXPECT_TRUE(neu->TastenWieFolian20());
        EXPECT_TRUE(neu->Menuepunkt("TastenkuerzelwieFolian1")->isChecked());
        EXPECT_EQ(neu->Menuepunkt("Vorwrtsblttern1")->shortcut(),
                  QKeySequence(QStringLiteral("Ctrl+V")));
    }

    Waehlen("TastenkuerzelwieFolian1");
    EXPECT_FALSE(EinstellungenOeffnen()->value(QStringLiteral("Tastatur/WieFolian20")).toBool());
    EXPECT_EQ(Menue("Vorwrtsblttern1").shortcut(), QKeySequence(Qt::Key_PageDown));
    QApplication::clipboard()->setText(QStringLiteral("XY"));
    Edit(3).setFocus();
    Taste(Edit(3), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Status(), QStringLiteral("2/5"));
    EXPECT_EQ(Edit(3).text(), QStringLiteral("XY"));
}

// The context menu of a field names the keys that do its entries there.
TEST_F(TastenTest, KontextmenueZeigtDieBearbeitungstasten) {
    Oeffnen(FuenfKarten());
    Edit(2).setFocus();
    Edit(2).setSelection(0, 2);
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(5, 5),
                               Edit(2).mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&Edit(2), &ereignis);
    QMenu* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menue, nullptr);
    const auto kuerzel = [&](const char* name) {
        const QAction* a = menue->findChild<QAction*>(QString::fromLatin1(name));
        return a ? a->text().section(QLatin1Char('\t'), 1) : QStringLiteral("fehlt");
    };
    const auto erste = [](QKeySequence::StandardKey k) {
        return QKeySequence::keyBindings(k).first().toString(QKeySequence::NativeText);
    };
    EXPECT_EQ(kuerzel("edit-paste"), erste(QKeySequence::Paste));
    EXPECT_EQ(kuerzel("edit-copy"), erste(QKeySequence::Copy));
    EXPECT_EQ(kuerzel("edit-undo"), erste(QKeySequence::Undo));
    EXPECT_EQ(kuerzel("select-all"), erste(QKeySequence::SelectAll));
    EXPECT_EQ(erste(QKeySequence::Paste), QStringLiteral("Strg+V"));
    menue->close();
}

TEST_F(TastenTest, HilfeNenntDieTastenDieGelten) {
    const QString stelle = QStringLiteral(
        "weiter (<kbd data-befehl=\"Vorwrtsblttern1\">Bild abwärts</kbd>), neu "
        "(<kbd data-befehl=\"NeueDateianlegen1\">Strg+N</kbd>), <kbd>F9</kbd>");
    EXPECT_EQ(Form().TastenInHilfetext(stelle),
              QStringLiteral("weiter (<kbd>Bild abwärts</kbd>), neu (<kbd>Strg+N</kbd>), "
                             "<kbd>F9</kbd>"));
    TastenWieFolian20();
    EXPECT_EQ(Form().TastenInHilfetext(stelle),
              QStringLiteral("weiter (<kbd>Strg+V</kbd>), neu (<kbd>ohne Taste</kbd>), "
                             "<kbd>F9</kbd>"));

    // Every key the help file names this way belongs to a menu item, and the file names the
    // standard keys.
    QFile datei(QStringLiteral(FOLIAN_HILFEQUELLE));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(datei.readAll());
    const QRegularExpression taste(
        QStringLiteral("<kbd data-befehl=\"([A-Za-z0-9]+)\">([^<]*)</kbd>"));
    Waehlen("TastenkuerzelwieFolian1");
    int gefunden = 0;
    for (const QRegularExpressionMatch& t : taste.globalMatch(html)) {
        ++gefunden;
        const QAction* a = Form().Menuepunkt(t.captured(1).toLatin1().constData());
        ASSERT_NE(a, nullptr) << t.captured(1).toStdString();
        EXPECT_EQ(t.captured(2), a->shortcut().toString(QKeySequence::NativeText))
            << t.captured(1).toStdString();
    }
    EXPECT_GT(gefunden, 20);
}

}  // namespace
}  // namespace folian::test
