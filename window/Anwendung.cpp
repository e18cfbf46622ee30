// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Anwendung.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "window/Arbeitsordner.h"
#include "window/Beispielkartei.h"
#include "window/Startargumente.h"

#include "aids/gui/TBtnBottomDlg2.h"
#include "aids/gui/TBtnBottomDlg3.h"
#include "aids/gui/TBtnBottomDlg4.h"
#include "aids/gui/TForm2.h"
#include "aids/gui/TForm3.h"
#include "aids/gui/TForm4.h"
#include "dienst/Deutsch.h"
#include "dienst/Hilfedatei.h"
#include "dienst/Oberflaeche.h"
#include "dienst/QtOberflaeche.h"
#include "dienst/Qttext.h"
#include "output/gui/Druckerwahl.h"
#include "output/gui/TBtnBottomDlg5.h"
#include "search/gui/TBtnBottomDlg1.h"
#include "search/gui/TBtnBottomDlg8.h"
#include "store/Dateisystem.h"
#include "store/TKartei.h"
#include "window/TBtnBottomDlg.h"
#include "window/TForm1.h"

namespace folian {

std::unique_ptr<TForm1> FensterErzeugen(TKartei& kartei, Oberflaeche& ui) {
    std::unique_ptr<TForm1> form1(new TForm1(kartei, ui));
    QWidget* besitzer = form1.get();

    // The windows of the program, in start order (the order of the members, Startfenster.h);
    // each is created here, once, and owned by the card window.
    form1->fenster_.emplace(Startfenster{
        .Form2 = *new TForm2(ui, besitzer),
        .BtnBottomDlg = *new TBtnBottomDlg(ui, besitzer),
        .Form3 = *new TForm3(ui, besitzer),
        .BtnBottomDlg1 = *new TBtnBottomDlg1(ui, besitzer),
        .BtnBottomDlg2 = *new TBtnBottomDlg2(ui, besitzer),
        .Form4 = *new TForm4(ui, besitzer),
        .BtnBottomDlg3 = *new TBtnBottomDlg3(ui, besitzer),
        .BtnBottomDlg4 = *new TBtnBottomDlg4(ui, besitzer),
        .BtnBottomDlg5 = *new TBtnBottomDlg5(ui, besitzer),
        .Druckerwahl = *new Druckerwahl(besitzer),
        .BtnBottomDlg8 = *new TBtnBottomDlg8(ui, besitzer),
    });
    return form1;
}

namespace {

// Makes the folder that the command line names the working directory (Arbeitsordner.h); false
// (after telling the user) when it cannot be, so that nothing lands in a folder not meant for it.
bool arbeitsordnerWechseln(Oberflaeche& ui, const std::vector<std::string>& argumente) {
    const Arbeitsordnerwahl wahl =
        ArbeitsordnerAusArgumenten(argumente, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::optional<std::string> fehler = wahl.fehler;
    if (!fehler && wahl.ordner) {
        fehler = ArbeitsordnerEinrichten(
            *wahl.ordner, (Datenverzeichnis() + QStringLiteral("/beispiele")).toStdString());
    }
    if (fehler) {
        ui.Hinweis(QString::fromStdString(*fehler));
        return false;
    }
    return true;
}

std::vector<std::string> argumenteOhneProgramm() {
    std::vector<std::string> argumente;
    for (const QString& a : QCoreApplication::arguments().mid(1)) {
        argumente.push_back(a.toStdString());
    }
    return argumente;
}

}  // namespace

int AnwendungAusfuehren(int argc, char** argv) {
    // --help and --version need no display: they are answered before the application object
    // connects to one.
    {
        const Startangaben vorab =
            StartargumenteLesen(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
        if (vorab.hilfe || vorab.version) {
            std::cout << (vorab.hilfe ? std::string(Starthilfe()) : Versionszeile());
            return std::cout.flush() ? 0 : 1;
        }
    }
    Dateisystem::Einrichten();
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Folian"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    // The desktop entry's name lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.folian.Folian"));
    QIcon bildzeichen;
    for (const int groesse : {16, 32, 48, 64, 128, 256}) {
        bildzeichen.addFile(QStringLiteral(":/bildzeichen/folian-%1.png").arg(groesse));
    }
    QApplication::setWindowIcon(bildzeichen);
    DeutscheOberflaecheEinrichten(anwendung);

    // Qt has taken out its own options; what is left is ours.
    const std::vector<std::string> argumente = argumenteOhneProgramm();
    const Startangaben angaben = StartargumenteLesen(argumente);
    if (angaben.fehler) {
        std::cerr << "folian: " << *angaben.fehler << "\nMehr dazu: folian --help\n";
        return 2;
    }
    // A card file named on the command line is named from the folder the program was started
    // in, before it moves into its working folder.
    std::optional<std::string> startkartei;
    if (angaben.kartei) {
        std::error_code fehler;
        const std::filesystem::path pfad = std::filesystem::absolute(*angaben.kartei, fehler);
        startkartei = fehler ? *angaben.kartei : pfad.lexically_normal().string();
    }

    QtOberflaeche ui;
    if (!arbeitsordnerWechseln(ui, argumente)) {
        return 1;
    }
    const std::optional<std::string> beispiel =
        angaben.arbeitsordnerStandard
            ? BeispielkarteiAnbieten(
                  (Datenverzeichnis() + QStringLiteral("/beispiele")).toStdString())
            : std::nullopt;

    TKartei kartei;
    std::unique_ptr<TForm1> form1 = FensterErzeugen(kartei, ui);
    ui.HauptfensterSetzen(form1.get());
    form1->FensterlageLaden();
    ui.KarteiQuelleSetzen([&kartei] { return AusDateiname(kartei.Datendatei); });
    ui.HilfeAufbereitungSetzen(
        [form = form1.get()](const QString& html) { return form->TastenInHilfetext(html); });
    form1->show();
    if (beispiel) {
        QString ort = QString::fromStdString(*beispiel);
        if (ort.startsWith(QDir::homePath() + QLatin1Char('/'))) {
            ort = QStringLiteral("~") + ort.mid(QDir::homePath().size());
        }
        form1->Label1->setText(QStringLiteral("Eine Beispielkartei liegt in \u201E%1\u201C "
                                              "(Datei \u2192 Ausw\u00E4hlen...).")
                                   .arg(ort));
    }
    if (startkartei) {
        // Opened once the window is on the screen, so that a message has its window.
        QTimer::singleShot(0, form1.get(), [&form1, &startkartei] {
            form1->Befehl([&form1, &startkartei] { form1->KarteiBeimStartOeffnen(*startkartei); });
        });
    }
    const int ergebnis = QApplication::exec();
    form1->FensterlageSichern();
    return ergebnis;
}

}  // namespace folian
