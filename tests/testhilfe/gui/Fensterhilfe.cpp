// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testhilfe/gui/Fensterhilfe.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QtTest/QTest>
#include <ranges>

#include "window/Anwendung.h"

namespace folian::test {

void Tippen(QWidget& ziel, const QString& text) {
    for (const QString& zeichen : text.toStdU32String() | std::views::transform([](char32_t z) {
                                      return QString::fromUcs4(&z, 1);
                                  })) {
        QKeyEvent druecken(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QApplication::sendEvent(&ziel, &druecken);
        QKeyEvent loslassen(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QApplication::sendEvent(&ziel, &loslassen);
    }
}

Fenstertest::Fenstertest() : alteEinstellungen_(qgetenv("XDG_CONFIG_HOME")) {
    // Each test keeps its settings file in a folder of its own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(einstellungen_.path()));
    form_ = FensterErzeugen(kartei, ui);
    form_->show();
    Aktivieren();
}

Fenstertest::~Fenstertest() {
    ui.Fertig();
    qputenv("XDG_CONFIG_HOME", alteEinstellungen_);
}

void Fenstertest::TastenWieFolian20() {
    if (!Form().TastenWieFolian20()) {
        Waehlen("TastenkuerzelwieFolian1");
    }
    EXPECT_TRUE(Form().TastenWieFolian20());
}

QLineEdit& Fenstertest::Edit(int nummer) {
    return Element<QLineEdit>(*Form().centralWidget(), QStringLiteral("Edit%1").arg(nummer));
}

QPushButton& Fenstertest::BitBtn(int nummer) {
    return Element<QPushButton>(*Form().centralWidget(), QStringLiteral("BitBtn%1").arg(nummer));
}

QAction& Fenstertest::Menue(const char* name) {
    return Element<QAction>(Form(), QString::fromLatin1(name));
}

void Fenstertest::Aktivieren() {
    Form().activateWindow();
    QApplication::setActiveWindow(&Form());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Form()));
}

void Fenstertest::Taste(QWidget& ziel, Qt::Key taste, Qt::KeyboardModifiers mod) {
    QTest::keyClick(&ziel, taste, mod);
}

Kartendatei Fenstertest::FuenfKarten() {
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    const std::string namen = "ABCDE";
    for (std::size_t i = 0; i < namen.size(); ++i) {
        const std::string x(1, namen[i]);
        saetze.push_back(Kartensatz(i >= 2 ? 1 : 0, {{"MatchCode", x},
                                                     {"Titel", "Titel " + x},
                                                     {"Autor", "Autor " + x},
                                                     {"Verlam", "Verlam " + x},
                                                     {"Bemerkung", "Bemerkung " + x}}));
        index.emplace_back(x, static_cast<std::int32_t>(i));
    }
    return KarteiSchreiben(ort.Datei("BUECHER"), saetze, index, 4);
}

void Fenstertest::Oeffnen(const Kartendatei& datei) {
    ui.ErwarteDateiOeffnen(Dateidialog::OpenDialog1, QString::fromStdString(datei.krt()));
    Waehlen("Auswhlen1");
}

void Fenstertest::NeuBenennen(const std::string& name) {
    ui.ErwarteDateiSichern(Dateidialog::SaveDialog1, Pfad(name));
    Waehlen("NeueDateianlegen1");
}

void Fenstertest::MatchCodeDialog(std::function<void(TBtnBottomDlg&)> schritt) {
    ui.ErwarteDialog(QStringLiteral("BtnBottomDlg"), [schritt = std::move(schritt)](QDialog& d) {
        auto* dialog = dynamic_cast<TBtnBottomDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        schritt(*dialog);
    });
}

void Fenstertest::MatchCodeBestaetigen(const QString& vorschlag, const QString& matchCode) {
    MatchCodeDialog([vorschlag, matchCode](TBtnBottomDlg& d) {
        EXPECT_EQ(d.Edit1->text(), vorschlag);
        d.Edit1->setText(matchCode);
        d.OKBtn->click();
    });
}

void Fenstertest::Rueckfrage(const QString& name, bool weiter, const QString& enthalten) {
    // The label shows the message's "\r" as line breaks.
    const QString gezeigt = QString(enthalten).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ui.ErwarteDialog(name, [weiter, gezeigt](QDialog& d) {
        EXPECT_TRUE(Element<QLabel>(d, QStringLiteral("Text")).text().contains(gezeigt))
            << Element<QLabel>(d, QStringLiteral("Text")).text().toStdString();
        Element<QPushButton>(d, weiter ? QStringLiteral("Weiter") : QStringLiteral("Zurueck"))
            .click();
    });
}

QStringList Fenstertest::Formular() {
    QStringList texte;
    for (int i = 1; i <= 17; ++i) {
        texte << Edit(i).text();
    }
    return texte;
}

}  // namespace folian::test
