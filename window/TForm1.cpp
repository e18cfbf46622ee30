// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TForm1.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTimer>
#include <stdexcept>

#include "dienst/Fehlerfang.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "dienst/Zentrieren.h"
#include "store/TKartei.h"
#include "window/Meldungen.h"
#include "window/Schadensbefund.h"

namespace folian {

TForm1::TForm1(TKartei& kartei, Oberflaeche& ui)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      kartei_(kartei),
      ui_(ui) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(Meldung::TitelAnfang) + QString::fromUtf8(Meldung::Unbenannt) +
                   QLatin1Char(']'));

    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Clientbereich"));
    flaeche->setFixedSize(626, 433);
    setCentralWidget(flaeche);

    werkzeugleisteAufbauen(flaeche);
    formularAufbauen(flaeche);
    statuszeileAufbauen(flaeche);
    menuesAufbauen();
    tabReihenfolgeSetzen();

    // The client area is fixed; the window is as large as the menu bar and the client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // Hints reach Label1 through event(); the save controls start disabled.
    SicherungFreigeben(false);
}

void TForm1::Befehl(const std::function<void()>& handler) {
    BefehlAusfuehren(ui_, [this, &handler] { MitSchadensbefund(kartei_, handler); });
}

void TForm1::verbinden(QAction* aktion, Handler handler) {
    connect(aktion, &QAction::triggered, this,
            [this, handler] { Befehl([this, handler] { (this->*handler)(); }); });
}

void TForm1::verbinden(QPushButton* knopf, Handler handler) {
    connect(knopf, &QPushButton::clicked, this,
            [this, handler] { Befehl([this, handler] { (this->*handler)(); }); });
}

bool TForm1::KeineDatei() {
    if (!kartei_.Datendatei.empty()) {
        return false;
    }
    ui_.Hinweis(QString::fromUtf8(Meldung::KeineDatei));
    return true;
}

void TForm1::TitelSetzen(const std::string& dateiname) {
    setWindowTitle(QString::fromUtf8(Meldung::TitelAnfang) + AusDateiname(AsciiGross(dateiname)) +
                   QLatin1Char(']'));
}

const Startfenster& TForm1::Fenster() const {
    if (!fenster_) {
        throw std::logic_error("Die Fenster des Programms sind nicht erzeugt.");
    }
    return *fenster_;
}

QAction* TForm1::Menuepunkt(const char* objektname) const {
    return findChild<QAction*>(QString::fromLatin1(objektname));
}

bool TForm1::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::StatusTip) {
        // The hint of the control under the mouse or of the highlighted menu entry; without one
        // the line says where the card file lives (Ablagehinweis).
        const QString tipp = static_cast<QStatusTipEvent*>(ereignis)->tip();
        Label1->setText(tipp.isEmpty() ? ablage_ : tipp);
        return true;
    }
    return QMainWindow::event(ereignis);
}

void TForm1::showEvent(QShowEvent* ereignis) {
    QMainWindow::showEvent(ereignis);
    if (!zentriert_) {
        zentriert_ = true;
        BildschirmMitte(*this);
    }
}

}  // namespace folian
