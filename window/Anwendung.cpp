// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Anwendung.h"

#include <QApplication>
#include <QIcon>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "window/Arbeitsordner.h"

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
bool arbeitsordnerWechseln(Oberflaeche& ui) {
    std::vector<std::string> argumente;
    for (const QString& a : QCoreApplication::arguments().mid(1)) {
        argumente.push_back(a.toStdString());
    }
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

}  // namespace

int AnwendungAusfuehren(int argc, char** argv) {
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

    QtOberflaeche ui;
    if (!arbeitsordnerWechseln(ui)) {
        return 1;
    }

    TKartei kartei;
    std::unique_ptr<TForm1> form1 = FensterErzeugen(kartei, ui);
    ui.HauptfensterSetzen(form1.get());
    ui.KarteiQuelleSetzen([&kartei] { return AusDateiname(kartei.Datendatei); });
    ui.HilfeAufbereitungSetzen(
        [form = form1.get()](const QString& html) { return form->TastenInHilfetext(html); });
    form1->show();
    return QApplication::exec();
}

}  // namespace folian
