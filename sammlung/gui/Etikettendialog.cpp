// SPDX-License-Identifier: GPL-3.0-or-later
#include "sammlung/gui/Etikettendialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "dienst/Oberflaeche.h"
#include "dienst/Schriften.h"
#include "dienst/Zugang.h"
#include "einstellungen/Einstellungen.h"

namespace folian {

namespace {

const QString Gruppe = QStringLiteral("Etiketten/");

QDoubleSpinBox* versatzfeld(QWidget* eltern, const char* name, const QString& zugang) {
    auto* f = new QDoubleSpinBox(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->setRange(-10.0, 10.0);
    f->setSingleStep(0.5);
    f->setDecimals(1);
    f->setSuffix(QStringLiteral(" mm"));
    Zugang(*f, zugang);
    return f;
}

}  // namespace

Etikettendialog::Etikettendialog(Oberflaeche& ui, QWidget* eltern) : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("Etikettendialog"));
    setWindowTitle(QStringLiteral("Etiketten drucken"));
    setFont(Grundschrift());

    Bogen = new QComboBox(this);
    Bogen->setObjectName(QStringLiteral("Bogen"));
    for (const Etikettenbogen& b : Etikettenboegen()) {
        Bogen->addItem(QString::fromUtf8(b.name.data(), static_cast<qsizetype>(b.name.size())));
    }
    Zugang(*Bogen, QStringLiteral("Etikettenbogen"));
    Zugang(*Bogen->view(), QStringLiteral("Etikettenb\u00F6gen"));
    Anfang = new QSpinBox(this);
    Anfang->setObjectName(QStringLiteral("Anfang"));
    Zugang(*Anfang, QStringLiteral("Beginnen bei Etikett"),
           QStringLiteral("Auf einem angebrochenen Bogen das erste freie Etikett, zeilenweise "
                          "gez\u00E4hlt."));
    Anfangslage = new QLabel(this);
    Anfangslage->setObjectName(QStringLiteral("Anfangslage"));
    Vorschau = new Bogenvorschau(this);
    NurMarkierte = new QRadioButton(QStringLiteral("nur die &markierten Karten"), this);
    NurMarkierte->setObjectName(QStringLiteral("NurMarkierte"));
    Alle = new QRadioButton(QStringLiteral("&alle Karten"), this);
    Alle->setObjectName(QStringLiteral("Alle"));
    QrCode = new QCheckBox(QStringLiteral("&QR-Code der ISBN"), this);
    QrCode->setObjectName(QStringLiteral("QrCode"));
    VersatzX = versatzfeld(this, "VersatzX", QStringLiteral("Verschiebung nach rechts"));
    VersatzY = versatzfeld(this, "VersatzY", QStringLiteral("Verschiebung nach unten"));

    Drucken = new QPushButton(QStringLiteral("&Drucken"), this);
    Drucken->setObjectName(QStringLiteral("Drucken"));
    Drucken->setDefault(true);
    Abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    Abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    Abbrechen->setAutoDefault(false);
    Hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    Hilfe->setObjectName(QStringLiteral("Hilfe"));
    Hilfe->setAutoDefault(false);

    auto* anfang = new QHBoxLayout;
    anfang->addWidget(Anfang);
    anfang->addWidget(Anfangslage, 1);
    auto* karten = new QVBoxLayout;
    karten->addWidget(NurMarkierte);
    karten->addWidget(Alle);
    auto* versatz = new QHBoxLayout;
    versatz->addWidget(new QLabel(QStringLiteral("rechts"), this));
    versatz->addWidget(VersatzX);
    versatz->addWidget(new QLabel(QStringLiteral("unten"), this));
    versatz->addWidget(VersatzY);
    versatz->addStretch(1);
    const auto beschriftung = [this](const QString& text, QWidget* feld) {
        auto* l = new QLabel(text, this);
        l->setBuddy(feld);
        return l;
    };
    auto* form = new QFormLayout;
    form->addRow(beschriftung(QStringLiteral("&Bogen:"), Bogen), Bogen);
    form->addRow(beschriftung(QStringLiteral("Beginnen bei &Etikett:"), Anfang), anfang);
    form->addRow(QStringLiteral("Karten:"), karten);
    form->addRow(QString(), QrCode);
    form->addRow(beschriftung(QStringLiteral("&Verschiebung:"), VersatzX), versatz);
    auto* links = new QVBoxLayout;
    links->addLayout(form);
    links->addStretch(1);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links, 1);
    mitte->addWidget(Vorschau);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Drucken);
    knoepfe->addWidget(Abbrechen);
    knoepfe->addWidget(Hilfe);
    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(mitte, 1);
    ganz->addLayout(knoepfe);

    setTabOrder(Bogen, Anfang);
    setTabOrder(Anfang, NurMarkierte);
    setTabOrder(NurMarkierte, Alle);
    setTabOrder(Alle, QrCode);
    setTabOrder(QrCode, VersatzX);
    setTabOrder(VersatzX, VersatzY);
    setTabOrder(VersatzY, Drucken);
    setTabOrder(Drucken, Abbrechen);
    setTabOrder(Abbrechen, Hilfe);
    EscapeKnopf(Abbrechen);

    // What was chosen last time.
    auto e = EinstellungenOeffnen();
    Bogen->setCurrentIndex(std::clamp(e->value(Gruppe + QStringLiteral("Bogen"), 0).toInt(), 0,
                                      static_cast<int>(Etikettenboegen().size()) - 1));
    (e->value(Gruppe + QStringLiteral("Alle"), false).toBool() ? Alle : NurMarkierte)
        ->setChecked(true);
    QrCode->setChecked(e->value(Gruppe + QStringLiteral("QrCode"), false).toBool());
    VersatzX->setValue(e->value(Gruppe + QStringLiteral("VersatzX"), 0.0).toDouble());
    VersatzY->setValue(e->value(Gruppe + QStringLiteral("VersatzY"), 0.0).toDouble());
    anpassen();

    connect(Bogen, &QComboBox::currentIndexChanged, this, [this] { anpassen(); });
    connect(Anfang, &QSpinBox::valueChanged, this, [this] { anpassen(); });
    Verbinden(Drucken, [this] {
        merken();
        Gewaehlt = Wahl();
        accept();
    });
    Verbinden(Abbrechen, [this] { reject(); });
    Verbinden(Hilfe, [this] { Ui().Hilfe(32); });
}

