// SPDX-License-Identifier: GPL-3.0-or-later
// The import assistant with the keyboard alone: on every page each field has a label with a
// mnemonic (or one of its own), no two of a page's mnemonics and the assistant's buttons share
// a letter, and Tab reaches every field. With FOLIAN_BILDSCHIRMFOTOS=VERZEICHNIS the pages are
// also saved as pictures, in the light palette and in a dark one.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTableWidget>
#include <QWizardPage>
#include <map>
#include <set>

#include "austausch/gui/Importassistent.h"
#include "tests/testhilfe/Arbeitsverzeichnis.h"
#include "tests/testhilfe/Kartenbauer.h"
#include "tests/testhilfe/gui/SkriptOberflaeche.h"

namespace folian::test {
namespace {

using austausch::Importassistent;

QChar mnemonik(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && text[i + 1] != QLatin1Char('&')) {
            return text[i + 1].toLower();
        }
    }
    return {};
}

QPalette dunklePalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(55, 55, 60));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    return p;
}

TEST(AssistentTastatur, JedesFeldHatEineEigeneMnemonikUndLiegtInDerTabFolge) {
    Arbeitsverzeichnis ort;
    KarteiSchreiben(ort.Datei("K"), {Kartensatz(0, {{"MatchCode", "A"}, {"Titel", "A"}})},
                    {{"A", 0}}, 0);
    const std::string quelle = ort.Datei("quelle.jsonl");
    const std::string zeilen =
        "{\"MatchCode\": \"Łódź\", \"Titel\": \"Ein Titel, der länger ist als achtzig Zeichen "
        "und deshalb gekürzt wird, was die Vorschau zeigt\", \"Farbe\": \"rot\"}\n"
        "{\"MatchCode\": \"B\", \"Titel\": \"Zweite Karte\", \"Autor\": \"Ende, Michael\"}\n";
    DateiSchreiben(quelle, Bytes(zeilen.begin(), zeilen.end()));
    SkriptOberflaeche ui;
    Importassistent a(ui, NamenAusDatendatei(ort.Datei("K.KRT")));
    a.show();
    a.Dateifeld->setText(QString::fromStdString(quelle));
    const QString fotos = qEnvironmentVariable("FOLIAN_BILDSCHIRMFOTOS");
    const auto foto = [&](const QString& name) {
        if (fotos.isEmpty()) {
            return;
        }
        QDir().mkpath(fotos);
        QApplication::processEvents();
        a.grab().save(fotos + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    const QPalette hell = QApplication::palette();
    for (int seite = Importassistent::Quellenseite; seite <= Importassistent::Vorschauseite;
         ++seite) {
        SCOPED_TRACE(seite);
        ASSERT_EQ(a.currentId(), seite);
        QWizardPage* p = a.currentPage();
        std::map<QChar, QString> vergeben;
        const auto vergeben_ = [&](const QString& text) {
            const QChar m = mnemonik(text);
            if (m.isNull()) {
                return;
            }
            EXPECT_EQ(vergeben.count(m), 0u)
                << "doppelt: " << text.toStdString() << " und " << vergeben[m].toStdString();
            vergeben[m] = text;
        };
        for (const QWizard::WizardButton b : {QWizard::BackButton, QWizard::NextButton,
                                              QWizard::CancelButton, QWizard::HelpButton}) {
            if (a.button(b)->isVisible() && a.button(b)->isEnabled()) {
                vergeben_(a.button(b)->text());
            }
        }
        std::set<QWidget*> beschriftet;
        for (QLabel* l : p->findChildren<QLabel*>()) {
            if (l->buddy() != nullptr) {
                EXPECT_FALSE(mnemonik(l->text()).isNull()) << l->text().toStdString();
                vergeben_(l->text());
                beschriftet.insert(l->buddy());
            }
        }
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>()) {
            // The corner button of a table is no control of its own.
            if (b->isVisible() && b->isEnabled() &&
                qobject_cast<QTableWidget*>(b->parent()) == nullptr) {
                EXPECT_FALSE(mnemonik(b->text()).isNull()) << b->text().toStdString();
                vergeben_(b->text());
            }
        }
        std::vector<QWidget*> felder;
        for (QWidget* w : p->findChildren<QWidget*>()) {
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                 qobject_cast<QTableWidget*>(w)) &&
                w->isVisible() && w->isEnabled() && w->parentWidget() == p) {
                EXPECT_TRUE(beschriftet.count(w) > 0 || !w->objectName().isEmpty())
                    << w->objectName().toStdString();
                felder.push_back(w);
            }
        }
        // Tab from the first field reaches each of them.
        if (!felder.empty()) {
            std::set<QWidget*> erreicht;
            QWidget* w = felder.front();
            for (int i = 0; i < 40; ++i) {
                erreicht.insert(w);
                w = w->nextInFocusChain();
                while (w != nullptr && !(w->focusPolicy() & Qt::TabFocus)) {
                    w = w->nextInFocusChain();
                }
                if (w == nullptr) {
                    break;
                }
            }
            for (QWidget* f : felder) {
                EXPECT_TRUE(erreicht.count(f) > 0) << f->objectName().toStdString();
            }
        }
        foto(QStringLiteral("seite%1-hell").arg(seite));
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(dunklePalette());
        foto(QStringLiteral("seite%1-dunkel").arg(seite));
        QApplication::setPalette(hell);
        a.next();
    }
    ASSERT_EQ(a.currentId(), Importassistent::Laufseite);
    a.AufEndeWarten();
    foto(QStringLiteral("seite3-hell"));
    QApplication::setPalette(dunklePalette());
    foto(QStringLiteral("seite3-dunkel"));
    QApplication::setPalette(hell);
    a.accept();
}

}  // namespace
}  // namespace folian::test
