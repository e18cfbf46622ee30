#include "Anwendung.h"

#include <QApplication>

#include "Deutsch.h"
#include "QtOberflaeche.h"
#include "TBtnBottomDlg.h"
#include "TBtnBottomDlg1.h"
#include "TBtnBottomDlg8.h"
#include "TForm1.h"
#include "TKartei.h"

namespace folian {

std::unique_ptr<TForm1> FensterErzeugen(TKartei& kartei, Oberflaeche& ui) {
    auto form1 = std::make_unique<TForm1>(kartei, ui);
    QWidget* besitzer = form1.get();

    // ---- The windows of the program, in start order; each is created here, once. ----
    // Form2: special characters (aids)
    new TBtnBottomDlg(ui, besitzer);  // BtnBottomDlg: MatchCode
    // Form3: about box (aids)
    new TBtnBottomDlg1(ui, besitzer);  // BtnBottomDlg1: search word
    // BtnBottomDlg2: file information (aids)
    // Form4: remark editor (aids)
    // BtnBottomDlg3: calendar (aids)
    // BtnBottomDlg4: text modules (aids)
    // BtnBottomDlg5: list window (output)
    new TBtnBottomDlg8(ui, besitzer);  // BtnBottomDlg8: marking dialog
    // ---- end of the windows ----

    return form1;
}

int AnwendungAusfuehren(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Folian"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    DeutscheOberflaecheEinrichten(anwendung);

    TKartei kartei;
    QtOberflaeche ui;
    std::unique_ptr<TForm1> form1 = FensterErzeugen(kartei, ui);
    ui.HauptfensterSetzen(form1.get());
    form1->show();
    return QApplication::exec();
}

}  // namespace folian