void Etikettendialog::Vorbereiten() {
    Gewaehlt.reset();
}

Etikettenwahl Etikettendialog::Wahl() const {
    Etikettenwahl w;
    w.bogen = static_cast<std::size_t>(std::max(0, Bogen->currentIndex()));
    w.anfang = Anfang->value();
    w.nurMarkierte = NurMarkierte->isChecked();
    w.qrCode = QrCode->isChecked();
    w.versatzX = VersatzX->value();
    w.versatzY = VersatzY->value();
    return w;
}

void Etikettendialog::anpassen() {
    const Etikettenbogen& b =
        Etikettenboegen().at(static_cast<std::size_t>(std::max(0, Bogen->currentIndex())));
    Anfang->setRange(1, b.JeBogen());
    const int n = Anfang->value() - 1;
    Anfangslage->setText(QStringLiteral("von %1 (Zeile %2, Spalte %3)")
                             .arg(b.JeBogen())
                             .arg(n / b.spalten + 1)
                             .arg(n % b.spalten + 1));
    Vorschau->Setzen(static_cast<std::size_t>(Bogen->currentIndex()), Anfang->value());
}

void Etikettendialog::merken() const {
    auto e = EinstellungenOeffnen();
    e->setValue(Gruppe + QStringLiteral("Bogen"), Bogen->currentIndex());
    e->setValue(Gruppe + QStringLiteral("Alle"), Alle->isChecked());
    e->setValue(Gruppe + QStringLiteral("QrCode"), QrCode->isChecked());
    e->setValue(Gruppe + QStringLiteral("VersatzX"), VersatzX->value());
    e->setValue(Gruppe + QStringLiteral("VersatzY"), VersatzY->value());
}

Bogenvorschau::Bogenvorschau(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Bogenvorschau"));
    setAccessibleName(QStringLiteral("Vorschau des Bogens"));
    setMinimumSize(sizeHint());
}

void Bogenvorschau::Setzen(std::size_t bogen, int anfang) {
    bogen_ = bogen;
    anfang_ = anfang;
    const Etikettenbogen& b = Etikettenboegen().at(bogen_);
    setAccessibleDescription(QStringLiteral("%1 Etiketten, das erste gedruckte ist Nummer %2")
                                 .arg(b.JeBogen())
                                 .arg(anfang_));
    update();
}

QSize Bogenvorschau::sizeHint() const {
    return {150, 212};
}

void Bogenvorschau::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    const QPalette& p = palette();
    const double mass = std::min((width() - 2) / A4Breite, (height() - 2) / A4Hoehe);
    const QRectF blatt(1, 1, A4Breite * mass, A4Hoehe * mass);
    maler.fillRect(blatt, p.color(QPalette::Base));
    maler.setPen(p.color(QPalette::Text));
    maler.drawRect(blatt);
    const Etikettenbogen& b = Etikettenboegen().at(bogen_);
    for (int i = 0; i < b.JeBogen(); ++i) {
        const int zeile = i / b.spalten;
        const int spalte = i % b.spalten;
        const QRectF etikett(blatt.left() + (b.links + spalte * b.schrittX) * mass + 1,
                             blatt.top() + (b.oben + zeile * b.schrittY) * mass + 1,
                             b.breite * mass - 2, b.hoehe * mass - 2);
        const bool benutzt = i + 1 < anfang_;
        maler.fillRect(etikett, benutzt ? p.color(QPalette::Mid)
                                        : (i + 1 == anfang_ ? p.color(QPalette::Highlight)
                                                            : p.color(QPalette::Base)));
        maler.setPen(p.color(QPalette::Dark));
        maler.drawRect(etikett);
    }
}

}  // namespace folian
