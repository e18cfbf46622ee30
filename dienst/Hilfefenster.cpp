// SPDX-License-Identifier: GPL-3.0-or-later
#include "dienst/Hilfefenster.h"

#include <QAccessibleWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "dienst/Hilfedatei.h"
#include "dienst/Schriften.h"
#include "dienst/Zentrieren.h"
#include "dienst/Zugang.h"

namespace folian {

namespace {

// A top-level plain widget is a "client" (AT-SPI: filler) to Qt's accessibility; the help
// window is a window of its own, which screen readers announce with its title.
QAccessibleInterface* hilfefensterZugang(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String(Hilfefenster::staticMetaObject.className()) && objekt &&
        objekt->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Window);
    }
    return nullptr;
}

// The help file's HTML passes through the window's preparation on its way into the browser.
class Hilfebrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

    Hilfefenster::Aufbereitung aufbereitung;

    QVariant loadResource(int art, const QUrl& adresse) override {
        QVariant inhalt = QTextBrowser::loadResource(art, adresse);
        if (art != QTextDocument::HtmlResource || !aufbereitung) {
            return inhalt;
        }
        const QString text = inhalt.userType() == QMetaType::QByteArray
                                 ? QString::fromUtf8(inhalt.toByteArray())
                                 : inhalt.toString();
        return aufbereitung(text);
    }
};

}  // namespace

Hilfefenster::Hilfefenster(QWidget* eltern) : QWidget(eltern, Qt::Window) {
    static const bool zugangEingerichtet = [] {
        QAccessible::installFactory(hilfefensterZugang);
        return true;
    }();
    (void)zugangEingerichtet;
    setObjectName(QStringLiteral("Hilfefenster"));
    setWindowTitle(QStringLiteral("Folian 2.0 - Hilfe"));
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* spalte = new QVBoxLayout(this);
    browser_ = new Hilfebrowser(this);
    browser_->setObjectName(QStringLiteral("HilfeText"));
    browser_->setOpenExternalLinks(false);
    browser_->setFont(Arial(14));
    Zugang(*browser_, QStringLiteral("Hilfetext"));
    spalte->addWidget(browser_);
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("HilfeSchliessen"));
    connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
    spalte->addWidget(schliessen, 0, Qt::AlignRight);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(640, 520);
}

void Hilfefenster::AufbereitungSetzen(Aufbereitung aufbereitung) {
    static_cast<Hilfebrowser*>(browser_)->aufbereitung = std::move(aufbereitung);
}

void Hilfefenster::Zeigen(const QString& datei, int kontext) {
    QUrl adresse = QUrl::fromLocalFile(datei);
    adresse.setFragment(Hilfeanker(kontext));
    // Read afresh every time: what the preparation puts in (the keys) may have changed.
    browser_->reload();
    browser_->setSource(adresse, QTextDocument::HtmlResource);
    browser_->scrollToAnchor(Hilfeanker(kontext));
    if (!isVisible()) {
        show();
        BildschirmMitte(*this);
    }
}

}  // namespace folian
