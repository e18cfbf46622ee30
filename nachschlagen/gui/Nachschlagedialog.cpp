// SPDX-License-Identifier: GPL-3.0-or-later
#include "nachschlagen/gui/Nachschlagedialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dienst/Zugang.h"

namespace folian {

Nachschlagedialog::Nachschlagedialog(Oberflaeche& ui, QWidget* eltern, const Ergaenzung& ergaenzung,
                                     const QStringList& meldungen)
    : Dialogbasis(ui, eltern) {
    setObjectName(QStringLiteral("Nachschlagedialog"));
    setWindowTitle(QStringLiteral("Nachschlagen"));
    Quelle = new QLabel(this);
    Quelle->setObjectName(QStringLiteral("Quelle"));
    Quelle->setTextFormat(Qt::PlainText);
    Quelle->setWordWrap(true);
    Quelle->setText(
        ergaenzung.herkunft.isEmpty()
            ? QStringLiteral("Gefunden in: %1").arg(ergaenzung.quelle)
            : QStringLiteral("Gefunden in: %1 (%2)").arg(ergaenzung.quelle, ergaenzung.herkunft));

    Felder = new QTableWidget(static_cast<int>(ergaenzung.uebernahmen.size()), 3, this);
    Felder->setObjectName(QStringLiteral("Felder"));
    Felder->setHorizontalHeaderLabels(
        {QStringLiteral("Feld"), QStringLiteral("Wird eingetragen"), QStringLiteral("Hinweis")});
    Felder->verticalHeader()->hide();
    Felder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Felder->setSelectionBehavior(QAbstractItemView::SelectRows);
    Felder->setSelectionMode(QAbstractItemView::SingleSelection);
    Felder->setTabKeyNavigation(false);
    Felder->setWordWrap(false);
    for (int zeile = 0; zeile < Felder->rowCount(); ++zeile) {
        const Uebernahme& u = ergaenzung.uebernahmen[static_cast<std::size_t>(zeile)];
        Felder->setItem(zeile, 0, new QTableWidgetItem(Feldbezeichnung(u.feld)));
        Felder->setItem(zeile, 1, new QTableWidgetItem(u.wert));
        Felder->setItem(zeile, 2, new QTableWidgetItem(u.hinweis));
    }
    Felder->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Felder->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Felder->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    Felder->setMinimumSize(560, 60 + 26 * std::min(Felder->rowCount(), 10));
    if (Felder->rowCount() > 0) {
        Felder->setCurrentCell(0, 0);
    }
    Zugang(*Felder, QStringLiteral("Felder, die eingetragen werden"),
           QStringLiteral("Je Zeile ein leeres Feld der Karte, der Text, den es erhält, und was "
                          "daran gekürzt oder umgeschrieben wurde."));

    QStringList weiteres;
    if (ergaenzung.uebernahmen.empty()) {
        weiteres << QStringLiteral("Alle Felder, die die Quelle kennt, sind schon ausgefüllt.");
    }
    if (!ergaenzung.behalten.empty()) {
        QStringList namen;
        for (const Feld f : ergaenzung.behalten) {
            namen << Feldbezeichnung(f);
        }
        weiteres
            << QStringLiteral("Bleiben, wie eingegeben: %1.").arg(namen.join(QStringLiteral(", ")));
    }
    for (const QString& m : meldungen) {
        weiteres << m;
    }
    Weiteres = new QLabel(weiteres.join(QLatin1Char('\n')), this);
    Weiteres->setObjectName(QStringLiteral("Weiteres"));
    Weiteres->setTextFormat(Qt::PlainText);
    Weiteres->setWordWrap(true);
    Weiteres->setVisible(!weiteres.isEmpty());

    OKBtn = new QPushButton(QStringLiteral("&Übernehmen"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    OKBtn->setEnabled(!ergaenzung.uebernahmen.empty());
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    Verbinden(OKBtn, [this] {
        uebernommen_ = true;
        accept();
    });
    Verbinden(CancelBtn, [this] {
        uebernommen_ = false;
        reject();
    });
    EscapeKnopf(CancelBtn);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(Quelle);
    ganz->addWidget(Felder, 1);
    ganz->addWidget(Weiteres);
    ganz->addLayout(knoepfe);
    setTabOrder(Felder, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    (ergaenzung.uebernahmen.empty() ? static_cast<QWidget*>(CancelBtn) : Felder)->setFocus();
}

}  // namespace folian
