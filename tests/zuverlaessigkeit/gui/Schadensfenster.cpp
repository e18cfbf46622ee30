// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/zuverlaessigkeit/gui/Schadensfenster.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>

#include "dienst/Dateidialoge.h"
#include "window/Anwendung.h"

namespace folian::test {

namespace {

// Builds a window over a fresh directory with one sound card file, and drives it by triggering
// menu actions and clicking buttons found by object name. Opening a file stores the path as the
// standing answer first and then triggers the menu item that asks for it. StandLesen takes the
// bytes of a card file, so that two readings can be compared.
Kartendatei fuenfKarten(const std::string& basis) {
    std::vector<Bytes> saetze;
    std::vector<std::pair<std::string, std::int32_t>> index;
    for (const char c : std::string("ABCDE")) {
        const std::string x(1, c);
        saetze.push_back(Kartensatz(0, {{"MatchCode", x}, {"Titel", "Buch " + x}}));
        // The size is taken before the entry is added, so A gets record 0 and E gets record 4.
        index.emplace_back(x, static_cast<std::int32_t>(index.size()));
    }
    return KarteiSchreiben(basis, saetze, index, 4);
}

}  // namespace

void PrintTo(const Dateistand& stand, std::ostream* os) {
    for (const auto& [name, bytes] : stand.dateien) {
        *os << name << " (" << bytes.size() << " Bytes) ";
    }
}

Dateistand StandLesen(const Arbeitsverzeichnis& ort, const std::string& basisname) {
    Dateistand stand;
    for (const auto& eintrag : std::filesystem::directory_iterator(ort.Pfad())) {
        const std::string name = eintrag.path().filename().string();
        // The dot belongs to the prefix: KAPUTT takes in KAPUTT.x but not KAPUTT2.x. The lock file
        // is skipped, so its appearance does not count as a change.
        if (name.rfind(basisname + ".", 0) == 0 && name != basisname + ".LCK") {
            stand.dateien[name] = DateiLesen(eintrag.path().string());
        }
    }
    return stand;
}

// Members are initialised in the order of the header: the directory before the files in it, the
// card file object and the service before the window that uses them. Destruction runs the other
// way, so the window goes first. KAPUTT is only named here, not written.
Schadensfenster::Schadensfenster()
    : buecher(fuenfKarten(ort.Datei("BUECHER"))),
      kaputt{ort.Datei("KAPUTT")},
      form_(FensterErzeugen(kartei, ui)) {
    form_->show();
    form_->activateWindow();
    QApplication::setActiveWindow(form_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

Schadensfenster::~Schadensfenster() {
    // Runs while the window still exists, since members are destroyed after this body.
    ui.Fertig();
}

void Schadensfenster::Waehlen(const char* menuepunkt) {
    Element<QAction>(Form(), QString::fromLatin1(menuepunkt)).trigger();
}

void Schadensfenster::Klicken(int bitbtn) {
    // The number completes the object name, so 3 clicks BitBtn3.
    Element<QPushButton>(*Form().centralWidget(), QStringLiteral("BitBtn%1").arg(bitbtn)).click();
}

void Schadensfenster::Oeffnen(const Kartendatei& datei) {
    // Must precede the trigger, which runs the command before it returns. The path stays the
    // answer for OpenDialog1 until another one is set.
    ui.DateiAntwort(Dateidialog::OpenDialog1, QString::fromStdString(datei.krt()));
    Waehlen("Auswhlen1");
}

QString Schadensfenster::Status() const {
    return form_->Label21->text();
}

QString Schadensfenster::MatchCode() const {
    return form_->Label14->text();
}

}  // namespace folian::test
