// SPDX-License-Identifier: GPL-3.0-or-later
// Typing in the field edits: the keys that enable the save, the menu shortcuts that act while an
// edit has the focus, the text-module field, the four field jumps and the clock.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTime>
#include <QTimer>
#include <algorithm>

#include "dienst/Qttext.h"
#include "window/Feldkontextmenue.h"
#include "window/Meldungen.h"
#include "window/TForm1.h"
#include "window/Tastenzeichen.h"

namespace folian {

namespace {

using Handler = void (TForm1::*)();

constexpr std::array<Handler, 17> Tastenhandler{
    &TForm1::Edit1KeyPress,  &TForm1::Edit2KeyPress,  &TForm1::Edit3KeyPress,
    &TForm1::Edit4KeyPress,  &TForm1::Edit5KeyPress,  &TForm1::Edit6KeyPress,
    &TForm1::Edit7KeyPress,  &TForm1::Edit8KeyPress,  &TForm1::Edit9KeyPress,
    &TForm1::Edit10KeyPress, &TForm1::Edit11KeyPress, &TForm1::Edit12KeyPress,
    &TForm1::Edit13KeyPress, &TForm1::Edit14KeyPress, &TForm1::Edit15KeyPress,
    &TForm1::Edit16KeyPress, &TForm1::Edit17KeyPress,
};

QKeySequence tastenfolge(const QKeyEvent& taste) {
    return QKeySequence(QKeyCombination(taste.modifiers() & ~Qt::KeypadModifier,
                                        static_cast<Qt::Key>(taste.key())));
}

}  // namespace

bool TForm1::eventFilter(QObject* objekt, QEvent* ereignis) {
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        if (objekt == edits_[i]) {
            return eingabeEreignis(static_cast<int>(i + 1), ereignis);
        }
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

bool TForm1::istMenuekuerzel(const QKeyEvent& taste) const {
    return istMenuekuerzel(tastenfolge(taste));
}

bool TForm1::istMenuekuerzel(const QKeySequence& folge) const {
    for (const QAction* aktion : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!aktion->shortcut().isEmpty() && aktion->shortcut() == folge) {
            return true;
        }
    }
    return false;
}

void TForm1::feldGeaendert(int nummer) {
    (this->*Tastenhandler[static_cast<std::size_t>(nummer - 1)])();
}

bool TForm1::eingabeEreignis(int nummer, QEvent* ereignis) {
    switch (ereignis->type()) {
        case QEvent::ShortcutOverride:
            // The edit would keep Ctrl+A, Ctrl+V, Ctrl+Z ... for itself; the menu comes first.
            if (istMenuekuerzel(*static_cast<QKeyEvent*>(ereignis))) {
                ereignis->ignore();
                return true;
            }
            return false;
        case QEvent::KeyPress: {
            const auto& taste = *static_cast<QKeyEvent*>(ereignis);
            if (istMenuekuerzel(taste)) {
                // A shortcut of a disabled menu item: neither the menu nor the edit acts.
                return true;
            }
            QLineEdit& edit = *edits_[static_cast<std::size_t>(nummer - 1)];
            const QString einzufuegen = taste.matches(QKeySequence::Paste)
                                            ? QGuiApplication::clipboard()->text()
                                            : taste.text();
            einfuegenMelden(nummer, einzufuegen, edit.text().size() - edit.selectedText().size());
            // With the keys of Folian 2.0 für Windows every key that delivers a character counts
            // as typing, as it did there; otherwise only a change of the text does (textEdited),
            // so that copying, selecting or Escape leave nothing to save and nothing to ask.
            if (tastenWie20_ && LiefertZeichen(taste)) {
                (this->*Tastenhandler[static_cast<std::size_t>(nummer - 1)])();
            }
            return false;
        }
        case QEvent::ContextMenu: {
            // The edit's own menu would offer "Einfügen Strg+V", and Strg+V pages instead.
            QLineEdit& edit = *edits_[static_cast<std::size_t>(nummer - 1)];
            QMenu* menue = FeldkontextmenueAnlegen(
                edit, [this](const QKeySequence& folge) { return istMenuekuerzel(folge); });
            if (auto* einfuegen = menue->findChild<QAction*>(QStringLiteral("edit-paste"))) {
                // The edit pastes first; what it refused is told from the text it had before.
                const qsizetype bleibt = edit.text().size() - edit.selectedText().size();
                connect(einfuegen, &QAction::triggered, this, [this, nummer, bleibt] {
                    einfuegenMelden(nummer, QGuiApplication::clipboard()->text(), bleibt);
                });
            }
            menue->setAttribute(Qt::WA_DeleteOnClose);
            menue->popup(static_cast<QContextMenuEvent*>(ereignis)->globalPos());
            return true;
        }
        case QEvent::FocusIn:
            // A closing menu gives the focus back without the user having left the field.
            if (static_cast<QFocusEvent*>(ereignis)->reason() != Qt::PopupFocusReason) {
                switch (nummer) {
                    case 4:
                        Edit4Enter();
                        break;
                    case 5:
                        Edit5Enter();
                        break;
                    case 7:
                        Edit7Enter();
                        break;
                    default:
                        break;
                }
            }
            return false;
        case QEvent::FocusOut: {
            // Opening a menu or a dialog does not leave the field.
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
            if (grund != Qt::PopupFocusReason && grund != Qt::ActiveWindowFocusReason) {
                switch (nummer) {
                    case 4:
                        Edit4Exit();
                        break;
                    case 5:
                        Edit5Exit();
                        break;
                    case 7:
                        Edit7Exit();
                        break;
                    default:
                        break;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

void TForm1::einfuegenMelden(int nummer, const QString& text, qsizetype bleibt) {
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar z) {
            return z.category() == QChar::Other_Control && z != QLatin1Char('\t');
        })) {
        // Backspace, Enter, Escape, Strg+letter: no text to insert.
        return;
    }
    const QString feld = feldname(nummer);
    for (const char32_t zeichen : text.toUcs4()) {
        if (!AusQString(QString::fromUcs4(&zeichen, 1))) {
            Statusmeldung(QString::fromUtf8(Meldung::ZeichenNichtMoeglich)
                              .arg(QString::fromUcs4(&zeichen, 1), feld));
            return;
        }
    }
    const int maximum = edits_[static_cast<std::size_t>(nummer - 1)]->maxLength();
    if (bleibt + text.size() > maximum) {
        Statusmeldung(QString::fromUtf8(Meldung::FeldVoll).arg(feld).arg(maximum));
        return;
    }
    // Taken whole: a word about earlier typing is over.
    StatusmeldungBeenden();
}

// Each edit's key handler: a key that delivers a character, and every change of the edit's text
// by the user (a paste, a cut, Entf, an undo from the context menu), enables the save.
void TForm1::Edit1KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit2KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit3KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit4KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit5KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit6KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit7KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit8KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit9KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit10KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit11KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit12KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit13KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit14KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit15KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit16KeyPress() {
    SicherungFreigeben(true);
}
void TForm1::Edit17KeyPress() {
    SicherungFreigeben(true);
}

void TForm1::Edit5Enter() {
    TextbausteinFeld = 1;
}
void TForm1::Edit4Enter() {
    TextbausteinFeld = 2;
}
void TForm1::Edit7Enter() {
    TextbausteinFeld = 3;
}
void TForm1::Edit5Exit() {
    TextbausteinFeld = 0;
}
void TForm1::Edit4Exit() {
    TextbausteinFeld = 0;
}
void TForm1::Edit7Exit() {
    TextbausteinFeld = 0;
}

void TForm1::feldAnspringen(Feld feld) {
    Eingabe(feld)->setFocus(Qt::ShortcutFocusReason);
}

void TForm1::Titel1Click() {
    feldAnspringen(Feld::Titel);
}
void TForm1::Autor1Click() {
    feldAnspringen(Feld::Autor);
}
void TForm1::Verlag1Click() {
    feldAnspringen(Feld::Verlag);
}
void TForm1::Sachgebiet1Click() {
    feldAnspringen(Feld::Sachgebiet);
}

void TForm1::Timer1Timer() {
    Timer1->setInterval(100);
    Label20->setText(QLocale().toString(QTime::currentTime(), QLocale::LongFormat).left(5));
}

}  // namespace folian
