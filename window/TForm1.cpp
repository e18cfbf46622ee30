// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TForm1.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTimer>
#include <stdexcept>

#include "dienst/Ankerlayout.h"
#include "dienst/Fehlerfang.h"
#include "dienst/Oberflaeche.h"
#include "dienst/Qttext.h"
#include "dienst/Zentrieren.h"
#include "store/TKartei.h"
#include "window/Meldungen.h"
#include "window/Schadensbefund.h"

namespace folian {

namespace {

bool inWindows1252(char32_t zeichen) {
    return AusQString(QString::fromUcs4(&zeichen, 1)).has_value();
}

// A name as the caption shows it: every letter in upper case. A letter of Windows-1252 becomes
// the capital that Windows-1252 has for it (ä → Ä, é → É, š → Š), so ß and µ stay as they are,
// and ÿ too; a letter beyond Windows-1252 in a file name (ł) becomes its capital as well.
QString Grossbuchstaben(const QString& text) {
    QString ergebnis;
    for (char32_t zeichen : text.toUcs4()) {
        const char32_t gross = QChar::toUpper(zeichen);
        if (gross != zeichen && zeichen != U'\u00FF' &&
            (!inWindows1252(zeichen) || inWindows1252(gross))) {
            zeichen = gross;
        }
        ergebnis += QString::fromUcs4(&zeichen, 1);
    }
    return ergebnis;
}

}  // namespace

TForm1::TForm1(TKartei& kartei, Oberflaeche& ui)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      kartei_(kartei),
      ui_(ui) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(Meldung::TitelAnfang) + QString::fromUtf8(Meldung::Unbenannt) +
                   QLatin1Char(']'));

    // The client area is drawn at 626 × 433, its designed and smallest size; the window grows
    // from there, its fields in width (Ankerlayout.h).
    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Clientbereich"));
    anordnung_ = new Ankerlayout(flaeche, QSize(626, 433));
    setCentralWidget(flaeche);

    werkzeugleisteAufbauen(flaeche);
    formularAufbauen(flaeche);
    statuszeileAufbauen(flaeche);
    menuesAufbauen();
    tabReihenfolgeSetzen();
    nachschlagenVorbereiten();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &TForm1::SitzungEndet);

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // Hints reach Label1 through event(); the save controls start disabled.
    SicherungFreigeben(false);
}

void TForm1::Befehl(const std::function<void()>& handler) {
    // What the status line said belongs to the command before.
    StatusmeldungBeenden();
    BefehlAusfuehren(ui_, [this, &handler] { MitSchadensbefund(kartei_, handler); });
}

void TForm1::anordnen(QWidget* element, QRect lage, const Anker& anker) {
    anordnung_->Hinzufuegen(element, lage, anker);
}

void TForm1::verbinden(QAction* aktion, Handler handler) {
    // The inner pointer to the method is copied into the lambda, because the connection outlives
    // this call.
    connect(aktion, &QAction::triggered, this,
            [this, handler] { Befehl([this, handler] { (this->*handler)(); }); });
}

void TForm1::verbinden(QPushButton* knopf, Handler handler) {
    connect(knopf, &QPushButton::clicked, this,
            [this, handler] { Befehl([this, handler] { (this->*handler)(); }); });
}

bool TForm1::KeineDatei() {
    // Only the name counts: a card file that is named but has no files on disk yet passes this
    // guard.
    if (!kartei_.Datendatei.empty()) {
        return false;
    }
    ui_.Hinweis(QString::fromUtf8(Meldung::KeineDatei));
    return true;
}

bool TForm1::NochKeineKarte() {
    if (kartei_.TagdateiVorhanden()) {
        return false;
    }
    Statusmeldung(QString::fromUtf8(Meldung::NochKeineKarte));
    return true;
}

void TForm1::Statusmeldung(const QString& text) {
    statusmeldung_ = text;
    Label1->setText(text);
}

void TForm1::StatusmeldungBeenden() {
    if (!statusmeldung_.isEmpty() && Label1->text() == statusmeldung_) {
        Label1->setText(ablage_);
    }
    statusmeldung_.clear();
}

void TForm1::TitelSetzen(const std::string& dateiname) {
    setWindowTitle(QString::fromUtf8(Meldung::TitelAnfang) +
                   Grossbuchstaben(AusDateiname(dateiname)) + QLatin1Char(']'));
}

const Startfenster& TForm1::Fenster() const {
    // Empty until FensterErzeugen sets it, so a handler that needs a dialog must not run from the
    // constructor.
    if (!fenster_) {
        throw std::logic_error("Die Fenster des Programms sind nicht erzeugt.");
    }
    return *fenster_;
}

QAction* TForm1::Menuepunkt(const char* objektname) const {
    // Gives null when no action has that name, and a misspelt name shows up only at run time.
    return findChild<QAction*>(QString::fromLatin1(objektname));
}

bool TForm1::event(QEvent* ereignis) {
    if (ereignis->type() == QEvent::StatusTip) {
        // The hint of the control under the mouse or of the highlighted menu entry; when the
        // hint ends, a message of the status line that it covered comes back, else the line says
        // where the card file lives (Ablagehinweis).
        const QString tip = static_cast<QStatusTipEvent*>(ereignis)->tip();
        Label1->setText(!tip.isEmpty()              ? tip
                        : !statusmeldung_.isEmpty() ? statusmeldung_
                                                    : ablage_);
        return true;
    }
    return QMainWindow::event(ereignis);
}

void TForm1::showEvent(QShowEvent* ereignis) {
    QMainWindow::showEvent(ereignis);
    // Centres at the first showing only, so a window that is hidden and shown again stays where
    // the user moved it.
    if (!zentriert_) {
        zentriert_ = true;
        BildschirmMitte(*this);
    }
}

}  // namespace folian
